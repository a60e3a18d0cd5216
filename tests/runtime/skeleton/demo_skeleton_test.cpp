/*
 * Packs the demo content, loads the cook's skeleton through the content system and plays it in a
 * small scene, checking the data, the raised event and the rendered pixels. Content has to be
 * initialized before the asset can load, and the component needs that asset before it is
 * initialized. Engine steps then advance the animation, and an explicit camera render produces the
 * picture that is sampled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/content/content_system.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/player.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "tests/runtime/content/content_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"

namespace {

using content::ContentSystem;
using content_test::PumpUntilDone;

// The demo's cook, packed from examples/demo/content, waving in front of a camera.
class DemoSkeletonTest : public content_test::ContentTest {
protected:
    // The base setup runs first because the temporary paths used here come from it. The skeleton
    // kinds are registered before any content of those kinds is loaded.
    void SetUp() override {
        ContentTest::SetUp();
        skeleton::RegisterSkeletonKinds();
        auto packed = content::ContentPacker::Pack(std::string(TOVIK_SOURCE_DIR) + "/examples/demo/content", Out().string());
        content::ContentOptions options;
        options.BuiltInCatalogPath = packed.CatalogPath;
        options.CachePath = (temp / "cache").string();
        auto start = ContentSystem::Initialize(options);
        ASSERT_EQ(PumpUntilDone(start), 1) << start.Error();
        start.Release();
    }
    // The base teardown comes first, then every engine object the test left behind is destroyed.
    void TearDown() override {
        ContentTest::TearDown();
        engine::Object::DestroyAll();
    }
};

TEST_F(DemoSkeletonTest, TheCookWavesRaisesItsEventAndIsCaptured) {
    auto load = ContentSystem::LoadAsset<skeleton::SkeletonDataAsset>("Skeletons/cook.skeleton-data.json");
    ASSERT_LE(PumpUntilDone(load), 50);
    ASSERT_EQ(load.Status(), content::OperationStatus::Succeeded) << load.Error();
    auto asset = load.ResultAs<content::AssetRef>().As<skeleton::SkeletonDataAsset>();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Name(), "cook");
    const auto& data = *asset->GetSkeletonData();
    EXPECT_EQ(data.Bones.size(), 4u);
    ASSERT_TRUE(data.FindAnimation("idle"));
    ASSERT_TRUE(data.FindAnimation("wave"));

    engine::Screen::SetSize(128, 128);
    auto cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 2.2f, 6});
    // The half turn about y makes the camera at z = 6 face the origin.
    cameraObject->GetTransform()->SetEulerAngles({0, 180, 0});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.55f, 0.75f, 0.9f, 1});
    camera->SetTargetTexture(engine::RenderTexture::Create({.width = 128, .height = 128}));

    auto cook = engine::SceneObject::Create("Cook")->AddComponent<skeleton::SkeletonAnimation>();
    cook->SetSkeletonDataAsset(asset);
    cook->Initialize(true);
    std::vector<std::string> events;
    cook->GetAnimationState()->EventRaised.Add([&](skeleton::TrackEntry* entry, const skeleton::Event& e) {
        events.push_back(entry->Name() + ":" + e.Data->Name + ":" + e.String);
    });
    // Separate tracks let both animations play together, and the entry name in each record tells
    // which one raised the event.
    cook->GetAnimationState()->SetAnimation(0, "idle", true);
    cook->GetAnimationState()->SetAnimation(1, "wave", false);
    for (int i = 0; i < 30; ++i) engine::Player::Step(1.0f / 60);  // half a second: the arm is up
    EXPECT_EQ(events, (std::vector<std::string>{"wave:ding:bell"}));

    camera->Render();
    enginetest::KeepCapture("demo_cook_waving", 128, 128, camera->TargetTexture()->Pixels());
    // Truncates the projected point to a pixel of the last rendered picture, so it is meaningful
    // only after Render.
    auto at = [&](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const engine::Color8 sky = at({4, 5, 0});
    const engine::Color8 apron = at({0, 1.2f, 0});  // the white apron on the body
    // The background is about 140 in red and 230 in blue, so these bounds rule out a sample that
    // missed the body.
    EXPECT_GT(apron.r, 240);
    EXPECT_GT(apron.b, 230);
    EXPECT_NE(at({0, 3.0f, 0}), sky);  // the face
    // The handle is held until the asset and its data have been used for the last time.
    load.Release();
}

}  // namespace
