#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/engine/audio_clip.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/destroy_method.h"
#include "runtime/ui/texture.h"

namespace ui {

class BitmapFont;
class Package;
struct MovieClipData;

// The type code of a package item, as the description file writes it.
enum class PackageItemType : std::int32_t {
    Image = 0,      // a region of an atlas texture
    Component = 1,  // a display list with controllers and transitions
    Atlas = 2,      // an atlas texture file
    Sound = 3,      // an audio clip file
    Misc = 4,       // any other file of the package (bytes)
    MovieClip = 5,  // frames on an atlas, played in turn
    Font = 7,       // a bitmap font: glyphs as regions of an atlas
    Skeleton = 9,   // skeleton data shown by 3D loaders
};

// Whether a type code names an item type.
bool IsPackageItemType(std::int64_t code);
// "image", "component", ...
const char* PackageItemTypeName(PackageItemType type);

// One entry of a package: what the description says of it, and the asset it brought once loaded.
class PackageItem {
public:
    PackageItem() = default;
    explicit PackageItem(PackageItemType type) : Type(type) {}

    PackageItemType Type = PackageItemType::Misc;
    std::string Id;
    std::string Name;
    // File of atlas, sound, misc and skeleton items, with its extension ("atlas0.png").
    std::string File;
    // Design size (components, images: the region's size unless the description gives one).
    float Width = 0;
    float Height = 0;
    // Component items: "" for a plain component, else the kind it builds ("button", "progressBar").
    std::string Extension;
    // The item's checked description; component items keep their display list, controllers and
    // transitions here for the kinds to read.
    nlohmann::json Desc;
    // Null for an item made outside a package (a 3D loader's skeleton placeholder).
    std::weak_ptr<Package> Owner;

    // Image, movie clip and font items: their atlas item; image items: their region on it, in pixels
    // from the top left.
    std::shared_ptr<PackageItem> Atlas;
    engine::IntRect Region;
    // Movie clip items: their frames and timing.
    std::shared_ptr<MovieClipData> Clip;
    // Skeleton items: the anchor of the shown skeleton within the item's size.
    float AnchorX = 0;
    float AnchorY = 0;

    // Filled by Package::GetItemAsset. A missing resource leaves them null; the item then shows
    // nothing, and says so in the log once.
    bool Loaded = false;
    bool MissingLogged = false;
    engine::Ref<engine::Texture2D> Texture;           // atlas and image items
    // Image items: their region as a sprite of the atlas, and the texture object images show.
    engine::Ref<engine::Sprite> Sprite;
    std::shared_ptr<ui::Texture> UiTexture;
    engine::Ref<engine::AudioClip> Audio;             // sound items
    engine::Ref<skeleton::SkeletonDataAsset> Skeleton;  // skeleton items
    std::shared_ptr<BitmapFont> Font;                  // font items, made on first use
    engine::Ref<engine::Object> Resource;             // whatever the look-up returned
    DestroyMethod ResourceDestroyMethod = DestroyMethod::None;

    std::shared_ptr<Package> GetPackage() const { return Owner.lock(); }
    // "ui://<package name>/<item name>"; empty for an item of no package.
    std::string URL() const;
    // The file name without its extension, and the extension with its dot.
    std::string_view FileName() const;
    std::string_view FileExtension() const;
};

}  // namespace ui
