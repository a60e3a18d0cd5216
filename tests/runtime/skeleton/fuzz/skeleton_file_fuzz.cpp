// A skeleton file read from arbitrary bytes: it is either refused with SkeletonException or read into
// data that builds a skeleton and plays every animation on two tracks without fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton.h"
#include "runtime/skeleton/skeleton_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto region = std::make_shared<skeleton::AtlasRegion>();
    region->Name = "any";
    region->Width = region->Height = 8;
    // Every region name but "missing" is in the atlas.
    const skeleton::RegionLookup regions = [&](const std::string& name) {
        return name == "missing" ? nullptr : region;
    };
    std::shared_ptr<skeleton::SkeletonData> read;
    try {
        read = skeleton::ReadSkeletonFile(std::span<const std::uint8_t>(data, size), "fuzz.skeleton.json", regions, 0.5f);
    } catch (const skeleton::SkeletonException&) {
        return 0;
    }
    skeleton::Skeleton pose(read);
    skeleton::AnimationState state(read);
    int raised = 0;
    state.Complete.Add([&](skeleton::TrackEntry*) { ++raised; });
    state.EventRaised.Add([&](skeleton::TrackEntry*, const skeleton::Event&) { ++raised; });
    for (const auto& animation : read->Animations) {
        state.SetAnimation(0, animation->Name, true);
        state.AddAnimation(1, animation->Name, false, -0.5f);
        for (float step : {0.0f, 0.1f, 0.7f, 3.0f}) {
            state.Update(step);
            state.Apply(pose);
            pose.UpdateWorldTransform();
        }
    }
    for (auto& slot : pose.Slots()) pose.SetAttachment(slot.Name(), "");
    pose.SetToSetupPose();
    state.ClearTracks();
    state.Update(0);
    return raised >= 0 ? 0 : 1;
}
