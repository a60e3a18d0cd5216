/*
 * Exercises the script-facing UI helper: registering a font, capturing the UI into a texture, and
 * the answers for unusable arguments or an unknown package. SetUp gives captures a component as
 * their host and sizes the screen and the root alike at 90 x 160. A capture is requested from
 * script, its callback runs during a later frame step, and the test then fetches the texture back
 * from the script's globals to inspect it.
 */
#include <gtest/gtest.h>

#include "presentation/capture/camera_extensions.h"
#include "presentation/capture/capture_task_host.h"
#include "runtime/engine/font.h"
#include "runtime/engine/player.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "tests/bindings/services/services_script_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace {

// An empty component is enough for the capture host. It is unrelated to the `Host` object that
// scripts see.
class Host : public engine::Component {};

class UiToolkitHelperBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::RenderTexture::Reset();
        Tovik::CameraExtensions::ResetForTests();
        engine::Screen::SetSize(90, 160);
        ui::Root::Reset();
        ui::Stage::Reset();
        ui::Root::SetContentScale(90, 160, ui::ScreenMatchMode::MatchWidth);
        Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<Host>();
        Run("globalThis.U = Host.Tovik.UiToolkitHelper; globalThis.RT = Host.Tovik.RTHelper;");
    }
    void TearDown() override {
        Run("globalThis.font = null;");
        Tovik::CaptureTaskHost::Instance = nullptr;
        Tovik::CameraExtensions::ResetForTests();
        ui::FontManager::Reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        ServicesScriptTest::TearDown();
        engine::Player::Reset();
        engine::RenderTexture::Reset();
    }
};

TEST_F(UiToolkitHelperBindingTest, ScriptsRegisterFontsAndCaptureTheUi) {
    auto font = engine::Font::Create("Droid", enginetest::TestFontBytes());
    script::SetGlobal(*env, "font", font);
    auto back = std::make_shared<ui::Graph>();
    back->SetSize(90, 160);
    // Opaque red over the full root gives the capture a colour that can be recognised in its
    // pixels.
    back->DrawRect(90, 160, 0, engine::Color::Black(), {1, 0, 0, 1});
    ui::Root::Instance()->AddChild(back);
    Run("U.RegisterFont('Title', font);"
        "globalThis.got = [];"
        "U.Capture(30, 40, (t) => { got.push(t != null); globalThis.shot = t; });");
    ASSERT_TRUE(ui::FontManager::GetFont("Title"));
    EXPECT_EQ(ui::FontManager::GetFont("Title")->EngineFont(), font);
    // Still empty: the request alone must not call back. The callback arrives with the frame step
    // that follows.
    EXPECT_EQ(Eval("got.join()"), "");
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Eval("got.join()"), "true");
    auto shot = script::GetGlobal<engine::Ref<engine::RenderTexture>>(*env, "shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 30);
    EXPECT_EQ(shot->Height(), 40);
    Run("RT.ReleaseTemp(shot); globalThis.shot = null;");
    // The caller supplies the target here, and the callback must hand back that same texture
    // rather than a new one.
    Run("globalThis.mine = RT.GetTemp(9, 16);"
        "U.CaptureToTexture(mine, (t) => { got.push(t === mine); });");
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Eval("got.join()"), "true,true");
    auto mine = script::GetGlobal<engine::Ref<engine::RenderTexture>>(*env, "mine");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->Pixels()[0].r, 255);
    Run("RT.ReleaseTemp(mine); globalThis.mine = null;");
}

TEST_F(UiToolkitHelperBindingTest, TheStaticClassCannotBeMadeAndItsMembersAnswerPlainly) {
    EXPECT_EQ(Eval("new U()"), "!invalid arguments to Tovik.UiToolkitHelper constructor");
    // A null font reaches the engine and fails there, whereas an unknown package is an ordinary
    // answer: false, or undefined for the object.
    EXPECT_EQ(Eval("U.RegisterFont('x', null)").rfind("!c# exception:", 0), 0u);
    EXPECT_EQ(Eval("U.HasPackage('Main')"), "false");
    EXPECT_EQ(Eval("U.CreateObject('Main', 'Menu', null)"), "undefined");
}

}  // namespace
