/*
 * Takes screenshots from a task that waits for the frame's end.
 */
#include "presentation/capture/capture_helper.h"

#include "presentation/capture/capture_task_host.h"
#include "runtime/engine/screen_capture.h"

namespace Tovik {

engine::Ref<engine::Component> CaptureTaskHost::Instance;

void CaptureHelper::Capture(const std::string& fileName) { CaptureTaskHost::Instance->StartTask(_onCapture(fileName)); }

// The name is taken by value because the task outlives the caller's string.
engine::Task CaptureHelper::_onCapture(std::string fileName) {
    co_await engine::WaitEndOfFrame{};
    engine::ScreenCapture::CaptureScreenshot(fileName);
}

}  // namespace Tovik
