#pragma once

#include <string>

#include "runtime/engine/task.h"

namespace Tovik {

// Screenshots of the whole screen, taken once the current frame is drawn.
class CaptureHelper {
public:
    // Starts the screenshot task on the task host and returns at once.
    static void Capture(const std::string& fileName);

private:
    static engine::Task _onCapture(std::string fileName);
};

}  // namespace Tovik
