/*
 * Keeps the process's UI packages and turns their item descriptions into loadable assets.
 * AddPackage parses and checks a description, builds the items, links them to their atlases and
 * only then puts the package in the registry, which the look-ups by name, id and URL read. Assets
 * come later: GetItemAsset fills an item on demand, going through its atlas item for images, fonts
 * and movie clips and through the package's loader for files. Taking a package out sets _removed
 * before unloadAssets runs, so items that callers still hold cannot bring their files back.
 */
#include "runtime/ui/package.h"

#include <algorithm>

#include "runtime/content/text_asset.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/ui/async_creation_helper.h"
#include "runtime/ui/movie_clip.h"

namespace ui {

namespace {

constexpr std::string_view UrlScheme = "ui://";

std::vector<std::shared_ptr<Package>>& registry() {
    static std::vector<std::shared_ptr<Package>> packages;
    return packages;
}

// Only a missing member gives the fallback x, y. A member that is there is read as two numbers
// without a test, which relies on the description having passed ParseDescription.
std::pair<float, float> pairOf(const nlohmann::json& desc, const char* member, float x, float y) {
    auto it = desc.find(member);
    if (it == desc.end()) return {x, y};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

// Empty once the package is gone, since the item does not keep its owner alive.
std::string PackageItem::URL() const {
    auto package = Owner.lock();
    return package ? Package::GetItemURL(package->Name(), Name) : std::string();
}

// Cuts at the last dot, so "a.b.png" gives "a.b" here and ".png" from FileExtension. The view
// points into File and lasts only while that string is unchanged.
std::string_view PackageItem::FileName() const {
    std::string_view file = File;
    auto dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

std::string_view PackageItem::FileExtension() const {
    std::string_view file = File;
    auto dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : file.substr(dot);
}

Package::~Package() = default;

std::shared_ptr<Package> Package::AddPackage(std::span<const std::uint8_t> description, std::string assetNamePrefix,
                                             ResourceLoader loader) {
    nlohmann::json root = ParseDescription(description);

    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Package> package(new Package());
    package->_name = root["name"].get<std::string>();
    package->_id = root["id"].get<std::string>();
    package->_assetNamePrefix = std::move(assetNamePrefix);
    package->_loader = std::move(loader);
    // A package of the same name passes even with the same id, because it is about to be replaced
    // below.
    for (const auto& other : registry())
        if (other->_id == package->_id && other->_name != package->_name)
            throw PackageError("UI package \"" + package->_name + "\": the id \"" + package->_id +
                               "\" is already the id of the package \"" + other->_name + "\"");

    auto& items = root["items"];
    package->_items.reserve(items.size());
    for (auto& desc : items) {
        auto item = std::make_shared<PackageItem>(static_cast<PackageItemType>(desc["type"].get<int>()));
        item->Id = desc["id"].get<std::string>();
        item->Name = desc["name"].get<std::string>();
        item->File = desc.value("file", std::string());
        item->Extension = desc.value("extension", std::string());
        item->Owner = package;
        if (item->Type == PackageItemType::Image) {
            const auto& region = desc["region"];
            item->Region = {region["x"].get<std::int32_t>(), region["y"].get<std::int32_t>(),
                            region["width"].get<std::int32_t>(), region["height"].get<std::int32_t>()};
        }
        if (item->Type == PackageItemType::MovieClip) {
            item->Clip = MovieClipData::FromDescription(desc);
            // Sized by its first frame unless the description says otherwise.
            if (!item->Clip->frames.empty()) item->Region = item->Clip->frames.front().region;
        }
        // For a movie clip Region holds the first frame only long enough to supply the default
        // size; it is cleared again below.
        std::tie(item->Width, item->Height) =
            pairOf(desc, "size", static_cast<float>(item->Region.width), static_cast<float>(item->Region.height));
        if (item->Type == PackageItemType::MovieClip) item->Region = {};
        std::tie(item->AnchorX, item->AnchorY) = pairOf(desc, "anchor", 0, 0);
        // Empties this entry of the parsed tree, so everything read from desc has to come before
        // it.
        item->Desc = std::move(desc);
        package->_byId.emplace(item->Id, item);
        package->_byName.emplace(item->Name, item);
        package->_items.push_back(std::move(item));
    }
    // A second pass, because an item may name an atlas that stands later in the list.
    for (const auto& item : package->_items)
        if (item->Type == PackageItemType::Image || item->Type == PackageItemType::Font ||
            item->Type == PackageItemType::MovieClip)
            item->Atlas = package->GetItem(item->Desc["atlas"].get<std::string>());

    // Nothing can fail past this point: the package goes in whole, in place of its namesake.
    auto& all = registry();
    auto same = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p->_name == package->_name; });
    // The replacement takes the old package's slot, so the order of the registry stays as it was.
    if (same != all.end()) {
        (*same)->_removed = true;
        (*same)->unloadAssets();
        *same = package;
    } else {
        all.push_back(package);
    }
    return package;
}

std::shared_ptr<Package> Package::GetByName(const std::string& name) {
    for (const auto& p : registry())
        if (p->_name == name) return p;
    return nullptr;
}

std::shared_ptr<Package> Package::GetById(const std::string& id) {
    for (const auto& p : registry())
        if (p->_id == id) return p;
    return nullptr;
}

bool Package::RemovePackage(const std::string& nameOrId) {
    auto& all = registry();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p->_name == nameOrId; });
    // A name wins over an id: ids are tried only when no package has that name.
    if (it == all.end()) it = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p->_id == nameOrId; });
    if (it == all.end()) return false;
    // This copy keeps the package alive after the erase, so unloadAssets can still run on it.
    auto package = *it;
    all.erase(it);
    package->_removed = true;
    package->unloadAssets();
    return true;
}

