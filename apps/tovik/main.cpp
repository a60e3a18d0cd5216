#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/tovik/runner_options.h"
#include "apps/tovik/scripts_job.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_manager.h"

namespace {

constexpr const char* kFirstScene = "Start";

int runContent(const tovik::RunnerOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        std::fprintf(stderr, "tovik: the content folder %s does not exist\n", options.contentDir.c_str());
        return 2;
    }
    engine::Log::SetMainThread();
    engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultPersistentDataPath()
                                                                       : options.dataDir);
    engine::SceneManager::RegisterScene(kFirstScene, {});
    engine::SceneManager::LoadScene(kFirstScene);

    const int exitCode = engine::Player::Run(options.frames, options.frameTime);
    const std::string summary = engine::Player::FrameSummary();
    engine::Player::Shutdown();
    std::printf("%s\n", summary.c_str());
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    tovik::RunnerOptions options;
    const std::string error = tovik::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (options.help) {
        std::fputs(tovik::RunnerUsage().c_str(), stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "tovik: %s\n%s", error.c_str(), tovik::RunnerUsage().c_str());
        return 2;
    }
    return options.scripts ? tovik::RunScriptsJob(options) : runContent(options);
}
