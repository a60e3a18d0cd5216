#pragma once

#include "tests/bindings/runtime/ui_script_fixture.h"

namespace uiextest {

// Scripts on a fresh UI (a 900 x 1600 screen, design width 600) with the tweening package's auto-play
// default off; U, E and S name Host.UI, Host.Engine and Host.Skeleton, `root` the UI root, `log` a list.
class UiExScriptTest : public uiscripttest::UiScriptTest {
protected:
    void SetUp() override {
        StartUi(900, 1600);
        ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
        Run("Host.Tween.TweenManager.DefaultAutoPlay = false; globalThis.S = Host.Skeleton;");
    }
};

}  // namespace uiextest
