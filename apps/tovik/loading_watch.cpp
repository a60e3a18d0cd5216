/*
 * Turns the state of a boot into terminal lines and optional pictures. Observe runs after each
 * frame: it reads the loading UI, prints a line when the text has changed, then derives at most
 * one new moment from the updater's status and the script state. Moment keeps the names seen,
 * which both stops repeats and numbers the pictures.
 */
#include "apps/tovik/loading_watch.h"

#include <cmath>
#include <cstdio>

#include "runtime/engine/screen_capture.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/text_field.h"

namespace fs = std::filesystem;

namespace tovik {
namespace {

// Gives null when the panel is unset or no longer alive, which ReadStatus answers with false.
std::shared_ptr<ui::Component> loadingUIOf(Tovik::BaseLoader& loader) {
    return loader.LoadingPanel && loader.LoadingPanel.Alive() ? loader.LoadingPanel->UI() : nullptr;
}

}  // namespace

LoadingWatch::LoadingWatch(fs::path capturesDir, Print print)
    : _capturesDir(std::move(capturesDir)), _print(std::move(print)) {}

bool LoadingWatch::ReadStatus(const std::shared_ptr<ui::Component>& loadingUI, std::string& text, double& percent) {
    if (!loadingUI || loadingUI->IsDisposed()) return false;
    auto bar = std::dynamic_pointer_cast<ui::ProgressBar>(loadingUI->GetChild("bar_load"));
    if (!bar) return false;
    auto tip = std::dynamic_pointer_cast<ui::TextField>(bar->GetChild("txt_load_tip"));
    if (!tip) return false;
    text = tip->Text();
    // Scaled to the bar's own range: Min 0, Max 200 and Value 50 give 25. An empty range gives 0
    // instead of a division by zero.
    percent = bar->Max() > bar->Min() ? (bar->Value() - bar->Min()) * 100 / (bar->Max() - bar->Min()) : 0;
    return true;
}

std::string LoadingWatch::FormatLine(const std::string& text, double percent) {
    // lround has no useful result for NaN or infinity, so these become 0; the clamp then prints
    // 150 as 100.
    if (!std::isfinite(percent)) percent = 0;
    char head[16];
    std::snprintf(head, sizeof head, "[%3d%%] ", static_cast<int>(std::lround(std::fmin(std::fmax(percent, 0), 100))));
    return head + text;
}

void LoadingWatch::Moment(const std::string& moment) {
    for (const auto& seen : _moments)
        if (seen == moment) return;
    // Recorded even without a captures folder, since Observe detects a new moment by the growth of
    // this list.
    _moments.push_back(moment);
    if (_capturesDir.empty()) return;
    char name[64];
    std::snprintf(name, sizeof name, "%02zu-%s.png", _moments.size(), moment.c_str());
    const fs::path file = _capturesDir / name;
    if (engine::ScreenCapture::CaptureScreenshot(file.string())) _captures.push_back(file);
}

void LoadingWatch::Observe(Tovik::BaseLoader* loader, bool scriptsRunning) {
    const bool alive = loader && loader->IsAlive();
    if (alive) {
        _sawLoader = true;
        std::string text;
        double percent = 0;
        if (ReadStatus(loadingUIOf(*loader), text, percent) && text != _lastText) {
            // A blank text is remembered but not printed, so the same line coming back after it is
            // printed again.
            _lastText = text;
            if (!text.empty()) {
                _lines.push_back(FormatLine(text, percent));
                _print(_lines.back());
            }
        }
    }
    // One moment a frame, in the order of the boot, so each picture shows a frame of its own.
    const std::size_t before = _moments.size();
    // A condition that loses its turn is tried again next frame: an updater first seen while
    // downloading gives "update" now and "download" one frame later.
    auto once = [&](const char* moment, bool now) {
        if (now && _moments.size() == before) Moment(moment);
    };
    const Tovik::AssetUpdater* updater = alive ? loader->Updater() : nullptr;
    using Status = Tovik::AssetUpdater::Status;
    const Status status = updater ? updater->CurrentStatus() : Status::None;
    once("update", updater != nullptr);
    once("download", status == Status::Downloading);
    once("resources", status == Status::UpdateSucceed && !scriptsRunning);
    once("scripts", scriptsRunning);
    once("opened", scriptsRunning && _sawLoader && !alive);
}

}  // namespace tovik
