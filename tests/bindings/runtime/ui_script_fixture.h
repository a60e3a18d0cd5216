#pragma once

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace uiscripttest {

// Scripts on a fresh UI: StartUi resets the player, the UI root and the stage on a screen of the given
// size; `U` and `E` name Host.UI and Host.Engine, `root` the UI root and `log` a list. Every global a
// test made is dropped before the UI goes, so no script handle outlives it; ResetKinds then resets
// what a test's kinds keep beside the UI, before the root and the stage are reset.
class UiScriptTest : public svctest::ServicesScriptTest {
protected:
    void StartUi(int screenWidth, int screenHeight) {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(screenWidth, screenHeight);
        ui::Root::Reset();
        ui::Stage::Reset();
        Run("globalThis.U = Host.UI; globalThis.E = Host.Engine; globalThis.log = []; globalThis.root = U.Root.inst;");
    }
    void TearDown() override {
        Run("for (const name of Object.keys(globalThis)) globalThis[name] = null;");
        ResetKinds();
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    virtual void ResetKinds() {}
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine::Player::Step(dt);
    }
    // The stage point of (x, y) from the screen's top left.
    static engine::Vector2 At(float x, float y) { return {x, static_cast<float>(engine::Screen::Height()) - y}; }
    // A click there, and the frame after it.
    static void Tap(float x, float y) {
        ui::Stage::Instance().Click(At(x, y));
        Frames(1);
    }
};

}  // namespace uiscripttest
