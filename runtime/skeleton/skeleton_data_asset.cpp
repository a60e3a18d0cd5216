/*
 * Turns asset files into ready objects: an atlas from its description and page textures, and a
 * skeleton data asset from a JSON description naming a skeleton file, an atlas and a scale.
 * RegisterSkeletonKinds hands both decoders to the asset system. The skeleton decoder needs its
 * atlas before it reads the skeleton file, because regions are looked up by name during that read.
 * A dependency that can't be resolved ends the decode with an exception.
 */
#include "runtime/skeleton/skeleton_data_asset.h"

#include <cmath>
#include <cstring>

#include "runtime/content/asset_kinds.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/file_reader.h"
#include "runtime/skeleton/skeleton_reader.h"

namespace skeleton {

static_assert(std::char_traits<char>::length(SkeletonDataAsset::Suffix) == SkeletonDataAsset::SuffixLength);

SkeletonDataDescription ReadSkeletonDataFile(std::span<const std::uint8_t> bytes, const std::string& file) {
    FileReader reader(file);
    json::Value root = reader.Parse(bytes);
    SkeletonDataDescription out;
    out.SkeletonAddress = reader.AssetAddress(root, "skeleton", "the skeleton data");
    out.AtlasAddress = reader.AssetAddress(root, "atlas", "the skeleton data");
    out.Scale = reader.Number(root, "scale", "the skeleton data", out.Scale);
    // Written as a negation so that NaN is refused along with zero and negative numbers.
    if (!(out.Scale > 0)) reader.Fail("the skeleton data", "\"scale\" is not a positive number");
    return out;
}

namespace {

template <class T>
engine::Ref<T> resolve(const content::DecodeContext& context, const std::string& address, const char* what) {
    // A context without a resolver gives an empty reference and so ends in the same exception as a
    // failed load.
    auto found = context.Resolve ? context.Resolve(address, typeid(T)).template As<T>() : engine::Ref<T>();
    if (!found)
        throw SkeletonException(context.Address + ": the " + std::string(what) + " " + Quoted(address) +
                                " could not be loaded");
    return found;
}

engine::Ref<engine::Object> decodeAtlas(const content::DecodeContext& context) {
    auto description = ReadAtlasFile(context.Bytes, context.Address);
    std::vector<engine::Ref<engine::Texture2D>> textures;
    // Textures are gathered in page order, so textures[i] belongs to Pages[i].
    for (const auto& page : description.Pages)
        textures.push_back(resolve<engine::Texture2D>(context, page.TextureAddress, "atlas texture"));
    auto atlas = Atlas::Create(description, context.Address, textures);
    atlas->SetName(context.Name);
    return atlas;
}

engine::Ref<engine::Object> decodeSkeletonData(const content::DecodeContext& context) {
    auto description = ReadSkeletonDataFile(context.Bytes, context.Address);
    auto atlas = resolve<Atlas>(context, description.AtlasAddress, "atlas");
    auto file = resolve<content::TextAsset>(context, description.SkeletonAddress, "skeleton file");
    // The lambda borrows this raw pointer; the local atlas reference keeps it valid during the
    // read and is moved into the asset only afterwards.
    const Atlas* regions = atlas.Get();
    auto data = ReadSkeletonFile(file->Bytes(), description.SkeletonAddress,
                                 [regions](const std::string& name) { return regions->FindRegion(name); },
                                 description.Scale);
    std::string name = context.Name;
    // The asset is named after the shared prefix ("hero" for "hero.skeleton-data.json").
    const std::string suffixName = std::string(SkeletonDataAsset::Suffix).substr(0, SkeletonDataAsset::SuffixLength - 5);
    // The suffix is compared without its last five characters, the length of ".json", so
    // "hero.skeleton-data" becomes "hero". The strict size test leaves a name that is nothing but
    // the suffix unchanged instead of emptying it.
    if (name.size() > suffixName.size() && name.compare(name.size() - suffixName.size(), suffixName.size(), suffixName) == 0)
        name.resize(name.size() - suffixName.size());
    // Copied before name is moved away below; the skeleton's error messages quote it.
    data->Name = name;
    return SkeletonDataAsset::Create(std::move(name), std::move(data), std::move(atlas));
}

}  // namespace

void RegisterSkeletonKinds() {
    content::AssetKinds::Register<Atlas>("SkeletonAtlas", std::nullopt, decodeAtlas);
    content::AssetKinds::Register<SkeletonDataAsset>("SkeletonDataAsset", std::nullopt, decodeSkeletonData);
}

}  // namespace skeleton
