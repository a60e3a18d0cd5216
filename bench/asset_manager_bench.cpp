// The asset manager's frame update with 100 and 100,000 live requests (10 completions and 10
// expiries per frame; cost and allocations per update), and the cost of a reuse and of a revival
// from the release queue against a plain unordered_map lookup of the same key.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/asset_manager.h"
#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "runtime/content/content_packer.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"

BENCH_COUNT_ALLOCATIONS

namespace {

using benchcount::allocations;

namespace fs = std::filesystem;
using Tovik::AssetManager;
using Tovik::AssetRequestPtr;

// Every "bench/<n>" key stands for the one packed text asset, so any number of addresses load.
class BenchLocator : public content::ResourceLocator {
public:
    explicit BenchLocator(content::LocationPtr location) : _location(std::move(location)) {}
    const std::string& LocatorId() const override { return _id; }
    std::vector<std::string> Keys() const override { return {}; }
    bool Locate(const std::string& key, content::TypeKey, std::vector<content::LocationPtr>& locations) const override {
        if (key.rfind("bench/", 0) != 0) return false;
        locations.push_back(_location);
        return true;
    }

private:
    std::string _id = "bench";
    content::LocationPtr _location;
};

void pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        content::ContentSystem::Update();
        AssetManager::Update();
    }
}

// A packed catalogue of one text asset with the manager started on it.
void startManager() {
    static const fs::path folder = fs::temp_directory_path() / "tovik-asset-bench";
    engine::Log::SetEcho(false);
    engine::Player::Reset();
    AssetManager::Reset();
    content::ContentSystem::Shutdown();
    fs::remove_all(folder);
    fs::create_directories(folder / "content");
    std::ofstream(folder / "content" / "one.txt") << "one";
    auto packed = content::ContentPacker::Pack((folder / "content").string(), (folder / "out").string());
    content::ContentOptions options;
    options.BuiltInCatalogPath = packed.CatalogPath;
    options.CachePath = (folder / "cache").string();
    AssetManager::Initialize("Bench", "version.config", [] {}, options);
    pump(2);
    content::LocationList found;
    content::ContentSystem::Locate("one.txt", typeid(content::TextAsset), found);
    content::ContentSystem::AddResourceLocator(std::make_shared<BenchLocator>(found.at(0)));
}

std::vector<std::string> keys(std::size_t n) {
    std::vector<std::string> k(n);
    for (std::size_t i = 0; i < n; ++i) k[i] = "bench/asset-" + std::to_string(i);
    return k;
}

AssetRequestPtr load(const std::string& key) {
    auto request = AssetManager::LoadAsset<content::TextAsset>(key);
    request->DelayReleaseTick = 1;
    request->AddCompleted([](const AssetRequestPtr& r) { benchmark::DoNotOptimize(r->Succeed()); });
    return request;
}

constexpr std::size_t kPerFrame = 10;

// Second argument: how many of the live requests take turns at leaving; 100 of 100,000 keeps the
// touched memory in cache and so separates the table's size from the memory's temperature.
void BM_UpdateWithLiveRequests(benchmark::State& state) {
    const auto live = static_cast<std::size_t>(state.range(0));
    const auto turns = static_cast<std::size_t>(state.range(1));
    startManager();
    auto k = keys(live);
    std::vector<AssetRequestPtr> requests(live);
    for (std::size_t i = 0; i < live; ++i) requests[i] = load(k[i]);
    pump(2);
    std::size_t frame = 0, allocated = 0, completions = 0, expiries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Give 10 back (due at the next update) and reload the 10 that left at the last one.
        const std::size_t victims = (frame * kPerFrame) % turns;
        const std::size_t previous = (victims + turns - kPerFrame) % turns;
        for (std::size_t i = 0; i < kPerFrame; ++i) requests[(victims + i) % turns]->DecRef();
        if (frame > 0)
            for (std::size_t i = 0; i < kPerFrame; ++i) requests[(previous + i) % turns] = load(k[(previous + i) % turns]);
        content::ContentSystem::Update();
        const auto listed = AssetManager::CompleteCount();
        const auto queued = AssetManager::QueuedCount();
        const std::size_t before = allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        AssetManager::Update();
        state.PauseTiming();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        completions += listed;
        expiries += static_cast<std::size_t>(queued - AssetManager::QueuedCount());
        ++frame;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_update"] = static_cast<double>(allocated) / frames;
    state.counters["completions"] = static_cast<double>(completions) / frames;
    state.counters["expiries"] = static_cast<double>(expiries) / frames;
    AssetManager::Reset();
    content::ContentSystem::Shutdown();
}
BENCHMARK(BM_UpdateWithLiveRequests)
    ->Args({100, 100})
    ->Args({100000, 100000})
    ->Args({100000, 100})
    ->Unit(benchmark::kMicrosecond);

constexpr std::size_t kKeys = 1000;

// ns per lookup of the same keys in a plain map, to compare with.
double mapLookupNs(const std::vector<std::string>& k) {
    std::unordered_map<std::string, int> map;
    for (std::size_t i = 0; i < k.size(); ++i) map.emplace(k[i], static_cast<int>(i));
    constexpr std::size_t rounds = 2000000;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < rounds; ++i) benchmark::DoNotOptimize(map.find(k[i % k.size()]));
    const auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    return elapsed.count() / rounds;
}

void reportAgainstMap(benchmark::State& state, const std::vector<std::string>& k, double seconds) {
    const double ns = seconds * 1e9 / static_cast<double>(state.iterations());
    const double map = mapLookupNs(k);
    state.counters["map_ns"] = map;
    state.counters["ratio_to_map"] = ns / map;
}

// The measured loop of both load benchmarks: a load of each key in turn, its reference given back.
void loadAndGiveBack(benchmark::State& state, const std::vector<std::string>& k) {
    std::size_t i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto request = AssetManager::LoadAsset<content::TextAsset>(k[i++ % k.size()]);
        request->DecRef();
    }
    reportAgainstMap(state, k, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    AssetManager::Reset();
    content::ContentSystem::Shutdown();
}

// A load of an address that is loaded (one more reference), with that reference given back.
void BM_ReuseLoad(benchmark::State& state) {
    startManager();
    auto k = keys(kKeys);
    std::vector<AssetRequestPtr> held;
    for (const auto& key : k) held.push_back(load(key));
    pump(2);
    loadAndGiveBack(state, k);
}
BENCHMARK(BM_ReuseLoad);

// A load that takes a request back out of the release queue, and its return to the queue.
void BM_RevivalFromQueue(benchmark::State& state) {
    startManager();
    auto k = keys(kKeys);
    std::vector<AssetRequestPtr> requests;
    for (const auto& key : k) requests.push_back(load(key));
    pump(2);
    for (auto& request : requests) {
        request->DelayReleaseTick = 1000000000;
        request->DecRef();  // to 0: queued
    }
    if (AssetManager::QueuedCount() != static_cast<std::int32_t>(kKeys)) state.SkipWithError("requests not queued");
    loadAndGiveBack(state, k);
}
BENCHMARK(BM_RevivalFromQueue);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"AssetManager::Update, 100,000 live requests (cold leavers) / 100",
                              "BM_UpdateWithLiveRequests/100000/100000", "BM_UpdateWithLiveRequests/100/100", 1.3},
                             {"AssetManager::Update, 100,000 live requests (hot leavers) / 100",
                              "BM_UpdateWithLiveRequests/100000/100", "BM_UpdateWithLiveRequests/100/100", 1.3}});
}
