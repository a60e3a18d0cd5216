#include <gtest/gtest.h>

#include "game/scene/skeleton_helper.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/skeleton/skeleton.h"
#include "tests/runtime/ui/ui_skeleton_fixture.h"

namespace {

using Game::SkeletonHelper;
using skeleton::RegionAttachment;

// The tiny skeleton on a scene object; its "body" slot shows a 20 x 40 region attachment "body".
class SkeletonHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        asset = ui_test::TinySkeletonAsset();
        anim = engine::SceneObject::Create("hero")->AddComponent<skeleton::SkeletonAnimation>();
        anim->SetSkeletonDataAsset(asset);
        anim->Initialize(true);
        picture = engine::Object::Make<engine::Texture2D>(80, 40);
        material = engine::Material::Create(engine::Shader::Find("Skeleton"));
    }
    void TearDown() override {
        engine::Player::Reset();
        engine::Object::DestroyAll();
    }
    std::shared_ptr<RegionAttachment> Body() const {
        return std::dynamic_pointer_cast<RegionAttachment>(anim->GetSkeleton()->GetAttachment("body", "body"));
    }
    // A sprite of w x h texture pixels at 1 pixel a unit.
    engine::Ref<engine::Sprite> SpriteOf(float w, float h) const {
        return engine::Sprite::Create(picture, {0, 0, w, h}, {0.5f, 0.5f}, 1);
    }

    engine::Ref<skeleton::SkeletonDataAsset> asset;
    engine::Ref<skeleton::SkeletonAnimation> anim;
    engine::Ref<engine::Texture2D> picture;
    engine::Ref<engine::Material> material;
};

TEST_F(SkeletonHelperTest, ReplacesTheRegionKeepingPlaceAndScaleOrFittingTheOldSize) {
    struct Case {
        bool fitSize;
        float w, h, scaleX, scaleY;
    };
    // The old attachment is 20 x 40 at scale (2, 0.5).
    const Case cases[] = {
        {false, 40, 10, 2, 0.5f},   // its own size, the old scale
        {true, 40, 40, 1, 0.5f},    // twice as wide: half the scale x
        {true, 10, 80, 4, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        anim->Initialize(true);
        auto body = Body();
        body->X = 3, body->Y = 4, body->Rotation = 30, body->ScaleX = 2, body->ScaleY = 0.5f;
        auto sprite = SpriteOf(c.w, c.h);
        auto replaced = SkeletonHelper::ReplaceAttachment(*anim, sprite, material, "body", "body", c.fitSize);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(Body(), replaced);  // in the skeleton's skin, under the same name
        EXPECT_EQ(anim->GetSkeleton()->FindSlot("body")->GetAttachment(), replaced);  // and shown
        EXPECT_EQ(replaced->Width, c.w);
        EXPECT_EQ(replaced->Height, c.h);
        EXPECT_FLOAT_EQ(replaced->ScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(replaced->ScaleY, c.scaleY);
        EXPECT_EQ(replaced->X, 3);
        EXPECT_EQ(replaced->Y, 4);
        EXPECT_EQ(replaced->Rotation, 30);
        // Offsets follow the new scale: the half width along the rotated x axis.
        const float* o = replaced->Offsets();
        EXPECT_NEAR(std::hypot(o[2] - o[0], o[3] - o[1]), c.w * c.scaleX, 1e-3);
    }
}

TEST_F(SkeletonHelperTest, TheMaterialCopyBelongsToTheCallerAndTheDataStaysShared) {
    auto replaced = SkeletonHelper::ReplaceAttachment(*anim, SpriteOf(8, 8), material, "body", "body");
    const auto copy = replaced->Region->Page->Material;
    ASSERT_TRUE(copy.Alive());
    EXPECT_NE(copy, material);
    EXPECT_EQ(copy->MainTexture(), engine::Ref<engine::Texture>(picture));
    EXPECT_TRUE(material->MainTexture().IsNull());  // the given material is untouched

    // A second skeleton of the same data still shows the old region.
    auto other = engine::SceneObject::Create("other")->AddComponent<skeleton::SkeletonAnimation>();
    other->SetSkeletonDataAsset(asset);
    other->Initialize(true);
    EXPECT_NE(other->GetSkeleton()->GetAttachment("body", "body"), replaced);

    SkeletonHelper::DestroyMaterial(*replaced);
    EXPECT_TRUE(!copy.Alive() || copy.Get()->IsDestroyPending());
    EXPECT_TRUE(material.Alive());
    SkeletonHelper::DestroyMaterial(*replaced);  // twice is harmless
}

TEST_F(SkeletonHelperTest, NoRegionAttachmentThereRaisesAndChangesNothing) {
    const auto before = Body();
    const std::pair<const char*, const char*> missing[] = {{"body", "nothing"}, {"nowhere", "body"}, {"hand", "body"}};
    for (const auto& [slot, key] : missing) {
        SCOPED_TRACE(std::string(slot) + "/" + key);
        EXPECT_ANY_THROW(SkeletonHelper::ReplaceAttachment(*anim, SpriteOf(8, 8), material, slot, key));
        EXPECT_EQ(Body(), before);
        EXPECT_EQ(anim->GetSkeleton()->FindSlot("body")->GetAttachment(), before);
    }
    auto bare = engine::SceneObject::Create("bare")->AddComponent<skeleton::SkeletonAnimation>();
    EXPECT_THROW(SkeletonHelper::ReplaceAttachment(*bare, SpriteOf(8, 8), material, "body", "body"),
                 engine::NullReferenceException);
}

}  // namespace
