#pragma once

#include <string>

#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace uiextest {

// Scripts on a fresh UI (a 900 x 1600 screen, design width 600) with the tweening package's auto-play
// default off; U, E and S name Host.UI, Host.Engine and Host.Skeleton, `root` the UI root, `log` a list.
class UiExScriptTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(900, 1600);
        ui::Root::Reset();
        ui::Stage::Reset();
        ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
        Run("Host.Tween.TweenManager.DefaultAutoPlay = false;"
            "globalThis.U = Host.UI; globalThis.E = Host.Engine; globalThis.S = Host.Skeleton;"
            "globalThis.log = []; globalThis.root = U.Root.inst;");
    }
    // Drops the script's hold on the named globals, then the UI.
    void TearDownWith(const std::string& globals) {
        Run("for (const n of ['root', 'log', " + globals + "]) globalThis[n] = null;");
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine::Player::Step(dt);
    }
};

}  // namespace uiextest
