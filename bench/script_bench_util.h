#pragma once

// Shared by the script benchmarks: an environment with the package bootstrap, a bare native to compare
// against, the ratio reporter's entry point, and an allocation counter.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"

#include "runtime/engine/log.h"
#include "runtime/script/binding.h"
#include "runtime/script/js_loader.h"

namespace scriptbench {

using benchcount::allocations;

struct Scripts {
    std::shared_ptr<Tovik::ScriptTextAssetList> list = std::make_shared<Tovik::ScriptTextAssetList>();
    std::unique_ptr<script::ScriptEnv> env;
    int count = 0;

    explicit Scripts(std::function<void(script::ScriptEnv&)> registerBindings) {
        engine::Log::SetEcho(false);
        list->push_back(Tovik::JsLoader::Packed(script::BootstrapScriptName, std::string(script::BootstrapScriptSource())));
        script::CtorInfo info;
        info.loader = std::make_shared<Tovik::JsLoader>(list);
        info.registerBindings = std::move(registerBindings);
        env = std::make_unique<script::ScriptEnv>(info);
        env->UsingFunc<double, int>();
        // The floor: a bare native taking two numbers and returning their sum.
        JSAutoRealm realm(env->Context(), env->Global());
        JS::RootedObject global(env->Context(), env->Global());
        JS_DefineFunction(env->Context(), global, "bare", &Bare, 2, 0);
    }
    static bool Bare(JSContext*, unsigned argc, JS::Value* vp) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        args.rval().setNumber(args.get(0).toNumber() + args.get(1).toNumber());
        return true;
    }
    void Run(const std::string& source) {
        std::string name = "bench" + std::to_string(++count) + ".js";
        list->push_back(Tovik::JsLoader::Packed(name, source));
        env->EvalBytes(name);
    }
    std::function<double(int)> Loop(const char* name) { return script::GetGlobal<std::function<double(int)>>(*env, name); }
};

// The program's one environment, made on first use with its bindings and loop functions.
inline std::unique_ptr<Scripts> prepared;
inline Scripts& Prepared(std::function<void(script::ScriptEnv&)> registerBindings, const char* loops) {
    if (!prepared) {
        prepared = std::make_unique<Scripts>(std::move(registerBindings));
        prepared->Run(loops);
    }
    return *prepared;
}

constexpr int CallsPerIteration = 10000;

// Runs `loop(n)` as one iteration; reports per-call time and C++ allocations per call.
inline void RunLoop(benchmark::State& state, const std::function<double(int)>& loop) {
    long before = allocations.load();
    double sink = 0;
    for (auto _ : state) sink += loop(CallsPerIteration);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * CallsPerIteration);
    state.counters["allocs/call"] = static_cast<double>(allocations.load() - before) /
                                    static_cast<double>(state.iterations() * CallsPerIteration);
}

// Runs the benchmarks with their ratios printed, then drops what the benchmarks made (`cleanup`)
// and the environment, before the script engine shuts down at exit.
inline int Main(int argc, char** argv, std::vector<benchratio::Ratio> ratios, std::function<void()> cleanup = {}) {
    benchratio::Run(argc, argv, std::move(ratios));
    if (cleanup) cleanup();
    prepared.reset();
    return 0;
}

}  // namespace scriptbench
