#pragma once

namespace Tovik {

// How scripts end the application.
class ApplicationHelper {
public:
    ApplicationHelper() = delete;
    // The run ends after the current frame with this exit code.
    static void Quit(int exitCode);
    static void Replay();
};

}  // namespace Tovik
