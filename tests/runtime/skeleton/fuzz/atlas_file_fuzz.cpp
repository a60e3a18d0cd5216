// An atlas file and a skeleton data file read from the same arbitrary bytes: each is refused with
// SkeletonException or read; a read atlas builds over small textures or is refused for regions
// outside them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/atlas.h"
#include "runtime/skeleton/skeleton_data_asset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        (void)skeleton::ReadSkeletonDataFile(bytes, "fuzz.skeleton-data.json");
    } catch (const skeleton::SkeletonException&) {
    }
    try {
        auto description = skeleton::ReadAtlasFile(bytes, "fuzz.atlas.json");
        std::vector<engine::Ref<engine::Texture2D>> textures;
        for (std::size_t i = 0; i < description.Pages.size(); ++i)
            textures.push_back(engine::Object::Make<engine::Texture2D>(64, 32));
        try {
            auto atlas = skeleton::Atlas::Create(description, "fuzz.atlas.json", textures);
            for (const auto& region : description.Regions)
                if (!atlas->FindRegion(region.Name)) return 1;
        } catch (const skeleton::SkeletonException&) {
        }
        engine::Object::DestroyAll();
    } catch (const skeleton::SkeletonException&) {
    }
    return 0;
}
