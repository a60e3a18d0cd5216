#pragma once

#include <string>
#include <vector>

namespace tovik {

// What the desktop runner was asked to do.
struct RunnerOptions {
    enum class Job { Boot, Scripts, Serve };
    Job job = Job::Boot;
    // "tovik scripts DIR": the scripts to run without content.
    std::string scriptsDir;
    // "tovik serve DIR": the folder to serve, where, and on which port (0: any free one).
    std::string serveDir;
    std::string bindAddress = "127.0.0.1";
    int port = 8720;
    // "tovik boot": the content server's address (the loading screen's release address); empty: the
    // one the first scene names.
    std::string server;
    // Empty: "resources" beside the binary.
    std::string resourcesDir;
    // Empty: no captures.
    std::string capturesDir;
    int screenWidth = 720;
    int screenHeight = 1280;
    // Empty: the per-user default folder.
    std::string dataDir;
    // Negative: until the application quits. Unset: 60 for scripts, 3600 for a boot.
    int frames = 0;
    bool framesSet = false;
    float frameTime = 1.0f / 60;
    bool help = false;
};

// Reads the command line; returns an error message, or "" when it was understood.
std::string ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options);
std::string RunnerUsage();

}  // namespace tovik
