#pragma once

#include <string>

namespace engine {

// Facts about the running application and its end.
class Application {
public:
    static const std::string& Version();
    static void SetVersion(std::string version);
    // "Android" unless the runner says otherwise.
    static const std::string& Platform();
    static void SetPlatform(std::string platform);

    // The folder for files that outlive the run (stored settings, saves). Set by the runner at boot;
    // changing it reloads the stored settings from the new folder.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/tovik, else $HOME/.local/share/tovik, else ./tovik-data.
    static std::string DefaultPersistentDataPath();

    // Asks the run to end after the current frame with this exit code.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    static void Reset();
};

}  // namespace engine
