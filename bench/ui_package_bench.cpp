// Creating a 200-object component from a package item and disposing it (reported, no target): the
// time of one creation and one disposal, and the allocations of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/allocation_counter.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/component.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"

BENCH_COUNT_ALLOCATIONS

namespace {

using benchcount::allocations;
using nlohmann::json;

// Filled at the end of a benchmark run and printed by Reporter. The library may run the function
// several times while it settles on an iteration count; each run overwrites the same keys, so the
// last run's figures stay. The map sorts by name, which puts "create, allocations" ahead of
// "create, us".
std::map<std::string, double> counters;

// "Panel": an image, a graph, a text and 49 "Row" components of an image, a graph and a text each,
// with itself 200 objects.
json description() {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, any
    // other list an array. So each child here is an object, while the list of children and a size
    // such as {700, 28} are arrays.
    json children = {{{"kind", "image"}, {"name", "bg"}, {"item", "i0"}, {"width", 750}, {"height", 1500}},
                     {{"kind", "graph"}, {"name", "frame"}, {"width", 700}, {"height", 1400}, {"shape", "rect"}},
                     {{"kind", "text"}, {"name", "title"}, {"text", "Panel"}, {"fontSize", 30}}};
    // Each row counts as four objects, itself and its three children: 1 panel + 3 + 49 * 4 = 200.
    // Rows are 28 high and 30 apart, so the last starts at 1440 and ends at 1468, inside the
    // panel's 1500.
    for (int i = 0; i < 49; ++i)
        children.push_back({{"kind", "component"}, {"name", "row" + std::to_string(i)}, {"item", "c1"}, {"y", 30 * i}});
    return {{"name", "Bench"},
            {"id", "bn"},
            {"items",
             {{{"id", "a0"}, {"name", "atlas0"}, {"type", 2}, {"file", "atlas0.png"}},
              {{"id", "i0"}, {"name", "pic"}, {"type", 0}, {"atlas", "a0"}, {"region", {{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}}},
              {{"id", "c1"},
               {"name", "Row"},
               {"type", 1},
               {"size", {700, 28}},
               {"children",
                {{{"kind", "image"}, {"name", "icon"}, {"item", "i0"}, {"width", 28}, {"height", 28}},
                 {{"kind", "graph"}, {"name", "back"}, {"width", 700}, {"height", 28}, {"shape", "rect"}},
                 {{"kind", "text"}, {"name", "label"}, {"x", 40}, {"text", "row"}}}}},
              {{"id", "c0"}, {"name", "Panel"}, {"type", 1}, {"size", {750, 1500}}, {"children", children}}}}};
}

// Registers the description as a package held in memory, then builds and disposes one "Panel" per
// iteration, keeping its own sums of time and allocations so that the two halves are reported
// apart.
void BM_CreateAndDispose200(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Player::Reset();
    engine::Screen::SetSize(750, 1500);
    ui::Root::Reset();
    ui::Stage::Reset();
    ui::Package::RemoveAllPackages();
    auto atlas = engine::Object::Make<engine::Texture2D>(32, 32);
    // A named string, because the span handed to AddPackage only views these bytes; it lives until
    // after the packages are removed below.
    const std::string text = description().dump();
    ui::Package::AddPackage(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "",
                            [&](const std::string&, const std::string&, std::type_index, ui::DestroyMethod& destroy) {
                                // Every asset the package asks for is answered with the one
                                // texture made above, so no file is read. The texture stays owned
                                // by this function, hence no destroy method. The lambda refers to
                                // a local, so the package must be gone before the function
                                // returns.
                                destroy = ui::DestroyMethod::None;
                                return engine::Ref<engine::Object>(atlas);
                            });
    using Clock = std::chrono::steady_clock;
    Clock::duration create{}, dispose{};
    long createAllocs = 0, disposeAllocs = 0;
    int objects = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        // The samples at t1 and a1 both end the creation and begin the disposal, so whatever runs
        // between them and t2 or a2 is counted as disposal.
        long a0 = allocations.load();
        auto t0 = Clock::now();
        auto panel = ui::ObjectFactory::CreateObject("Bench", "Panel");
        auto t1 = Clock::now();
        long a1 = allocations.load();
        objects = ui::ObjectFactory::CreatedObjects();
        panel->Dispose();
        // Dropping the last local reference belongs inside the measured stretch, so that what it
        // frees counts as disposal.
        panel.reset();
        auto t2 = Clock::now();
        long a2 = allocations.load();
        create += t1 - t0;
        dispose += t2 - t1;
        createAllocs += a1 - a0;
        disposeAllocs += a2 - a1;
        ++n;
        // The display objects' scene objects go at the end of a frame, as in the game.
        state.PauseTiming();
        // Runs after t2 and a2 and before the next a0 and t0, so the frame enters neither the sums
        // kept here nor, with the timer paused, the library's own time.
        engine::Player::Step(1.0f / 60);
        state.ResumeTiming();
    }
    // The sums are divided as doubles, so fractions survive: 3,000 ns over 2 iterations is
    // reported as 1.5 us.
    const double count = static_cast<double>(n);
    counters["objects built per creation"] = objects;
    counters["create, us"] = std::chrono::duration<double, std::micro>(create).count() / count;
    counters["dispose, us"] = std::chrono::duration<double, std::micro>(dispose).count() / count;
    counters["create, allocations"] = static_cast<double>(createAllocs) / count;
    counters["dispose, allocations"] = static_cast<double>(disposeAllocs) / count;
    // The packages go first, while the text and the texture they were given are still alive.
    ui::Package::RemoveAllPackages();
    ui::Stage::Reset();
    ui::Root::Reset();
    engine::Player::Reset();
}
BENCHMARK(BM_CreateAndDispose200);

class Reporter : public benchmark::ConsoleReporter {
public:
    // Called by the library once the runs are over, so the counters are complete and follow the
    // usual table.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& [name, value] : counters) std::printf("%s: %.1f\n", name.c_str(), value);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
