#include <gtest/gtest.h>

#include "runtime/engine/player.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/capture_camera.h"
#include "runtime/ui/render/quad_renderer.h"
#include "runtime/ui/stage_camera.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Color8;
using engine::Vector3;
using ui::CaptureCamera;
using ui::StageCamera;

class StageCameraTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(80, 40);
    }
};

TEST_F(StageCameraTest, TheStageShowsTheScreenAtOneUnitAPixelAndFollowsItsSize) {
    auto stage = engine::SceneObject::Create("Stage");
    auto camera = StageCamera::Create(stage->GetTransform());
    EXPECT_EQ(camera->GetTransform()->Parent(), stage->GetTransform());
    EXPECT_EQ(camera->GetSceneObject()->Layer(), StageCamera::UILayer());
    EXPECT_EQ(StageCamera::Main(), camera);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 20);
    EXPECT_EQ(camera->CullingMask(), 1 << StageCamera::UILayer());
    EXPECT_EQ(camera->ClearMode(), engine::Camera::Clear::Depth);
    // Screen point (sx, sy) is stage point (sx, sy - 40) and back, depth handed through.
    struct Case {
        Vector3 screen, world;
    } cases[] = {{{0, 0, 0}, {0, -40, 0}}, {{80, 40, 0}, {80, 0, 0}}, {{12.5f, 30, 7}, {12.5f, -10, 7}}};
    for (const Case& c : cases) {
        const Vector3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-4);
        EXPECT_NEAR(s.y, c.screen.y, 1e-4);
    }
    // It draws after a game camera of a higher depth than the default.
    auto game = engine::SceneObject::Create("Game")->AddComponent<engine::Camera>();
    game->SetDepth(10);
    auto all = engine::Camera::AllCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.back(), camera);
    // The next frame follows a new screen size.
    engine::Screen::SetSize(100, 60);
    engine::Player::Step(1 / 60.0f);
    EXPECT_EQ(camera->OrthographicSize(), 30);
    EXPECT_NEAR(camera->ScreenToWorldPoint({100, 0, 0}).x, 100, 1e-4);
    EXPECT_NEAR(camera->ScreenToWorldPoint({100, 0, 0}).y, -60, 1e-4);
    // The main camera is the earliest still alive.
    auto second = StageCamera::Create();
    engine::Object::DestroyImmediate(camera->GetSceneObject());
    EXPECT_EQ(StageCamera::Main(), second);
    engine::Object::DestroyImmediate(second->GetSceneObject());
    EXPECT_TRUE(StageCamera::Main().IsNull());
}

TEST_F(StageCameraTest, TheCaptureCameraIsMadeOnceAndDrawsTheUiOverARenderTexture) {
    auto stage = StageCamera::Create();
    auto capture = CaptureCamera::Instance();
    EXPECT_EQ(CaptureCamera::Instance(), capture);
    EXPECT_FALSE(capture->Enabled());
    EXPECT_EQ(engine::Camera::AllCameras().size(), 1u);  // never on the screen
    EXPECT_EQ(capture->GetSceneObject()->GetScene(), engine::SceneManager::KeptScene());

    // A UI quad and a world quad; the stage camera moved, and the capture sees what it sees.
    auto ui = engine::SceneObject::Create("Image");
    ui->SetLayer(StageCamera::UILayer());
    ui->GetTransform()->SetPosition({10, -10, 0});
    auto quad = ui->AddComponent<ui::QuadRenderer>();
    quad->SetSize(10, 10);
    quad->SetColor({1, 0, 0, 1});
    auto world = engine::SceneObject::Create("World");
    world->GetTransform()->SetPosition({30, -10, 0});
    world->AddComponent<ui::QuadRenderer>()->SetSize(10, 10);
    stage->GetTransform()->SetPosition({45, -20, 0});
    capture->AlignWith(*stage);
    EXPECT_EQ(capture->GetTransform()->Position(), (Vector3{45, -20, 0}));
    EXPECT_EQ(capture->OrthographicSize(), 20);
    EXPECT_EQ(capture->Aspect(), 2);
    EXPECT_EQ(capture->ClearMode(), engine::Camera::Clear::Depth);

    // Rendered into a texture that holds blue: the quad lands 5 pixels left, the rest stays blue.
    auto texture = engine::RenderTexture::Create({.width = 80, .height = 40});
    texture->SetPixels(std::vector<Color8>(80 * 40, Color8{0, 0, 255, 255}));
    capture->SetTargetTexture(texture);
    capture->Render();
    capture->SetTargetTexture({});
    auto px = [&](int x, int yFromTop) { return texture->Pixels()[static_cast<std::size_t>(39 - yFromTop) * 80 + x]; };
    EXPECT_EQ(px(6, 11), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(px(14, 19), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(px(16, 15), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(px(30, 15), (Color8{0, 0, 255, 255}));
    // Destroyed, it is made again on the next use.
    engine::Object::DestroyImmediate(capture->GetSceneObject());
    EXPECT_TRUE(CaptureCamera::Instance().Alive());
}

}  // namespace
