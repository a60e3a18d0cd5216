// 10,000 updated script components on scene objects, stepped by the engine's frame, against a plain
// script loop calling the same closures; per component per frame, and allocations per frame.
#include "bench/script_bench_util.h"
#include "bindings/register_bindings.h"
#include "host/js_behaviour_update.h"
#include "host/js_engine.h"
#include "host/script_frame_batch.h"
#include "runtime/engine/lifecycle.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"

// Measures a frame in which 10,000 components each run a tiny script closure: batched by the
// engine, unbatched, and as a plain script loop over the same closures. BehaviourInit stores each
// closure both in the script's array and on its component, which is how the two sides come to
// share them. The scene is built once, so the idle benchmark, which resets the player, has to stay
// registered after those that use the scene.
BENCH_COUNT_ALLOCATIONS

namespace {

// Sizes the scene and also divides the frame time in the reports, so the per-component figures
// follow when it changes.
constexpr int Components = 10000;
constexpr float Frame = 1.0f / 60;

scriptbench::Scripts& scripts() {
    // Every BehaviourInit call makes a new closure, so the plain loop walks as many distinct
    // functions as the engine does.
    return scriptbench::Prepared(
        [](script::ScriptEnv& env) {
            ScriptBindings::RegisterGameBindings(env);
            Tovik::JsEngine::UsingActionFunc(env);
        },
        "globalThis.sink = 0; const updates = [];"
        "Host.Tovik.JsBehaviour.BehaviourInit = (b) => {"
        "  const f = () => { sink++; }; updates.push(f); b.OnScriptUpdate = f; };"
        "globalThis.runPlain = (n) => { for (let r = 0; r < n; r++)"
        "  for (let i = 0; i < updates.length; i++) updates[i](); return sink; };");
}

// The scene objects, made once with their components (BehaviourInit gives each its closure).
void prepareScene() {
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the flag keeps those calls from adding another 10,000 objects.
    static bool made = false;
    if (made) return;
    made = true;
    // Evaluates the source that assigns BehaviourInit, which must be in place before the
    // components are created.
    scripts();
    engine::Player::Reset();
    for (int i = 0; i < Components; ++i)
        engine::SceneObject::Create("Item")->AddComponent<Tovik::JsBehaviourUpdate>();
    engine::Player::Step(Frame);  // the starts
}

// Items are counted per component but allocations per frame: 100 iterations make 1,000,000 items,
// and 200 allocations over them show as 2.
void perComponent(benchmark::State& state, long allocated) {
    state.SetItemsProcessed(state.iterations() * Components);
    state.counters["allocs/frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void BM_PlainScriptLoop(benchmark::State& state) {
    prepareScene();
    auto loop = scripts().Loop("runPlain");
    const long before = scriptbench::allocations.load();
    double sink = 0;
    // loop(1) is one pass over all closures, the script's equal of one engine frame.
    for (auto _ : state) sink += loop(1);
    benchmark::DoNotOptimize(sink);
    perComponent(state, scriptbench::allocations.load() - before);
}

// The way a game runs: its engine batches the script components' frame callbacks.
void BM_EngineFrame(benchmark::State& state) {
    prepareScene();
    Tovik::ScriptFrameBatch batch(*scripts().env);
    batch.Install();
    // An untimed step with the batch installed, so its first frame stays out of both the time and
    // the count.
    engine::Player::Step(Frame);
    const long before = scriptbench::allocations.load();
    for (auto _ : state) engine::Player::Step(Frame);
    perComponent(state, scriptbench::allocations.load() - before);
}

// Each component's callback called on its own, as without a script engine's batch.
void BM_EngineFrameUnbatched(benchmark::State& state) {
    prepareScene();
    // Clears the batcher, so the result does not depend on whether the batched benchmark ran
    // before.
    engine::Lifecycle::SetFrameBatcher(nullptr);
    engine::Player::Step(Frame);
    const long before = scriptbench::allocations.load();
    for (auto _ : state) engine::Player::Step(Frame);
    perComponent(state, scriptbench::allocations.load() - before);
}

// Does not call prepareScene: it steps the player right after a reset, for the cost of a frame by
// itself.
void BM_IdleFrame(benchmark::State& state) {
    engine::Player::Reset();
    engine::Player::Step(Frame);
    const long before = scriptbench::allocations.load();
    for (auto _ : state) engine::Player::Step(Frame);
    state.counters["allocs/frame"] = static_cast<double>(scriptbench::allocations.load() - before) /
                                     static_cast<double>(state.iterations());
}

BENCHMARK(BM_PlainScriptLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameUnbatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame);

}  // namespace

int main(int argc, char** argv) {
    // The second row has no baseline, so its time per component is held against 60 ns: a frame of
    // 500,000 ns gives 50 ns and passes. The cleanup resets the player while the script
    // environment still exists, since Main drops that afterwards.
    return scriptbench::Main(argc, argv,
                             {{"script component per frame, 10,000 on scene objects / a plain script loop",
                               "BM_EngineFrame", "BM_PlainScriptLoop", 12, Components},
                              {"script component per frame (ns) / 60 ns", "BM_EngineFrame", "", 60, Components}},
                             [] { engine::Player::Reset(); });
}
