/*
 * Checks how a wrapper takes in a scene object made outside the UI: the target is parented under
 * the wrapper's own object, its renderers are collected, and their materials can then be asked for
 * by renderer index. Clearing either destroys the target or just releases it, and disposing
 * destroys whatever is still wrapped. The engine's player is reset before and after each test.
 */
#include "runtime/ui/content_wrapper.h"

#include <gtest/gtest.h>

#include "runtime/engine/layers.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/player.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "tests/runtime/ui/ui_skeleton_fixture.h"

namespace ui {
namespace {

class ContentWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override { engine::Player::Reset(); }
};

TEST_F(ContentWrapperTest, WrapsATargetWithTheRenderersUnderItAndTheirMaterials) {
    ContentWrapper wrapper;
    wrapper.GetSceneObject()->SetLayer(5);
    auto target = engine::SceneObject::Create("Target");
    target->GetTransform()->SetLocalPosition({3, 4, 0});
    target->AddComponent<engine::SpriteRenderer>();
    auto child = engine::SceneObject::Create("Skeleton");
    child->GetTransform()->SetParent(target->GetTransform(), false);
    auto animation = child->AddComponent<skeleton::SkeletonAnimation>();
    animation->SetSkeletonDataAsset(ui_test::TinySkeletonAsset());
    animation->SetCopyMaterials(true);
    animation->Initialize(true);

    wrapper.SetWrapTarget(target);
    EXPECT_EQ(target->GetTransform()->Parent(), wrapper.GetSceneObject()->GetTransform());
    EXPECT_EQ(target->GetTransform()->LocalPosition(), (engine::Vector3{3, 4, 0}));
    // The layer set on the wrapper before wrapping reaches objects below the target too.
    EXPECT_EQ(child->Layer(), 5);
    // Index 0 is the target's own sprite renderer and index 1 the skeleton's below it, so the
    // parent's renderer comes before its child's.
    ASSERT_EQ(wrapper.Renderers().size(), 2u);
    EXPECT_TRUE(wrapper.Materials(0).empty());  // the sprite renderer has none
    const auto drawn = animation->GetMaterials();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(wrapper.Materials(1), drawn);
    EXPECT_EQ(wrapper.FirstMeshMaterials(), drawn);
    // The copies, not the atlas page's material.
    EXPECT_FALSE(drawn[0] == animation->GetSkeletonDataAsset()->GetAtlas()->Pages()[0]->Material);
    // An index past the last renderer gives an empty list.
    EXPECT_TRUE(wrapper.Materials(7).empty());

    wrapper.ClearTarget(true);
    EXPECT_FALSE(target.Alive());
    EXPECT_FALSE(child.Alive());
    EXPECT_TRUE(wrapper.Renderers().empty());
    EXPECT_TRUE(wrapper.FirstMeshMaterials().empty());
}

TEST_F(ContentWrapperTest, DisposeTakesTheTargetAlongAndClearWithoutDestroyLetsItGo) {
    auto kept = engine::SceneObject::Create("Kept");
    auto gone = engine::SceneObject::Create("Gone");
    engine::Ref<engine::SceneObject> object;
    {
        ContentWrapper wrapper;
        // Declared outside the block, so it can still be asked for Alive() once the wrapper is
        // gone.
        object = wrapper.GetSceneObject();
        wrapper.SetWrapTarget(kept);
        // With false the target is only released, so "kept" survives the later Dispose(), while
        // "gone", still wrapped at that point, is destroyed.
        wrapper.ClearTarget(false);
        EXPECT_TRUE(kept.Alive());
        wrapper.SetWrapTarget(gone);
        wrapper.Dispose();
        EXPECT_TRUE(wrapper.IsDisposed());
        wrapper.Dispose();
        wrapper.SetWrapTarget(kept);  // disposed: nothing
        EXPECT_TRUE(wrapper.WrapTarget().IsNull());
    }
    EXPECT_FALSE(object.Alive());
    EXPECT_FALSE(gone.Alive());
    EXPECT_TRUE(kept.Alive());
}

}  // namespace
}  // namespace ui