void Package::RemoveAllPackages() {
    // The registry is emptied before anything unloads, so code that runs during the unloading
    // finds no half-removed packages in it.
    auto all = std::move(registry());
    registry().clear();
    for (const auto& package : all) {
        package->_removed = true;
        package->unloadAssets();
    }
}

std::vector<std::shared_ptr<Package>> Package::GetPackages() { return registry(); }

std::shared_ptr<PackageItem> Package::GetItemByURL(std::string_view url) {
    if (url.substr(0, UrlScheme.size()) != UrlScheme) return nullptr;
    url.remove_prefix(UrlScheme.size());
    auto slash = url.find('/');
    if (slash == std::string_view::npos) return nullptr;
    std::string packageKey(url.substr(0, slash));
    std::string itemKey(url.substr(slash + 1));
    auto package = GetByName(packageKey);
    if (!package) package = GetById(packageKey);
    if (!package) return nullptr;
    auto item = package->GetItemByName(itemKey);
    return item ? item : package->GetItem(itemKey);
}

std::string Package::GetItemURL(const std::string& packageName, const std::string& itemName) {
    return std::string(UrlScheme) + packageName + "/" + itemName;
}

std::shared_ptr<PackageItem> Package::GetItem(const std::string& id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

std::shared_ptr<PackageItem> Package::GetItemByName(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

void Package::CreateObjectAsync(const std::string& itemName, std::function<void(std::shared_ptr<Object>)> callback) {
    auto item = GetItemByName(itemName);
    if (!item) engine::Log::Warning("UI package \"" + _name + "\" has no item \"" + itemName + "\" to build");
    // A missing item is handed on as null, so answering the callback is left to the helper in both
    // cases.
    AsyncCreationHelper::CreateObject(std::move(item), std::move(callback));
}

std::type_index Package::ResourceTypeOf(PackageItemType type) {
    switch (type) {
        case PackageItemType::Atlas: return typeid(engine::Texture2D);
        case PackageItemType::Sound: return typeid(engine::AudioClip);
        case PackageItemType::Skeleton: return typeid(skeleton::SkeletonDataAsset);
        case PackageItemType::Misc: return typeid(content::TextAsset);
        case PackageItemType::Image:
        case PackageItemType::Font:
        case PackageItemType::MovieClip:
        case PackageItemType::Component: break;
    }
    return typeid(void);
}

void Package::GetItemAsset(PackageItem& item) {
    if (item.Loaded) return;
    auto missing = [&](const std::string& what) {
        if (item.MissingLogged) return;
        item.MissingLogged = true;
        engine::Log::Warning("UI package \"" + _name + "\": item \"" + item.Name + "\" (\"" + item.Id + "\") shows nothing: " + what);
    };
    switch (item.Type) {
        case PackageItemType::Component: item.Loaded = true; return;
        case PackageItemType::Image: {
            if (!item.Atlas) return;
            GetItemAsset(*item.Atlas);
            // Taking over the atlas's flag leaves the image unloaded when the atlas was not tried,
            // as in a removed package, and no warning is logged then.
            item.Loaded = item.Atlas->Loaded;
            const auto& texture = item.Atlas->Texture;
            if (!texture) {
                if (item.Loaded) missing("its atlas \"" + item.Atlas->Name + "\" has no texture");
                return;
            }
            const auto& r = item.Region;
            // Widened to 64 bits so that the sums cannot overflow. A region may end exactly on the
            // texture's edge: x 200 with width 56 fits a texture 256 wide.
            if (static_cast<std::int64_t>(r.x) + r.width > texture->Width() || static_cast<std::int64_t>(r.y) + r.height > texture->Height()) {
                missing("its region lies outside the atlas texture (" + std::to_string(texture->Width()) + "x" +
                        std::to_string(texture->Height()) + ")");
                return;
            }
            // Region counts y from the top: y 10 and height 20 in a texture 256 high give a sprite
            // rectangle that starts at 256 - 10 - 20 = 226.
            item.Texture = texture;
            // Sprites count their rectangle from the texture's lower left corner.
            item.Sprite = engine::Sprite::Create(
                texture, engine::Rect{static_cast<float>(r.x), static_cast<float>(texture->Height() - r.y - r.height),
                                      static_cast<float>(r.width), static_cast<float>(r.height)});
            item.UiTexture = ui::Texture::Create(item.Sprite);
            // unloadAssets destroys the sprite itself and the texture belongs to the atlas item,
            // so the wrapper must destroy neither.
            item.UiTexture->SetDestroyMethod(DestroyMethod::None);
            return;
        }
        case PackageItemType::Font:
            // Its glyphs are regions of the atlas; the font itself is made by the font manager.
            if (!item.Atlas) return;
            GetItemAsset(*item.Atlas);
            item.Loaded = item.Atlas->Loaded;
            item.Texture = item.Atlas->Texture;
            if (!item.Texture && item.Loaded) missing("its atlas \"" + item.Atlas->Name + "\" has no texture");
            return;
        case PackageItemType::MovieClip: {
            if (!item.Atlas || !item.Clip) return;
            GetItemAsset(*item.Atlas);
            item.Loaded = item.Atlas->Loaded;
            std::string problem;
            if (item.Loaded && !item.Clip->Load(item.Atlas->Texture, problem)) missing(problem);
            return;
        }
        default: break;
    }
    if (_removed) return;
    // Set before the loader is called, so a failed look-up is not repeated on each use and a call
    // for the same item from within the loader returns at once.
    item.Loaded = true;
    // With the prefix "ui/" and the file "main_atlas.png" the loader is asked for "ui/main_atlas"
    // and ".png".
    const std::string name = _assetNamePrefix + std::string(item.FileName());
    const std::string extension(item.FileExtension());
    DestroyMethod destroy = DestroyMethod::None;
    engine::Ref<engine::Object> resource;
    if (_loader) {
        // The loader is the caller's code; a std::exception from it is logged and then handled
        // like a resource that was not found.
        try {
            resource = _loader(name, extension, ResourceTypeOf(item.Type), destroy);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            resource = {};
        }
    }
    if (!resource) {
        missing("no resource \"" + name + extension + "\"");
        return;
    }
    item.Resource = resource;
    item.ResourceDestroyMethod = destroy;
    switch (item.Type) {
        case PackageItemType::Atlas: item.Texture = resource.As<engine::Texture2D>(); break;
        case PackageItemType::Sound: item.Audio = resource.As<engine::AudioClip>(); break;
        case PackageItemType::Skeleton: item.Skeleton = resource.As<skeleton::SkeletonDataAsset>(); break;
        default: break;
    }
    // Misc items have no typed field, so for them any resource will do. A resource of the wrong
    // kind stays in Resource and is still given back by unloadAssets.
    if (item.Type != PackageItemType::Misc && !item.Texture && !item.Audio && !item.Skeleton)
        missing("the resource \"" + name + extension + "\" is not of the item's kind");
}

// The texture wrapper is disposed of before the sprite it was made from. MissingLogged stays set,
// so an item that has warned once does not warn again after an unload.
void Package::unloadAssets() {
    for (const auto& item : _items) {
        if (item->Resource && item->ResourceDestroyMethod == DestroyMethod::Destroy) engine::Object::Destroy(item->Resource);
        if (item->UiTexture) item->UiTexture->Dispose();
        item->UiTexture.reset();
        if (item->Clip) item->Clip->Unload();
        if (item->Sprite) engine::Object::Destroy(item->Sprite);
        item->Sprite = {};
        item->Resource = {};
        item->Texture = {};
        item->Audio = {};
        item->Skeleton = {};
        item->Font.reset();
        item->Loaded = false;
    }
}

}  // namespace ui
