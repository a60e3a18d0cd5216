// The tween update against a hand-written loop over the same eases and setters (10,000 running float
// tweens, target: at most 2x), and the allocations of creating and killing tweens once the pool is
// warm and of an idle update (target: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween_manager.h"

BENCH_COUNT_ALLOCATIONS

namespace {

using benchcount::allocations;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;
std::map<std::string, double> counters;
double ratio = 0;

void fresh() {
    engine::Log::SetEcho(false);
    engine::Player::Reset();
    tween::TweenManager::Reset();
}

// The tween update and the same work written out by hand (time, the ease, the setter), run in turns
// within each iteration so that both see the same machine; the ratio is of their summed times.
void BM_TweenUpdateAgainstHandWritten(benchmark::State& state) {
    fresh();
    std::vector<float> values(kTweens), handValues(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // Long enough never to end while measured.
        tween::TweenManager::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i), 1.0e6f)
            .SetEase(tween::Ease::OutQuad);
    }
    tween::TweenManager::Update(kFrame);  // started: start values read

    struct Hand {
        float start, end, duration;
        double elapsed;
        std::function<void(float)> set;
    };
    std::vector<Hand> hands;
    hands.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &handValues[static_cast<std::size_t>(i)];
        hands.push_back({0.0f, 1.0f + static_cast<float>(i), 1.0e6f, 0.0, [v](float x) { *v = x; }});
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration tweens{}, hand{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        tween::TweenManager::Update(kFrame);
        benchmark::DoNotOptimize(values.data());
        auto t1 = Clock::now();
        for (auto& h : hands) {
            h.elapsed += kFrame;
            if (h.elapsed > h.duration) h.elapsed = h.duration;
            float e = tween::EvaluateEase(tween::Ease::OutQuad, static_cast<float>(h.elapsed), h.duration);
            h.set(h.start + (h.end - h.start) * e);
        }
        benchmark::DoNotOptimize(handValues.data());
        auto t2 = Clock::now();
        tweens += t1 - t0;
        hand += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    counters["update of 10,000 tweens, us"] = std::chrono::duration<double, std::micro>(tweens).count() / n;
    counters["hand-written loop, us"] = std::chrono::duration<double, std::micro>(hand).count() / n;
    state.counters["ratio"] = static_cast<double>(tweens.count()) / static_cast<double>(hand.count());
    ratio = state.counters["ratio"];
    fresh();
}
BENCHMARK(BM_TweenUpdateAgainstHandWritten);

void BM_CreateAndKillWarm(benchmark::State& state) {
    fresh();
    float value = 0;
    auto make = [&] {
        return tween::TweenManager::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f);
    };
    for (int i = 0; i < 64; ++i) make().Kill();  // warm: slots and lists exist
    tween::TweenManager::Update(kFrame);
    long before = allocations.load();
    for (auto _ : state) {
        tween::Tweener t = make();
        t.SetEase(tween::Ease::OutBack);
        t.Kill();
    }
    counters["create+kill allocations per tween"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    fresh();
}
BENCHMARK(BM_CreateAndKillWarm);

void BM_IdleUpdate(benchmark::State& state) {
    fresh();
    float value = 0;
    // Paused and completed tweens are what an idle update walks past.
    for (int i = 0; i < 100; ++i)
        tween::TweenManager::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f).Pause();
    tween::TweenManager::Update(kFrame);
    long before = allocations.load();
    for (auto _ : state) tween::TweenManager::Update(kFrame);
    counters["idle update allocations per frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    fresh();
}
BENCHMARK(BM_IdleUpdate);

class Reporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& [name, value] : counters)
            std::printf("%s: %.2f%s\n", name.c_str(), value, name.find("allocations") != std::string::npos ? " (target: 0)" : "");
        std::printf("tween update / hand-written: %.2f (target: at most 2.00)\n", ratio);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
