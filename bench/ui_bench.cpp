// The UI toolkit's hot paths: an idle frame with many objects on the stage (nothing that did not change
// is walked), the hit test of one touch among many objects, and the fill of a polygon of many points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/component.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/render/mesh/mesh_shapes.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text_field.h"

namespace {

// `count` objects on the stage: panels of ten, each with graphs, images and a text.
std::shared_ptr<ui::Root> buildStage(int count) {
    engine::Log::SetEcho(false);
    engine::Player::Reset();
    engine::Screen::SetSize(900, 1600);
    ui::Root::Reset();
    ui::Stage::Reset();
    ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
    auto root = ui::Root::Instance();
    for (int made = 0; made < count;) {
        auto panel = std::make_shared<ui::Component>();
        panel->SetXY(static_cast<float>(made % 500), static_cast<float>(made % 900));
        panel->SetSize(100, 100);
        root->AddChild(panel);
        ++made;
        for (int i = 0; i < 9 && made < count; ++i, ++made) {
            std::shared_ptr<ui::Object> o;
            if (i % 3 == 0) o = std::make_shared<ui::Image>();
            else if (i % 3 == 1) std::static_pointer_cast<ui::Graph>(o = std::make_shared<ui::Graph>())->DrawRect(10, 10, 1, {}, {});
            else std::static_pointer_cast<ui::TextField>(o = std::make_shared<ui::TextField>())->SetText("x");
            o->SetXY(static_cast<float>(i * 10), 5);
            o->SetSize(10, 10);
            panel->AddChild(o);
        }
    }
    engine::Player::Step(1.0f / 60);  // the paint order of the new tree
    return root;
}

void BM_IdleFrame(benchmark::State& state) {
    auto root = buildStage(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Player::Step(1.0f / 60);
    state.counters["paint order passes"] = ui::Stage::Instance().PaintOrderPasses();
    root.reset();
    ui::Root::Reset();
    ui::Stage::Reset();
    engine::Player::Reset();
}
BENCHMARK(BM_IdleFrame)->Arg(100)->Arg(10000);

// The touch lands on the first panel only, under every other object in paint order: the search
// visits everything.
constexpr engine::Vector2 HitPoint{1, 1};

void BM_HitTest(benchmark::State& state) {
    auto root = buildStage(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::Stage::Instance().HitTest(HitPoint));
    root.reset();
    ui::Root::Reset();
    ui::Stage::Reset();
    engine::Player::Reset();
}
BENCHMARK(BM_HitTest)->Arg(10000);

// The baseline: every object asked in turn whether the stage point lies in it.
void BM_LinearScan(benchmark::State& state) {
    auto root = buildStage(static_cast<int>(state.range(0)));
    std::vector<ui::Object*> all;
    for (auto& panel : root->Children()) {
        all.push_back(panel.get());
        for (auto& c : std::static_pointer_cast<ui::Component>(panel)->Children()) all.push_back(c.get());
    }
    for (auto _ : state) {
        ui::Object* found = nullptr;
        for (auto it = all.rbegin(); it != all.rend() && !found; ++it)
            if ((*it)->HitTestLocal((*it)->GlobalToLocal(HitPoint))) found = *it;
        benchmark::DoNotOptimize(found);
    }
    root.reset();
    ui::Root::Reset();
    ui::Stage::Reset();
    engine::Player::Reset();
}
BENCHMARK(BM_LinearScan)->Arg(10000);

// A spiral band, out along one arm and back along a wider one: most of its vertices are no ears, the
// hardest simple polygon for filling by ears.
std::vector<engine::Vector2> spiral(int points) {
    std::vector<engine::Vector2> out;
    const int arm = points / 2;
    for (int i = 0; i < arm; ++i) {
        const float a = 0.05f * static_cast<float>(i), r = 10 + 0.5f * static_cast<float>(i);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int i = arm - 1; i >= 0; --i) {
        const float a = 0.05f * static_cast<float>(i), r = 15 + 0.5f * static_cast<float>(i);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

void BM_FillSpiral(benchmark::State& state) {
    const auto points = spiral(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::mesh_shapes::Triangulate(points));
}
BENCHMARK(BM_FillSpiral)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"UI idle frame, 10,000 objects / 100", "BM_IdleFrame/10000", "BM_IdleFrame/100", 1.2},
                             {"UI hit test of one touch among 10,000 objects / a linear scan of them",
                              "BM_HitTest/10000", "BM_LinearScan/10000", 1.0},
                             // Filling by ears costs the square of the points: four times the points, at
                             // most twenty times the time.
                             {"UI polygon fill, a spiral of 4096 points / 1024", "BM_FillSpiral/4096", "BM_FillSpiral/1024", 20}});
}
