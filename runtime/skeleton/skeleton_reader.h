#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "runtime/skeleton/skeleton_data.h"

namespace skeleton {

// Finds an atlas region by name; null when the atlas has none.
using RegionLookup = std::function<std::shared_ptr<AtlasRegion>(const std::string& name)>;

// Reads a skeleton file (format in docs/formats.md) with lengths multiplied by `scale`. The whole file is
// checked before anything is built; a SkeletonException names the file and the item at fault.
std::shared_ptr<SkeletonData> ReadSkeletonFile(std::span<const std::uint8_t> bytes, const std::string& file,
                                               const RegionLookup& regions, float scale = 1);

}  // namespace skeleton
