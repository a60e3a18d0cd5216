/*
 * Checks for Escape on each frame and times the gap between presses.
 */
#include "platform/press_back_quit.h"

#include "platform/sdk_helper.h"
#include "runtime/engine/application.h"
#include "runtime/engine/time.h"
#include "runtime/native/keys.h"

namespace Tovik {

void PressBackQuit::OnFrame() {
    if (!native::Keys::GetKeyDown(native::Keys::Escape)) return;
    const float t = engine::Time::TimeSinceStart();
    // After a press at 10.0 s, one at 11.5 s quits, while one at 12.0 s shows the tip again.
    if (t - _pressBackTime < 2.0f) {
        engine::Application::Quit();
        return;
    }
    SDKHelper::ShowTip(std::string("再按一次退出游戏"));
    _pressBackTime = t;
}

}  // namespace Tovik
