/*
 * Renders a tiny skeleton through SkeletonAnimation and checks pixels, materials and lifetimes.
 * The fixture builds a two-colour texture, an atlas over it and a skeleton asset that resolves its
 * regions in that atlas, so a pixel's colour tells which attachment was drawn. Components made
 * from the shared asset advance with engine steps or are rebuilt by Refresh, and pixels are read
 * after a camera render. Later tests replace, clear or destroy a component, also from within its
 * own handlers.
 */
#include <gtest/gtest.h>

#include "runtime/engine/camera.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/player.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/engine_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using engine::Color8;
using engine::Vector3;
using skeleton::SkeletonAnimation;

constexpr Color8 Orange{255, 128, 0, 255};
constexpr Color8 Blue{0, 64, 255, 255};
// The camera's clear colour in bytes: 0.1 * 255 = 25.5, rounded up to 26.
constexpr Color8 Background{26, 26, 26, 255};

// A camera at z = 10 looking down world -z at the origin over 64 x 64 pixels; the tiny skeleton drawn
// from a 16 x 16 atlas whose left half (the body's region) is orange and right half (the hand's) blue.
class SkeletonAnimationTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(64, 64);
        auto cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, 10});
        // The half turn about y points the camera from z = 10 towards the origin.
        cameraObject->GetTransform()->SetEulerAngles({0, 180, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
        camera->SetTargetTexture(engine::RenderTexture::Create({.width = 64, .height = 64}));

        texture = engine::Object::Make<engine::Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, x < 8 ? Orange : Blue);
        skeleton::AtlasDescription atlas;
        atlas.Pages.push_back({"hero.png"});
        // After the name come the page index, x, y, width and height: the body covers x 0 to 8,
        // the hand x 8 to 16 in a square of 8.
        atlas.Regions.push_back({"body", 0, 0, 0, 8, 16});
        atlas.Regions.push_back({"hand", 0, 8, 0, 8, 8});
        // The atlas must exist before the skeleton is read, because the reader resolves region
        // names through it. The scale of 0.1 turns ten skeleton units into one world unit.
        auto built = skeleton::Atlas::Create(atlas, "hero.atlas.json", {texture});
        auto data = skeleton::ReadSkeletonFile(skeleton_test::BytesOf(skeleton_test::TinySkeleton), "hero.skeleton.json",
                                               [built](const std::string& n) { return built->FindRegion(n); }, 0.1f);
        asset = skeleton::SkeletonDataAsset::Create("hero", data, built);
    }
    // The asset is set before Initialize, which builds the skeleton, state and materials at once,
    // so a test can use them without stepping a frame.
    engine::Ref<SkeletonAnimation> make(const char* name) {
        auto object = engine::SceneObject::Create(name);
        auto animation = object->AddComponent<SkeletonAnimation>();
        animation->SetSkeletonDataAsset(asset);
        animation->Initialize(true);
        return animation;
    }
    // Reads the target texture as last rendered, so a changed pose needs a new Render before this
    // sees it.
    Color8 at(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Texture2D> texture;
    engine::Ref<skeleton::SkeletonDataAsset> asset;
};

TEST_F(SkeletonAnimationTest, DrawsTheSetupPoseThroughTheMeshRenderer) {
    auto animation = make("Hero");
    ASSERT_TRUE(animation->GetMeshRenderer());
    camera->Render();
    enginetest::KeepCapture("skeleton_setup_pose", 64, 64, camera->TargetTexture()->Pixels());
    // The body: a 2 x 4 picture centred on (0, 1); the hand, half transparent, 0.4 x 0.4 at (0.5, 1.2).
    EXPECT_EQ(at({0, 0, 0}), Orange);
    // The body's top edge is at 1 + 4 / 2 = 3, so the two samples lie just inside and just outside
    // it.
    EXPECT_EQ(at({0, 2.8f, 0}), Orange);
    EXPECT_EQ(at({0, 3.2f, 0}), Background);
    // Half of each colour gives (255 + 0) / 2 = 127.5 for red and blue and (128 + 64) / 2 = 96 for
    // green, with a tolerance for rounding.
    const Color8 hand = at({0.5f, 1.2f, 0});
    // Blue over orange at half alpha.
    EXPECT_NEAR(hand.r, 128, 3);
    EXPECT_NEAR(hand.g, 96, 3);
    EXPECT_NEAR(hand.b, 128, 3);
    // Both attachments come from the same atlas page, so one material is enough.
    EXPECT_EQ(animation->GetMaterials().size(), 1u);
    EXPECT_EQ(animation->GetMaterials()[0], asset->GetAtlas()->Pages()[0]->Material);
}

