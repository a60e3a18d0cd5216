#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/base_loader.h"
#include "runtime/ui/component.h"

namespace tovik {

// The terminal's view of a boot: each frame it reads the loading screen's status line ("txt_load_tip"
// of the progress bar "bar_load") and bar, and reports a line when the text changes; it names the
// moments of the boot and captures the screen at each when a folder is given.
class LoadingWatch {
public:
    using Print = std::function<void(const std::string& line)>;

    LoadingWatch(std::filesystem::path capturesDir, Print print);

    // After every frame.
    void Observe(Tovik::BaseLoader* loader, bool scriptsRunning);
    // Captures the screen as it is now under `moment`, unless it was captured already.
    void Moment(const std::string& moment);

    const std::vector<std::string>& Lines() const { return _lines; }
    const std::vector<std::filesystem::path>& Captures() const { return _captures; }
    const std::filesystem::path& CapturesDir() const { return _capturesDir; }

    // The status line and bar value (0-100) of a loading UI; false when it has no status line.
    static bool ReadStatus(const std::shared_ptr<ui::Component>& loadingUI, std::string& text, double& percent);
    // "[ 42%] text".
    static std::string FormatLine(const std::string& text, double percent);

private:
    std::filesystem::path _capturesDir;
    Print _print;
    std::string _lastText;
    std::vector<std::string> _lines;
    std::vector<std::string> _moments;
    std::vector<std::filesystem::path> _captures;
    bool _sawLoader = false;
};

}  // namespace tovik
