// The boot the way the game ships, to the first script frame, beside "tovik scripts" on the same
// scripts: the warm boot (bundles in the verified cache) should cost at most 3 times the scripts job.
// Both in wall time: the boot waits on the loopback content server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/tovik/boot_session.h"
#include "apps/tovik/scripts_job.h"
#include "apps/tovik/static_file_server.h"
#include "bench/ratio_reporter.h"
#include "host/js_behaviour.h"
#include "host/js_engine.h"
#include "host/runner/game_js_runner.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"

namespace {

namespace fs = std::filesystem;

// The published demo on a loopback port, and a data folder, for the whole run.
struct Served {
    Served() : server(TOVIK_DEMO_SERVED) {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "tovik-boot-bench-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        temp = mkdtemp(buffer.data());
        int port = 0;
        if (!server.Bind(port)) std::abort();
        server.Start();
        url = "http://127.0.0.1:" + std::to_string(port);
    }
    ~Served() {
        server.Stop();
        fs::remove_all(temp);
    }
    tovik::StaticFileServer server;
    fs::path temp;
    std::string url;
};

Served& served() {
    static Served s;
    return s;
}

// Boots into `data` until the scripts have run their first frame; false when they never do. Counts
// the frames it took.
bool bootToFirstScriptFrame(const fs::path& data, int* frames = nullptr) {
    tovik::RunnerOptions options;
    options.server = served().url;
    options.dataDir = data.string();
    tovik::BootSession session(options, TOVIK_RUNNER_RESOURCES, [](const std::string&) {});
    while (!session.ScriptsRunning() && session.Frames() < 3600) session.Frame();
    if (frames) *frames = session.Frames();
    return session.ScriptsRunning();
}

void BM_ScriptsToFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const fs::path scripts = fs::path(TOVIK_SOURCE_DIR) / "examples/demo/scripts";
    for (auto _ : state) {
        // As "tovik scripts" does: the folder's scripts, the runner on its scene, one frame.
        auto list = tovik::LoadScriptFolder(scripts);
        engine::Ref<Tovik::GameJsRunner> runner;
        engine::SceneManager::LoadScene("Scripts", engine::SceneLoadMode::Single, [&](engine::Scene&) {
            runner = engine::SceneObject::Create("Bootstrap")->AddComponent<Tovik::GameJsRunner>();
        });
        runner->Run(list);
        engine::Player::Step(1.0f / 60);
        state.PauseTiming();
        engine::Player::Reset();
        Tovik::JsBehaviour::BehaviourInit = nullptr;
        Tovik::JsEngine::Instance.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScriptsToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BootWarmToFirstScriptFrame(benchmark::State& state) {
    const fs::path data = served().temp / "warm";
    if (!bootToFirstScriptFrame(data)) {  // fills the cache
        state.SkipWithError("the boot did not reach the scripts");
        return;
    }
    int frames = 0;
    for (auto _ : state)
        if (!bootToFirstScriptFrame(data, &frames)) state.SkipWithError("the boot did not reach the scripts");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootWarmToFirstScriptFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BootColdToFirstScriptFrame(benchmark::State& state) {
    int run = 0, frames = 0;
    for (auto _ : state) {
        const fs::path data = served().temp / ("cold-" + std::to_string(run++));
        if (!bootToFirstScriptFrame(data, &frames)) state.SkipWithError("the boot did not reach the scripts");
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootColdToFirstScriptFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(
        argc, argv,
        {{"warm boot to the first script frame / tovik scripts to its first frame (wall time)",
          "BM_BootWarmToFirstScriptFrame/real_time", "BM_ScriptsToFirstFrame/real_time", 3.0, 1, true},
         {"cold boot (downloads every bundle) / tovik scripts (wall time)", "BM_BootColdToFirstScriptFrame/real_time",
          "BM_ScriptsToFirstFrame/real_time", 0, 1, true}});
}
