#pragma once

#include <filesystem>
#include <memory>

#include "apps/tovik/loading_watch.h"
#include "apps/tovik/runner_options.h"
#include "assets/base_loader.h"
#include "runtime/engine/ref.h"

namespace tovik {

// One boot of the first scene in this process: made, it has set up the engine, registered what content
// names and loaded the first scene from the built-in resources; Frame runs one frame of the boot;
// going, it takes down what the boot made, so that another boot can follow in the same process.
class BootSession {
public:
    // Throws an engine Exception naming what is missing when the first scene cannot be loaded.
    BootSession(const RunnerOptions& options, std::filesystem::path resources, LoadingWatch::Print print);
    ~BootSession();
    BootSession(const BootSession&) = delete;
    BootSession& operator=(const BootSession&) = delete;

    // One frame at the options' frame time, the watch's look at it, then a wait for the network (at
    // most a frame time) while a transfer runs.
    void Frame();
    bool ScriptsRunning() const;
    bool QuitRequested() const;
    int Frames() const { return _frames; }
    LoadingWatch& Watch() { return _watch; }

    // "resources" beside the running binary.
    static std::filesystem::path DefaultResources(const char* argv0);

private:
    RunnerOptions _options;
    LoadingWatch _watch;
    engine::Ref<Tovik::BaseLoader> _loader;
    int _frames = 0;
};

}  // namespace tovik
