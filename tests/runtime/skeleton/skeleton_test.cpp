#include <gtest/gtest.h>

#include "runtime/skeleton/skeleton.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using skeleton::RegionAttachment;
using skeleton::Skeleton;

TEST(SkeletonTest, WorldTransformsFollowTheParentsInOrder) {
    Skeleton s(skeleton_test::ReadTiny());
    s.UpdateWorldTransform();
    const auto& arm = s.Bones()[2];
    EXPECT_NEAR(arm.WorldX, 5, 1e-5);
    EXPECT_NEAR(arm.WorldY, 10, 1e-5);
    // Turned a quarter: its x axis points up.
    EXPECT_NEAR(arm.A, 0, 1e-5);
    EXPECT_NEAR(arm.C, 1, 1e-5);

    s.Bones()[1].Rotation = 90;  // turning the body carries the arm round it
    s.Bones()[1].ScaleX = 2;
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.Bones()[2].WorldX, 0, 1e-5);
    EXPECT_NEAR(s.Bones()[2].WorldY, 20, 1e-5);
    EXPECT_NEAR(s.Bones()[2].A, -1, 1e-5);

    float corners[8];
    auto hand = std::static_pointer_cast<RegionAttachment>(s.FindSlot("hand")->GetAttachment());
    const auto& b = s.Bones()[2];
    hand->ComputeWorldVertices(b.A, b.B, b.C, b.D, b.WorldX, b.WorldY, corners);
    // The hand's 4 x 4 quad, 2 along the arm (which now points down the world's -x).
    EXPECT_NEAR((corners[0] + corners[4]) / 2, -2, 1e-4);
    EXPECT_NEAR((corners[1] + corners[5]) / 2, 20, 1e-4);
}

TEST(SkeletonTest, AttachmentsBySlotAndNameAndSkinsOfItsOwn) {
    auto data = skeleton_test::ReadTiny();
    Skeleton a(data), b(data);
    EXPECT_EQ(a.FindSlot("hand")->GetAttachment()->Name(), "hand");
    EXPECT_EQ(a.FindSlot("hand")->Color.a, 0.5f);
    a.SetAttachment("hand", "fist");
    EXPECT_EQ(a.FindSlot("hand")->GetAttachment()->Name(), "fist");
    a.SetAttachment("hand", "");
    EXPECT_FALSE(a.FindSlot("hand")->GetAttachment());
    EXPECT_THROW(a.SetAttachment("leg", "hand"), skeleton::SkeletonException);
    EXPECT_THROW(a.SetAttachment("hand", "glove"), skeleton::SkeletonException);

    // A picture put into one skeleton's skin is not seen by another made from the same data.
    auto mine = std::make_shared<RegionAttachment>("hand");
    a.SetSkinAttachment(1, "hand", mine);
    a.SetAttachment("hand", "hand");
    EXPECT_EQ(a.FindSlot("hand")->GetAttachment(), mine);
    EXPECT_NE(b.GetAttachment("hand", "hand"), mine);
    EXPECT_NE(data->DefaultSkin->Find(1, "hand"), mine);
    EXPECT_TRUE(a.GetAttachment("body", "body"));  // the default skin's others are still there

    b.SetSkin("gold");
    EXPECT_EQ(b.GetAttachment("hand", "hand")->Name(), "hand");
    EXPECT_EQ(std::static_pointer_cast<RegionAttachment>(b.GetAttachment("hand", "hand"))->Region->Name, "body");
    EXPECT_TRUE(b.GetAttachment("hand", "fist"));  // falls back to the default skin
    EXPECT_THROW(b.SetSkin("silver"), skeleton::SkeletonException);

    a.SetToSetupPose();
    EXPECT_EQ(a.FindSlot("hand")->GetAttachment(), mine);  // the setup name, looked up in its own skin
}

TEST(SkeletonTest, RegionOffsetsFollowPlacementRotationAndScale) {
    RegionAttachment r("r");
    r.Width = 4, r.Height = 2, r.X = 10, r.Y = 0, r.Rotation = 90, r.ScaleX = 2;
    r.UpdateOffsets();
    const float* o = r.Offsets();
    // Lower left corner (-4, -1) turned a quarter: (1, -4), then moved by (10, 0).
    EXPECT_NEAR(o[0], 11, 1e-5);
    EXPECT_NEAR(o[1], -4, 1e-5);
    EXPECT_NEAR(o[4], 9, 1e-5);
    EXPECT_NEAR(o[5], 4, 1e-5);
}

}  // namespace
