#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/engine/object.h"
#include "runtime/skeleton/skeleton_data.h"

namespace skeleton {

// What an atlas file says, checked, before any texture is looked at.
struct AtlasDescription {
    struct Page {
        std::string TextureAddress;
    };
    struct Region {
        std::string Name;
        int Page = 0;
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    std::vector<Page> Pages;
    std::vector<Region> Regions;
};

// Reads an atlas file (format in docs/formats.md); raises SkeletonException naming the file and the item.
AtlasDescription ReadAtlasFile(std::span<const std::uint8_t> bytes, const std::string& file);

// Texture pages and the named regions on them.
class Atlas : public engine::Object {
public:
    // The shader of the pages' materials.
    static constexpr const char* PageShader = "Skeleton";

    Atlas() = default;
    // Checks every region against its page's texture size, then builds; one texture per page, and a
    // material of its own for each page.
    static engine::Ref<Atlas> Create(const AtlasDescription& description, const std::string& file,
                                     const std::vector<engine::Ref<engine::Texture2D>>& textures);

    const std::vector<std::shared_ptr<AtlasPage>>& Pages() const { return _pages; }
    const std::vector<std::shared_ptr<AtlasRegion>>& Regions() const { return _regions; }
    std::shared_ptr<AtlasRegion> FindRegion(const std::string& name) const;

protected:
    // The pages' materials go with the atlas; the textures are the content's.
    void destroyNow() override;

private:
    std::vector<std::shared_ptr<AtlasPage>> _pages;
    std::vector<std::shared_ptr<AtlasRegion>> _regions;
};

}  // namespace skeleton
