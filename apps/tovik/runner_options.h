#pragma once

#include <string>
#include <vector>

namespace tovik {

// What the desktop runner was asked to do.
struct RunnerOptions {
    // "tovik scripts DIR": run the scripts of DIR instead of content.
    bool scripts = false;
    std::string scriptsDir;
    std::string contentDir;
    // Empty: the per-user default folder.
    std::string dataDir;
    // Negative: until the application quits.
    int frames = 60;
    float frameTime = 1.0f / 60;
    bool help = false;
};

// Reads the command line; returns an error message, or "" when it was understood.
std::string ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options);
std::string RunnerUsage();

}  // namespace tovik
