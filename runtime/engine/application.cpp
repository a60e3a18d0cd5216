/*
 * Holds the application's facts and its quit request in one static record shared by the whole
 * process. Changing the data folder and resetting both unload the settings first, while the old
 * path is still in place. Quit only records the wish and the exit code; nothing here stops the
 * run.
 */
#include "runtime/engine/application.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/engine/log.h"
#include "runtime/engine/settings.h"

namespace engine {

namespace {

struct AppState {
    std::string version = "1.0.0";
    std::string platform = "Android";
    std::string persistentDataPath;
    bool quitRequested = false;
    int exitCode = 0;
};

AppState& app() {
    // Built at the first call, so use during static initialisation does not depend on file order.
    static AppState s;
    return s;
}

}  // namespace

const std::string& Application::Version() { return app().version; }
void Application::SetVersion(std::string version) { app().version = std::move(version); }
const std::string& Application::Platform() { return app().platform; }
void Application::SetPlatform(std::string platform) { app().platform = std::move(platform); }

const std::string& Application::PersistentDataPath() { return app().persistentDataPath; }

void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Compared after trimming, so "/data/" equals a stored "/data" and the settings stay loaded.
    if (path == app().persistentDataPath) return;
    // Pending changes belong to the old folder.
    Settings::Unload();
    app().persistentDataPath = std::move(path);
    // Like a device's own data folder, it exists once it is named.
    const auto& folder = app().persistentDataPath;
    std::error_code ec;
    // create_directories also returns false for a folder that already exists, so only a set error
    // code warns. The path stays set even then.
    if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec)
        Log::Warning("the persistent data folder " + folder + " cannot be made: " + ec.message());
}

std::string Application::DefaultPersistentDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tovik";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tovik";
    return "tovik-data";
}

void Application::Quit(int exitCode) {
    app().quitRequested = true;
    app().exitCode = exitCode;
}

bool Application::QuitRequested() { return app().quitRequested; }
int Application::ExitCode() { return app().exitCode; }

void Application::Reset() {
    Settings::Unload();
    app() = AppState{};
}

}  // namespace engine
