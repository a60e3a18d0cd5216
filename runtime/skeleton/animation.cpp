/*
 * Poses a skeleton from an animation's keyed timelines at one moment. Animation::Apply walks the
 * bone, attachment and colour timelines in turn; sample locates a key through keyAt and blends it
 * with its successor, while attachments use keyAt directly because a name cannot be blended.
 * Results go straight into the skeleton's bones and slots, so a later call overwrites what an
 * earlier one keyed.
 */
#include "runtime/skeleton/skeleton_data.h"

#include <algorithm>

#include "runtime/skeleton/skeleton.h"

namespace skeleton {
namespace {

// Index of the last key at or before `time`; -1 before the first key.
int keyAt(const std::vector<float>& times, float time) {
    // upper_bound finds the first key after `time`, and the one before it is wanted: with times 0,
    // 1, 2 a time of 1 gives index 1 and 0.5 gives 0. Times must ascend.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

// Interpolated values (`width` numbers per key) at `time`.
void sample(const std::vector<float>& times, const float* values, const std::vector<std::uint8_t>& stepped, int width,
            float time, float* out) {
    const int last = static_cast<int>(times.size()) - 1;
    int key = keyAt(times, time);
    if (key < 0) key = 0;
    // The last key has no successor to blend with, and a stepped key holds its value until the
    // next one.
    if (key >= last || stepped[static_cast<std::size_t>(key)]) {
        for (int i = 0; i < width; ++i) out[i] = values[key * width + i];
        return;
    }
    const float t0 = times[static_cast<std::size_t>(key)], t1 = times[static_cast<std::size_t>(key) + 1];
    // Keys at 1 and 3 sampled at 1.5 give 0.25; keys sharing a time would divide by zero.
    const float f = t1 > t0 ? (time - t0) / (t1 - t0) : 0;
    for (int i = 0; i < width; ++i) {
        const float a = values[key * width + i], b = values[(key + 1) * width + i];
        out[i] = a + (b - a) * f;
    }
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bones = skeleton.Bones();
    for (const auto& timeline : Bones) {
        Bone& bone = bones[static_cast<std::size_t>(timeline.Bone)];
        const BoneData& setup = *bone.Data;
        float v[2];
        switch (timeline.What) {
        case BoneTimeline::Property::Rotate:
            sample(timeline.Times, timeline.Values.data(), timeline.Stepped, 1, time, v);
            // Keys are relative to the setup pose: rotation and translation add to it, scale
            // multiplies it.
            bone.Rotation = setup.Rotation + v[0];
            break;
        case BoneTimeline::Property::Translate:
            sample(timeline.Times, timeline.Values.data(), timeline.Stepped, 2, time, v);
            bone.X = setup.X + v[0];
            bone.Y = setup.Y + v[1];
            break;
        case BoneTimeline::Property::Scale:
            sample(timeline.Times, timeline.Values.data(), timeline.Stepped, 2, time, v);
            bone.ScaleX = setup.ScaleX * v[0];
            bone.ScaleY = setup.ScaleY * v[1];
            break;
        }
    }
    auto& slots = skeleton.Slots();
    for (const auto& timeline : Attachments) {
        const int key = keyAt(timeline.Times, time);
        if (key < 0) continue;  // before the first key the slot keeps what it shows
        Slot& slot = slots[static_cast<std::size_t>(timeline.Slot)];
        const auto& name = timeline.Names[static_cast<std::size_t>(key)];
        if (name.empty()) {
            slot.SetAttachment(nullptr);
        } else if (!slot.GetAttachment() || slot.GetAttachment()->Name() != name) {
            slot.SetAttachment(skeleton.GetAttachment(timeline.Slot, name));
        }
    }
    for (const auto& timeline : Colors) {
        float c[4];
        // Colours are read as a flat float array, so they must be stored as four adjacent floats,
        // r first.
        sample(timeline.Times, &timeline.Colors.data()->r, timeline.Stepped, 4, time, c);
        slots[static_cast<std::size_t>(timeline.Slot)].Color = {c[0], c[1], c[2], c[3]};
    }
}

}  // namespace skeleton
