/*
 * Turns an atlas file into texture pages and named regions in two stages. ReadAtlasFile checks
 * everything the JSON alone can prove and returns a plain description; Atlas::Create then takes
 * that description with one loaded texture per page, checks the regions against real texture sizes
 * and builds materials and texture coordinates. Textures are matched to pages by position, so the
 * caller must pass them in the description's page order.
 */
#include "runtime/skeleton/atlas.h"

#include <set>

#include "runtime/engine/material.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/file_reader.h"

namespace skeleton {
namespace {

// Both limits are tested before their loops, so an oversized list is refused before its entries
// are copied.
constexpr std::size_t MaxPages = 64;
constexpr std::size_t MaxRegions = 65536;

}  // namespace

AtlasDescription ReadAtlasFile(std::span<const std::uint8_t> bytes, const std::string& file) {
    FileReader reader(file);
    json::Value root = reader.Parse(bytes);
    AtlasDescription out;
    // A required member is never null here, because Fail throws when it is absent.
    const json::Value* pages = reader.Array(root, "pages", "the atlas", true);
    if (pages->Count() == 0) reader.Fail("the atlas", "\"pages\" is empty");
    reader.Limit(*pages, MaxPages, "the atlas's pages");
    // Pages are read before regions because each region's page index is checked against the
    // finished page list.
    for (std::size_t i = 0; i < pages->Count(); ++i) {
        const std::string item = "page " + std::to_string(i);
        const json::Value& page = (*pages)[i];
        if (!page.IsObject()) reader.Fail(item, "is not an object");
        out.Pages.push_back({reader.AssetAddress(page, "texture", item)});
    }
    const json::Value* regions = reader.Object(root, "regions", "the atlas", true);
    reader.Limit(*regions, MaxRegions, "the atlas's regions");
    std::set<std::string> names;
    for (std::size_t i = 0; i < regions->Count(); ++i) {
        AtlasDescription::Region region;
        region.Name = regions->Key(i);
        const std::string item = "region " + Quoted(region.Name);
        if (region.Name.empty()) reader.Fail("a region", "has an empty name");
        if (!names.insert(region.Name).second) reader.Fail(item, "is listed twice");
        const json::Value& r = (*regions)[i];
        if (!r.IsObject()) reader.Fail(item, "is not an object");
        // A region that names no page belongs to page 0, which exists since an empty page list was
        // refused above.
        region.Page = reader.Integer(r, "page", item, 0);
        if (region.Page < 0 || static_cast<std::size_t>(region.Page) >= out.Pages.size())
            reader.Fail(item, "names page " + std::to_string(region.Page) + ", which the atlas does not have");
        region.X = reader.Integer(r, "x", item, 0);
        region.Y = reader.Integer(r, "y", item, 0);
        // The fallback of -1 makes a missing size fail the positive check below, whereas a missing
        // position simply means 0.
        region.Width = reader.Integer(r, "width", item, -1);
        region.Height = reader.Integer(r, "height", item, -1);
        if (region.X < 0 || region.Y < 0) reader.Fail(item, "starts outside its page");
        if (region.Width <= 0 || region.Height <= 0) reader.Fail(item, "needs a positive \"width\" and \"height\"");
        out.Regions.push_back(std::move(region));
    }
    return out;
}

engine::Ref<Atlas> Atlas::Create(const AtlasDescription& description, const std::string& file,
                                 const std::vector<engine::Ref<engine::Texture2D>>& textures) {
    FileReader reader(file);
    // Must come first: the checks below index `textures` with page numbers that were only compared
    // with the description's page count.
    if (textures.size() != description.Pages.size())
        reader.Fail("the atlas", "has " + std::to_string(description.Pages.size()) + " pages but " +
                                     std::to_string(textures.size()) + " textures were given");
    for (std::size_t i = 0; i < textures.size(); ++i)
        if (!textures[i]) reader.Fail("page " + std::to_string(i), "has no texture");
    for (const auto& region : description.Regions) {
        const auto& texture = textures[static_cast<std::size_t>(region.Page)];
        // Added in 64 bits, since a file may give an x near the 32-bit maximum and the sum with
        // the width would overflow an int. A region may end exactly on the page's edge.
        if (static_cast<std::int64_t>(region.X) + region.Width > texture->Width() ||
            static_cast<std::int64_t>(region.Y) + region.Height > texture->Height())
            reader.Fail("region " + Quoted(region.Name), "reaches outside its page of " +
                                                             std::to_string(texture->Width()) + " x " +
                                                             std::to_string(texture->Height()) + " pixels");
    }
    // Nothing is created until every check has passed, so a refused description leaves no
    // materials behind.
    auto atlas = engine::Object::Make<Atlas>();
    for (std::size_t i = 0; i < textures.size(); ++i) {
        auto page = std::make_shared<AtlasPage>();
        page->Name = description.Pages[i].TextureAddress;
        page->Texture = textures[i];
        page->Width = textures[i]->Width();
        page->Height = textures[i]->Height();
        page->Material = engine::Material::Create(engine::Shader::Find(PageShader));
        page->Material->SetName(page->Name);
        page->Material->SetMainTexture(textures[i]);
        atlas->_pages.push_back(std::move(page));
    }
    for (const auto& r : description.Regions) {
        auto region = std::make_shared<AtlasRegion>();
        region->Name = r.Name;
        // Regions share the page objects, so they see the same texture and material as the atlas.
        region->Page = atlas->_pages[static_cast<std::size_t>(r.Page)];
        region->X = r.X, region->Y = r.Y, region->Width = r.Width, region->Height = r.Height;
        const float w = static_cast<float>(region->Page->Width), h = static_cast<float>(region->Page->Height);
        // Regions count from the image's top left; texture row 0 is the bottom.
        region->U = r.X / w;
        // On a 200 x 100 page, a region at x 50, y 10 sized 100 x 20 gets U 0.25, U2 0.75, V2 0.9
        // and V 0.7: V is its bottom edge and V2 its top.
        region->U2 = (r.X + r.Width) / w;
        region->V2 = 1 - r.Y / h;
        region->V = 1 - (r.Y + r.Height) / h;
        atlas->_regions.push_back(std::move(region));
    }
    return atlas;
}

void Atlas::destroyNow() {
    // A material may already have been destroyed elsewhere, so only living ones are destroyed; the
    // base class finishes last.
    for (const auto& page : _pages)
        if (page->Material.Alive()) engine::Object::DestroyImmediate(page->Material);
    engine::Object::destroyNow();
}

std::shared_ptr<AtlasRegion> Atlas::FindRegion(const std::string& name) const {
    // A linear search that gives null for an unknown name. Names from ReadAtlasFile are unique, so
    // the first match is the only one.
    for (const auto& region : _regions)
        if (region->Name == name) return region;
    return nullptr;
}

}  // namespace skeleton
