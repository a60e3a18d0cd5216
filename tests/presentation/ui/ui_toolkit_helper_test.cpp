#include "presentation/ui/ui_toolkit_helper.h"

#include <gtest/gtest.h>

#include "presentation/capture/camera_extensions.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/capture/rt_helper.h"
#include "presentation/ui/ui_helper.h"
#include "runtime/engine/font.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/capture_camera.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace {

using Tovik::CameraExtensions;
using Tovik::RTHelper;
using Tovik::UiToolkitHelper;

class CaptureHost : public engine::Component {};

// The UI on a 900 x 1600 screen at a content scale of 1.5, with a host for deferred captures.
class UiToolkitHelperTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::RenderTexture::Reset();
        CameraExtensions::ResetForTests();
        Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<CaptureHost>();
    }
    void TearDown() override {
        Tovik::CaptureTaskHost::Instance = nullptr;
        CameraExtensions::ResetForTests();
        ui::FontManager::Reset();
        UiTest::TearDown();
        engine::RenderTexture::Reset();
    }
    // A pixel of a screen-sized capture at a root point.
    static engine::Color8 at(const engine::RenderTexture& t, engine::Vector2 rootPoint) {
        const auto p = rootPoint * (static_cast<float>(t.Width()) / 600.0f);
        const int x = static_cast<int>(p.x), y = t.Height() - 1 - static_cast<int>(p.y);
        return t.Pixels()[static_cast<std::size_t>(y) * t.Width() + static_cast<std::size_t>(x)];
    }
    void buildMenu() {
        auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
        back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.93f, 0.9f, 0.82f, 1});
        auto button = add<ui::Graph>(root, 100, 200, 400, 120);
        button->DrawRect(400, 120, 6, {0.4f, 0.2f, 0.1f, 1}, {1, 0.7f, 0.2f, 1});
        auto title = add<ui::TextField>(root, 120, 230, 360, 60);
        title->SetFont("Menu");
        title->SetFontSize(40);
        title->SetColor({0.3f, 0.05f, 0.05f, 1});
        title->SetText("开始烹饪");
    }
};

TEST_F(UiToolkitHelperTest, ARegisteredFontServesTextsAskingForItsName) {
    auto font = engine::Font::Create("Droid", enginetest::TestFontBytes());
    UiToolkitHelper::RegisterFont("Menu", font);
    auto registered = ui::FontManager::GetFont("Menu");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->Name(), "Menu");
    EXPECT_EQ(registered->Font(), font);
    // Registering again under the name replaces the font.
    auto other = engine::Font::Create("Other", enginetest::TestFontBytes());
    UiToolkitHelper::RegisterFont("Menu", other);
    EXPECT_EQ(ui::FontManager::GetFont("Menu")->Font(), other);
    EXPECT_THROW(UiToolkitHelper::RegisterFont("Menu", {}), engine::NullReferenceException);
    EXPECT_EQ(ui::FontManager::GetFont("Menu")->Font(), other) << "a refused font replaces nothing";
}

TEST_F(UiToolkitHelperTest, CaptureDrawsTheUiIntoATemporaryTextureOnceTheFrameIsDrawn) {
    UiToolkitHelper::RegisterFont("Menu", engine::Font::Create("Droid", enginetest::TestFontBytes()));
    buildMenu();
    step();
    engine::Ref<engine::RenderTexture> shot;
    int calls = 0;
    UiToolkitHelper::Capture(450, 800, [&](engine::Ref<engine::RenderTexture> t) {
        ++calls;
        shot = std::move(t);
    });
    EXPECT_EQ(calls, 0) << "after the frame is drawn";
    step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 450);
    EXPECT_EQ(shot->Height(), 800);
    enginetest::KeepCapture("ui_toolkit_capture", 450, 800, shot->Pixels());
    EXPECT_EQ(at(*shot, {20, 20}).r, 237);  // the backdrop
    const auto button = at(*shot, {110, 310});
    EXPECT_GT(button.r, 240);
    EXPECT_GT(button.g, 160);
    EXPECT_LT(button.b, 80);
    // The title's dark strokes are somewhere on its line.
    int dark = 0;
    for (float x = 130; x < 470; x += 1)
        for (float y = 235; y < 285; y += 2) dark += at(*shot, {x, y}).g < 100;
    EXPECT_GT(dark, 20);
    RTHelper::ReleaseTemp(shot);

    // The capture camera follows the stage camera, moved or not.
    auto stage = ui::StageCamera::Main();
    stage->GetTransform()->SetPosition(stage->GetTransform()->Position() + engine::Vector3{150, 0, 0});
    auto target = RTHelper::GetTemp(450, 800);
    UiToolkitHelper::CaptureToTexture(target, [&](engine::Ref<engine::RenderTexture> t) {
        ++calls;
        shot = std::move(t);
    });
    auto capture = ui::CaptureCamera::Instance();
    EXPECT_EQ(capture->GetTransform()->Position(), stage->GetTransform()->Position());
    EXPECT_EQ(capture->OrthographicSize(), stage->OrthographicSize());
    EXPECT_EQ(capture->Aspect(), stage->Aspect());
    step();
    ASSERT_EQ(calls, 2);
    EXPECT_EQ(shot, target);
    // 150 screen pixels (100 design pixels) to the right: the button's left edge moved left by as much.
    const auto moved = at(*shot, {110 - 100, 310});
    EXPECT_GT(moved.r, 240);
    EXPECT_LT(moved.b, 80);
    EXPECT_EQ(at(*shot, {510 - 100, 310}).r, 237);
}

TEST_F(UiToolkitHelperTest, CaptureWithoutAStageCameraIsRefusedClearly) {
    engine::Object::DestroyImmediate(ui::StageCamera::Main()->GetSceneObject());
    EXPECT_THROW(UiToolkitHelper::Capture(10, 10, [](engine::Ref<engine::RenderTexture>) {}),
                 engine::NullReferenceException);
}

TEST_F(UiToolkitHelperTest, FullScreenScalesAUiObjectOfItsOwnSize) {
    engine::Screen::SetSize(1080, 2340);  // adapted 750 x 1625
    auto backdrop = add<ui::Graph>(root, 0, 0, 600, 1625);
    Tovik::UIHelper::FullScreen(*backdrop, 750, 1500);
    EXPECT_FLOAT_EQ(backdrop->ScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(backdrop->ScaleY(), 1.25f);
    auto big = add<ui::Graph>(root, 0, 0, 800, 1700);
    Tovik::UIHelper::FullScreen(*big, 750, 1500);
    EXPECT_EQ(big->ScaleX(), 1.0f);
    EXPECT_EQ(big->ScaleY(), 1.0f);
}

}  // namespace
