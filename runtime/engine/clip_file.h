#pragma once

// The file of an animation clip, a content asset:
//   { "wrap": "Once" | "Loop" | "ClampForever",                       (default "Once")
//     "curves": [ { "path": descendant path ("" for the object itself),
//                   "channel": "LocalPositionX" ... "LocalEulerZ" ... "LocalScaleZ",
//                   "keys": [ [time, value], ... ] } ],
//     "events": [ { "time": seconds, "operation": name of a component operation } ] }

#include <cstdint>
#include <span>
#include <string>

#include "runtime/engine/legacy_animation.h"

namespace engine {

class ClipFile {
public:
    // Checks the whole file, then builds the clip named `name`; AuthoredDataException naming the
    // file and the item otherwise.
    static Ref<AnimationClip> Read(std::span<const std::uint8_t> bytes, const std::string& file, const std::string& name);

    static constexpr std::size_t MaxCurves = 4096;
    static constexpr std::size_t MaxKeys = 65536;  // per curve
    static constexpr std::size_t MaxEvents = 4096;
};

}  // namespace engine