TEST_F(SkeletonAnimationTest, FramesAdvanceTheStateByEngineTimeAndMoveTheMesh) {
    auto animation = make("Hero");
    animation->Loop = false;
    animation->SetAnimationName("wave");
    EXPECT_EQ(animation->GetAnimationName(), "wave");
    for (int i = 0; i < 30; ++i) engine::Player::Step(1.0f / 60);
    // Thirty steps of 1/60 don't add up to exactly 0.5 in floating point, hence the tolerance.
    EXPECT_NEAR(animation->GetAnimationState()->GetCurrent(0)->TrackTime, 0.5f, 1e-4);
    // Fifteen steps are 0.25 s, doubled to 0.5 s, which takes the track from 0.5 to 1.0.
    animation->TimeScale = 2;
    for (int i = 0; i < 15; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_NEAR(animation->GetAnimationState()->GetCurrent(0)->TrackTime, 1.0f, 1e-4);
    // At 1 s the body has moved 1 unit along x (10 pixels at 0.1) and grown 2 x 3.
    camera->Render();
    enginetest::KeepCapture("skeleton_wave_at_1s", 64, 64, camera->TargetTexture()->Pixels());
    // The first point is below the setup pose's bottom edge at -1, so it proves the growth. The
    // second is just left of the body, whose centre at x = 1 and half width of 2 put its edge at
    // -1.
    EXPECT_EQ(at({1, -1.5f, 0}), Orange);
    EXPECT_EQ(at({-1.2f, -1.5f, 0}), Background);

    // A fade: the skeleton's alpha goes into every vertex colour.
    animation->GetSkeleton()->Color.a = 0;
    // Refresh brings the new alpha into the mesh without advancing the animation.
    animation->Refresh();
    camera->Render();
    EXPECT_EQ(at({1, 0, 0}), Background);
}

TEST_F(SkeletonAnimationTest, CopiedMaterialsBelongToTheComponentAndAStateSurvivesClearing) {
    auto first = make("First");
    first->SetCopyMaterials(true);
    const auto page = asset->GetAtlas()->Pages()[0]->Material;
    auto copies = first->GetMaterials();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(copies[0] == page);
    EXPECT_EQ(copies[0]->MainTexture().Get(), texture.Get());
    // Setting a property on the copy must leave the page's material without it, since other
    // components draw with that one.
    copies[0]->SetFloat(engine::Shader::PropertyToID("_ClipPosition"), 3);
    EXPECT_FALSE(page->HasProperty(engine::Shader::PropertyToID("_ClipPosition")));
    EXPECT_EQ(make("Second")->GetMaterials()[0], page);  // others keep the shared one

    auto* state = first->GetAnimationState();
    // Clearing destroys the copied materials and makes the component invalid, but the state object
    // stays, so a pointer held by a caller still matches.
    first->ClearState();
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(first->GetAnimationState(), state);
    EXPECT_FALSE(copies[0].Alive());
    EXPECT_TRUE(first->GetMaterials().empty());
    engine::Player::Step(1.0f / 60);  // nothing to play, nothing raised

    first->SetSkeletonDataAsset(asset);
    // Even without forcing, Initialize builds here because the cleared component is no longer
    // valid.
    first->Initialize(false);
    EXPECT_NE(first->GetAnimationState(), state);  // a rebuild brings a fresh state
    auto copy = first->GetMaterials()[0];
    engine::Object::DestroyImmediate(first->GetSceneObject());
    EXPECT_FALSE(copy.Alive());
}

TEST_F(SkeletonAnimationTest, HandlersMayRebuildClearOrDestroyTheComponentMidUpdate) {
    auto animation = make("Hero");
    // The rebuild replaces the state while its own update is still raising. The fresh state has no
    // handlers, so this happens once and the next block has to subscribe again.
    animation->GetAnimationState()->Complete.Add([&](skeleton::TrackEntry*) { animation->Initialize(true); });
    animation->GetAnimationState()->SetAnimation(0, "idle", true);
    for (int i = 0; i < 70; ++i) engine::Player::Step(1.0f / 60);  // completes at 1 s: rebuilt, nothing playing
    EXPECT_EQ(animation->GetAnimationState()->GetCurrent(0), nullptr);

    // Clearing from the handler must also let the running frame and the ten or so after it finish
    // without error.
    animation->GetAnimationState()->Complete.Add([&](skeleton::TrackEntry*) { animation->ClearState(); });
    animation->GetAnimationState()->SetAnimation(0, "idle", true);
    for (int i = 0; i < 70; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_FALSE(animation->IsValid());

    auto doomed = make("Doomed");
    doomed->GetAnimationState()->Complete.Add([&](skeleton::TrackEntry*) {
        engine::Object::DestroyImmediate(doomed->GetSceneObject());
    });
    doomed->GetAnimationState()->SetAnimation(0, "idle", false);
    // Counted before the destruction, so a strictly smaller number later shows that the objects
    // went and the interrupted update created none in their place.
    const auto live = engine::Object::LiveCount();
    for (int i = 0; i < 70; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_FALSE(doomed.Alive());
    EXPECT_LT(engine::Object::LiveCount(), live);  // its object, components and mesh went, no new mesh came
}

TEST_F(SkeletonAnimationTest, ASpriteBecomesARegionAttachmentOfItsOwnSkin) {
    auto animation = make("Hero");
    auto picture = engine::Object::Make<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, {0, 200, 0, 255});
    // Four pixels at 2 pixels per unit make the sprite 2 units wide and high.
    auto sprite = engine::Sprite::Create(picture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2);  // 2 x 2 units
    // A copy takes the new texture, so the atlas page's material keeps its own.
    auto material = engine::Material::Copy(*asset->GetAtlas()->Pages()[0]->Material);
    material->SetMainTexture(picture);
    auto attachment = skeleton::RegionAttachmentFromSprite("body", *sprite, material);
    EXPECT_EQ(attachment->Width, 2);
    EXPECT_EQ(attachment->Region->Page->Material, material);
    EXPECT_FLOAT_EQ(attachment->Region->U2, 1.0f);
    attachment->X = 0, attachment->Y = -1;
    // The corner offsets have to be computed again after X and Y change, or the picture would be
    // drawn at its old place.
    attachment->UpdateOffsets();
    auto* skel = animation->GetSkeleton();
    // The attachment goes into the skin first, because the next call finds it there by slot and
    // name.
    skel->SetSkinAttachment(skel->FindSlot("body")->Index(), "body", attachment);
    skel->SetAttachment("body", "body");
    animation->Refresh();
    camera->Render();
    enginetest::KeepCapture("skeleton_sprite_attachment", 64, 64, camera->TargetTexture()->Pixels());
    EXPECT_EQ(at({0, 0, 0}), (Color8{0, 200, 0, 255}));
    // The old body reached up to y = 3, so background here shows that it was replaced rather than
    // covered.
    EXPECT_EQ(at({0, 1.5f, 0}), Background);
    EXPECT_EQ(animation->GetMaterials().size(), 2u);  // the picture, then the atlas page of the hand
    // Another skeleton from the same asset still finds the original attachment, so the change
    // stayed within this skeleton's skin.
    EXPECT_TRUE(make("Other")->GetSkeleton()->GetAttachment("body", "body") != attachment);
}

}  // namespace
