#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/engine/ref.h"
#include "runtime/ui/package_format.h"
#include "runtime/ui/package_item.h"

namespace ui {

class Object;

// A registered UI package: its items by id and by name, and the look-up that brings their assets.
// The registry is process-wide and main thread only.
class Package : public std::enable_shared_from_this<Package> {
public:
    // Finds a resource of the package: `name` (the asset-name prefix and the file name without its
    // extension), the extension with its dot, and the asset type (engine::Texture2D for atlases,
    // engine::AudioClip for sounds, skeleton::SkeletonDataAsset for skeletons, content::TextAsset
    // for other files). Null when the package has no such resource; `destroyMethod` says how the
    // toolkit gives it back.
    using ResourceLoader = std::function<engine::Ref<engine::Object>(const std::string& name, const std::string& extension,
                                                                     std::type_index type, DestroyMethod& destroyMethod)>;

    // Checks the whole description and registers it; PackageError (naming the package and the item)
    // leaves the registry as it was. A package of the same name is replaced; another package with
    // the same id is an error.
    static std::shared_ptr<Package> AddPackage(std::span<const std::uint8_t> description, std::string assetNamePrefix,
                                               ResourceLoader loader);
    static std::shared_ptr<Package> GetByName(const std::string& name);
    static std::shared_ptr<Package> GetById(const std::string& id);
    // Unregisters the package of that name (or id) and gives back the resources it brought; false
    // when there is none.
    static bool RemovePackage(const std::string& nameOrId);
    static void RemoveAllPackages();
    static std::vector<std::shared_ptr<Package>> GetPackages();

    // "ui://<package>/<item>", package and item each by name or id; null when either is unknown.
    static std::shared_ptr<PackageItem> GetItemByURL(std::string_view url);
    static std::string GetItemURL(const std::string& packageName, const std::string& itemName);

    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    ~Package();

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    const std::string& AssetNamePrefix() const { return _assetNamePrefix; }
    bool Removed() const { return _removed; }

    const std::vector<std::shared_ptr<PackageItem>>& Items() const { return _items; }
    std::shared_ptr<PackageItem> GetItem(const std::string& id) const;
    std::shared_ptr<PackageItem> GetItemByName(const std::string& name) const;

    // Builds the item of that name over the next frames (AsyncCreationHelper); the callback gets the
    // object, or null when the package has no such item (logged) or builds nothing.
    void CreateObjectAsync(const std::string& itemName, std::function<void(std::shared_ptr<Object>)> callback);

    // Loads the item's asset through the look-up once (an image loads its atlas). A resource the
    // look-up does not find leaves the item without it and logs a warning once per item.
    void GetItemAsset(PackageItem& item);
    // The type the look-up is asked for an item of this type; typeid(void) for components and images.
    static std::type_index ResourceTypeOf(PackageItemType type);

private:
    Package() = default;
    void unloadAssets();

    std::string _name;
    std::string _id;
    std::string _assetNamePrefix;
    ResourceLoader _loader;
    bool _removed = false;
    std::vector<std::shared_ptr<PackageItem>> _items;
    std::map<std::string, std::shared_ptr<PackageItem>, std::less<>> _byId;
    std::map<std::string, std::shared_ptr<PackageItem>, std::less<>> _byName;
};

}  // namespace ui
