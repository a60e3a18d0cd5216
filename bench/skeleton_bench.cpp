// Updating 100 skeletons of 30 bones, each playing one looping animation that keys every bone's
// rotation, position and scale: the animation state's update, pose and world transforms against a
// hand-written loop doing the same interpolation and affine math (target: at most 2x), and the
// allocations of a steady update (target: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton.h"

// Compares a frame of the skeleton library with a flat-array loop over the same data, and counts
// what a settled update allocates. makeData builds the bones and the animation, makePlayers gives
// each skeleton its own state at a staggered time, and updateAll advances, poses and transforms
// them all. The allocation benchmark leaves its figure in a map at file scope, which the reporter
// prints after the runs together with the time ratio.
BENCH_COUNT_ALLOCATIONS

namespace {

using benchcount::allocations;

constexpr int kSkeletons = 100;
constexpr int kBones = 30;
// Keys are half a second apart, so five of them run from 0 to 2 and the last falls on the
// animation's end.
constexpr int kKeys = 5;
constexpr float kFrame = 1.0f / 60;
// Filled while a benchmark runs and read in Finalize. The value is assigned and not added, so when
// the library calls the function again the last call stands.
std::map<std::string, double> counters;

// Bones in a tree (each the child of the one half its index), one 2-second animation keying all three
// properties of every bone at five times.
std::shared_ptr<skeleton::SkeletonData> makeData() {
    auto data = std::make_shared<skeleton::SkeletonData>();
    data->Name = "bench";
    for (int i = 0; i < kBones; ++i) {
        skeleton::BoneData bone;
        bone.Name = "b" + std::to_string(i);
        // Bones 2 and 3 hang from bone 1, and bone 29 from bone 14. A parent's index is below its
        // child's, which lets one forward pass compute world transforms.
        bone.Parent = i == 0 ? -1 : i / 2;
        bone.X = 3.0f + static_cast<float>(i % 4);
        bone.Y = 1.0f;
        bone.Rotation = static_cast<float>(i * 7);
        data->Bones.push_back(bone);
    }
    auto animation = std::make_shared<skeleton::Animation>();
    animation->Name = "run";
    animation->Duration = 2;
    for (int i = 0; i < kBones; ++i) {
        for (auto what : {skeleton::BoneTimeline::Property::Rotate, skeleton::BoneTimeline::Property::Translate,
                          skeleton::BoneTimeline::Property::Scale}) {
            skeleton::BoneTimeline timeline;
            timeline.What = what;
            timeline.Bone = i;
            // Values are stored flat, one per key for rotation and two for the others, so key k
            // starts at k * width. The hand-written loop reads them by the same rule.
            const int width = what == skeleton::BoneTimeline::Property::Rotate ? 1 : 2;
            for (int k = 0; k < kKeys; ++k) {
                timeline.Times.push_back(0.5f * static_cast<float>(k));
                // Scale alternates between 1 and 1.1. The other values are scattered over 0 to 16
                // so that neighbouring keys differ: for bone 3, the first component is 3 at key 0
                // and 16 at key 1.
                for (int w = 0; w < width; ++w)
                    timeline.Values.push_back(what == skeleton::BoneTimeline::Property::Scale ? 1 + 0.1f * static_cast<float>(k % 2)
                                                                                          : static_cast<float>((k * 13 + w * 5 + i) % 17));
                // The hand-written loop never reads this flag and interpolates between keys, so a
                // stepped key would make the two sides do different work.
                timeline.Stepped.push_back(0);
            }
            animation->Bones.push_back(std::move(timeline));
        }
    }
    data->Animations.push_back(animation);
    return data;
}

// The objects sit behind pointers, so they keep their addresses while the vector of players grows.
struct Player {
    std::unique_ptr<skeleton::Skeleton> skeleton;
    std::unique_ptr<skeleton::AnimationState> state;
};

std::vector<Player> makePlayers(const std::shared_ptr<skeleton::SkeletonData>& data) {
    std::vector<Player> players;
    for (int i = 0; i < kSkeletons; ++i) {
        Player p{std::make_unique<skeleton::Skeleton>(data), std::make_unique<skeleton::AnimationState>(data)};
        // Spreads the starting times from 0 to 1.287 seconds, so the skeletons do not all sit
        // between the same two keys in a frame.
        p.state->SetAnimation(0, "run", true)->TrackTime = 0.013f * static_cast<float>(i);
        p.state->Update(0);
        players.push_back(std::move(p));
    }
    return players;
}

// The order matters: Apply poses the skeleton at the time Update has set, and the world transforms
// are computed from that pose. Swapping steps would work from the previous frame's values.
void updateAll(std::vector<Player>& players) {
    for (auto& p : players) {
        p.state->Update(kFrame);
        p.state->Apply(*p.skeleton);
        p.skeleton->UpdateWorldTransform();
    }
}

void BM_SkeletonUpdate(benchmark::State& state) {
    auto data = makeData();
    auto players = makePlayers(data);
    // Ten untimed frames first, so that first-use work is not measured.
    for (int i = 0; i < 10; ++i) updateAll(players);
    for (auto _ : state) {
        updateAll(players);
        // Reading a result of the last step keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(players.front().skeleton->Bones().back().WorldX);
    }
    state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_SkeletonUpdate);

// The same work with plain arrays: the loop's time, the key search, the interpolation, the setup values
// and the parent-first affine products.
void BM_HandWrittenLoop(benchmark::State& state) {
    auto data = makeData();
    const auto& animation = *data->Animations[0];
    // The first arrays hold the local pose, the second row the world matrix (a b over c d) and
    // world position. Their size is fixed, so the timed loop allocates nothing.
    struct Pose {
        float time;
        float x[kBones], y[kBones], r[kBones], sx[kBones], sy[kBones];
        float a[kBones], b[kBones], c[kBones], d[kBones], wx[kBones], wy[kBones];
    };
    std::vector<Pose> poses(kSkeletons);
    // The same starting times as in makePlayers, so both benchmarks search and interpolate at like
    // points.
    for (int i = 0; i < kSkeletons; ++i) poses[static_cast<std::size_t>(i)].time = 0.013f * static_cast<float>(i);
    for (auto _ : state) {
        for (auto& pose : poses) {
            pose.time += kFrame;
            // The stored time keeps growing and is only folded for the lookup: 2.1 seconds reads
            // the animation at 0.1.
            const float t = std::fmod(pose.time, animation.Duration);
            // Starts again from the setup pose each frame, because the timelines below add to or
            // multiply these values; without it they would pile up from frame to frame.
            for (int i = 0; i < kBones; ++i) {
                const auto& bone = data->Bones[static_cast<std::size_t>(i)];
                pose.x[i] = bone.X, pose.y[i] = bone.Y, pose.r[i] = bone.Rotation, pose.sx[i] = bone.ScaleX, pose.sy[i] = bone.ScaleY;
            }
            for (const auto& timeline : animation.Bones) {
                const int width = timeline.What == skeleton::BoneTimeline::Property::Rotate ? 1 : 2;
                // upper_bound finds the first key later than t, and one before it is the key in
                // force: at t = 0.7 the first later key is 2 (1.0 s), so key is 1. It cannot
                // become -1, since the first key is at 0 and t is not negative.
                const int key = static_cast<int>(std::upper_bound(timeline.Times.begin(), timeline.Times.end(), t) -
                                                 timeline.Times.begin()) - 1;
                float v[2];
                const float* values = timeline.Values.data();
                // On the last key there is no next one to blend towards, so its value is held; the
                // other branch would read past the end.
                if (key >= kKeys - 1) {
                    for (int w = 0; w < width; ++w) v[w] = values[key * width + w];
                } else {
                    const float t0 = timeline.Times[static_cast<std::size_t>(key)], t1 = timeline.Times[static_cast<std::size_t>(key) + 1];
                    // The fraction of the way to the next key: at t = 0.7, between 0.5 and 1.0, it
                    // is 0.2 / 0.5 = 0.4.
                    const float f = (t - t0) / (t1 - t0);
                    for (int w = 0; w < width; ++w)
                        v[w] = values[key * width + w] + (values[(key + 1) * width + w] - values[key * width + w]) * f;
                }
                const int b = timeline.Bone;
                // Rotation and position are offsets from the setup pose, while scale is a factor
                // on it, so a key of 1 leaves the scale as it was.
                switch (timeline.What) {
                case skeleton::BoneTimeline::Property::Rotate: pose.r[b] += v[0]; break;
                case skeleton::BoneTimeline::Property::Translate: pose.x[b] += v[0], pose.y[b] += v[1]; break;
                case skeleton::BoneTimeline::Property::Scale: pose.sx[b] *= v[0], pose.sy[b] *= v[1]; break;
                }
            }
            // Relies on parents coming before their children: the parent's world values must
            // already be this frame's.
            for (int i = 0; i < kBones; ++i) {
                const float rad = pose.r[i] * 3.14159265358979f / 180;
                const float cs = std::cos(rad), sn = std::sin(rad);
                // Rotation and scale in one matrix: at 90 degrees with scales 2 and 1 it is about
                // (0, -1) over (2, 0).
                const float la = cs * pose.sx[i], lb = -sn * pose.sy[i], lc = sn * pose.sx[i], ld = cs * pose.sy[i];
                const int p = data->Bones[static_cast<std::size_t>(i)].Parent;
                // A root has no parent to multiply by, so its local values are its world values.
                if (p < 0) {
                    pose.a[i] = la, pose.b[i] = lb, pose.c[i] = lc, pose.d[i] = ld, pose.wx[i] = pose.x[i], pose.wy[i] = pose.y[i];
                    continue;
                }
                pose.a[i] = pose.a[p] * la + pose.b[p] * lc;
                pose.b[i] = pose.a[p] * lb + pose.b[p] * ld;
                pose.c[i] = pose.c[p] * la + pose.d[p] * lc;
                pose.d[i] = pose.c[p] * lb + pose.d[p] * ld;
                // The parent's matrix turns the local offset before its position is added: with a
                // parent at (10, 0) turned 90 degrees, a child at (3, 1) lands at (10 - 1, 0 + 3)
                // = (9, 3).
                pose.wx[i] = pose.a[p] * pose.x[i] + pose.b[p] * pose.y[i] + pose.wx[p];
                pose.wy[i] = pose.c[p] * pose.x[i] + pose.d[p] * pose.y[i] + pose.wy[p];
            }
        }
        benchmark::DoNotOptimize(poses.back().wx[kBones - 1]);
    }
    state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_HandWrittenLoop);

// Steady frames, loops completing on the way: nothing allocated.
void BM_SteadyUpdateAllocations(benchmark::State& state) {
    auto data = makeData();
    auto players = makePlayers(data);
    // With a listener attached, the completion event has someone to call, so its delivery is part
    // of what is counted.
    for (auto& p : players) p.state->Complete.Add([](skeleton::TrackEntry*) {});
    // 200 frames are about 3.3 seconds, longer than the 2-second animation, so even the skeleton
    // that started at 0 has passed its end.
    for (int i = 0; i < 200; ++i) updateAll(players);  // every loop has completed once: queues are grown
    const long before = allocations.load();
    for (auto _ : state) updateAll(players);
    counters["steady update allocations per frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyUpdateAllocations);

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keeps one time per name, so a later run with the same name replaces the earlier one.
        for (const auto& run : runs) _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A filter on the command line may leave either benchmark out, and the ratio needs both.
        if (_times.count("BM_SkeletonUpdate") && _times.count("BM_HandWrittenLoop")) {
            double t = _times["BM_SkeletonUpdate"], h = _times["BM_HandWrittenLoop"];
            // The times are in nanoseconds, the default unit these benchmarks keep, so 150,000
            // prints as 150.0 us; against 100,000 the ratio is 1.50.
            std::printf("\n100 skeletons of 30 bones: %.1f us a frame, hand-written %.1f us, ratio %.2f (target: at most 2.00)\n",
                        t / 1e3, h / 1e3, t / h);
        }
        for (const auto& [name, value] : counters) std::printf("%s: %.2f (target: 0)\n", name.c_str(), value);
    }

private:
    std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    // The reporter's Finalize is called within this call, after the benchmarks, when the
    // allocation figure is already in the map.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
