#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "assets/asset_request.h"
#include "runtime/content/operation.h"
#include "runtime/engine/ref.h"
#include "runtime/ui/package_item.h"

namespace Tovik {

// One load of a UI package folder: every asset under the folder through the asset manager, then the
// package registered with the UI toolkit from its description, whose texture, sound and other
// look-ups it serves from the assets it holds. It holds one reference per loaded asset until
// Release. Main thread only.
class SinglePackageLoader : public std::enable_shared_from_this<SinglePackageLoader> {
public:
    // Length of the fixed ending of a skeleton data asset's address.
    static constexpr std::int32_t SkeletonSuffixLength = 19;

    // Builds the loader and starts the listing of the folder at once.
    static std::shared_ptr<SinglePackageLoader> Create(const std::string& packageName, const std::string& assetPath);
    SinglePackageLoader(const std::string& packageName, const std::string& assetPath);
    ~SinglePackageLoader();
    SinglePackageLoader(const SinglePackageLoader&) = delete;
    SinglePackageLoader& operator=(const SinglePackageLoader&) = delete;

    // Completion handlers of this load, each called once with its success.
    std::vector<std::function<void(bool)>> Completed;
    bool IsLoading = false;

    // Gives back the references the loader holds, or, while loading, once loading has ended.
    void Release();

    const std::string& PackageName() const { return _packageName; }
    const std::vector<AssetRequestPtr>& Requests() const { return _allRequest; }
    // The finished loader this one replaced in the registry: released once this one has finished,
    // or put back when this one fails.
    std::shared_ptr<SinglePackageLoader> Replaced;

private:
    friend class UIPackageLoader;

    void start();
    void onListed(const content::OperationHandle& handle);
    void issueLoad(const std::string& address, TypeKey type);
    void _onLoadAsset(const AssetRequestPtr& request);
    void finish();
    engine::Ref<engine::Object> _loadResource(const std::string& name, const std::string& extension, std::type_index type,
                                              ui::DestroyMethod& destroyMethod);
    void complete(bool success);

    // Prefixes of the skeleton data assets of the folder being listed; emptied after each listing.
    static std::vector<std::string> _skeletonAssetPrefix;

    std::string _packageName;
    std::string _assetPath;
    std::string _packagePrefix;
    std::string _assetPrefix;
    std::string _packageConfigAssetKey;
    std::string _stringBuilder;
    std::vector<AssetRequestPtr> _allRequest;
    AssetRequestPtr _configRequest;
    std::int32_t _remainLoadCount = 0;
    bool _hasErr = false;
    bool _needRelease = false;
    bool _finished = false;
};

// The registry through which scripts load and remove UI packages by name.
class UIPackageLoader {
public:
    UIPackageLoader() = delete;

    // Loads the package folder at `assetPath` and calls `complete(success)` once, from a later
    // frame. A load of a name already loading joins it.
    static void LoadPackage(const std::string& packageName, const std::string& assetPath,
                            std::function<void(bool)> complete);
    // Unregisters the package and gives its assets back; during loading the package is never
    // registered and no handler is called. `assetPath` is not used.
    static void RemovePackage(const std::string& packageName, const std::string& assetPath);

    // For tests: the loader filed under the name, and a fresh registry (everything released).
    static std::shared_ptr<SinglePackageLoader> Find(const std::string& packageName);
    static void Reset();

private:
    friend class SinglePackageLoader;
    static std::map<std::string, std::shared_ptr<SinglePackageLoader>>& _packageLoaders();
};

}  // namespace Tovik
