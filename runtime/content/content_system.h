#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/asset_kinds.h"
#include "runtime/content/bundle.h"
#include "runtime/content/catalog.h"
#include "runtime/content/operation.h"
#include "runtime/content/transfer.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"

namespace content {

struct ContentOptions {
    // The catalogue that ships with the application; empty for none.
    std::string BuiltInCatalogPath;
    // The default bundle cache folder; empty: "BundleCache" under the persistent data path.
    std::string CachePath;
    // How catalogues and bundles are fetched; empty: local files, and HTTP addresses over runtime/net.
    TransferFactory Transfers;
};

class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;
    virtual const char* ProviderId() const = 0;
};

// Loads catalogues. A start makes no remote catalogue check (the content updater brings the catalogue
// up to date itself), so it has no switch to skip one.
class ContentCatalogProvider : public ResourceProvider {
public:
    const char* ProviderId() const override { return "ContentCatalogProvider"; }
};

class BundleProvider : public ResourceProvider {
public:
    const char* ProviderId() const override { return "BundleProvider"; }
};

class AssetProvider : public ResourceProvider {
public:
    const char* ProviderId() const override { return "AssetProvider"; }
};

// The result of loading a bundle location: the bundle it holds.
class BundleResource : public engine::Object {
public:
    explicit BundleResource(std::shared_ptr<const Bundle> bundle)
        : engine::Object(bundle ? bundle->Name() : std::string()), _bundle(std::move(bundle)) {}
    const std::shared_ptr<const Bundle>& GetBundle() const { return _bundle; }

private:
    std::shared_ptr<const Bundle> _bundle;
};

// The result of a single asset load (the asset object) and of a load of all assets under a key
// (in catalogue order).
using AssetRef = engine::Ref<engine::Object>;
using AssetList = std::vector<AssetRef>;
// The result of a scene load: the loaded scene, built at once or when activated.
class SceneInstance {
public:
    struct State;
    SceneInstance() = default;
    explicit SceneInstance(std::shared_ptr<State> state) : _state(std::move(state)) {}
    // Null until activated, and after the scene load was released.
    std::shared_ptr<engine::Scene> Scene() const;
    // Loads the scene into the engine when the load did not activate it; the scene once loaded.
    std::shared_ptr<engine::Scene> Activate() const;

private:
    std::shared_ptr<State> _state;
};

// The result of a location lookup.
using LocationList = std::vector<LocationPtr>;

// The addressable-content system. Main thread only; every operation completes from Update, which
// the engine's frame update calls once the system is initialised.
class ContentSystem {
public:
    // Sets up the cache, providers and frame update and loads the built-in catalogue. The handle
    // completes on a later frame; it fails when the built-in catalogue cannot be read.
    static OperationHandle Initialize(ContentOptions options = {});
    static bool IsInitialized();
    // Forgets everything (locators, loaded content, running operations); for tests and quitting.
    static void Shutdown();
    static void Update();

    // Catalogues and locators.
    static OperationHandle LoadCatalog(const std::string& address, bool autoRelease = false);
    static void AddResourceLocator(std::shared_ptr<ResourceLocator> locator);
    static bool RemoveResourceLocator(const std::shared_ptr<ResourceLocator>& locator);
    static void ClearResourceLocators();
    static const std::vector<std::shared_ptr<ResourceLocator>>& ResourceLocators();
    // Every location of the key serving the type, over all locators in order; false when none.
    static bool Locate(const std::string& key, TypeKey type, LocationList& locations);
    static const std::vector<ResourceProvider*>& ResourceProviders();

    // Loads. Each returns at once; the handle's result is an AssetRef (a BundleResource for the
    // bundle type), an AssetList, or a LocationList.
    static OperationHandle LoadAsset(const std::string& address, TypeKey type);
    static OperationHandle LoadAsset(const LocationPtr& location, TypeKey type);
    template <class T>
    static OperationHandle LoadAsset(const std::string& address) {
        return LoadAsset(address, typeid(T));
    }
    static OperationHandle LoadAssets(const std::string& key, TypeKey type);
    // Result: SceneInstance. Single mode unloads the other scenes, as the engine's scene loads do;
    // releasing the last reference unloads the scene (unless it is the only one). Loads complete in
    // the order they were started, so the priority only orders nothing further.
    static OperationHandle LoadScene(const std::string& address,
                                     engine::SceneLoadMode mode = engine::SceneLoadMode::Single,
                                     bool activateOnLoad = true, int priority = 100);
    // The answer is known when this returns (the handle is already done); handlers still run from a
    // later frame update.
    static OperationHandle LoadResourceLocations(const std::string& key, TypeKey type = AnyType());

    // Downloads.
    // Bytes still to fetch for a bundle location: 0 for local bundles and cached versions.
    static std::int64_t ComputeDownloadSize(const ResourceLocation& location);
    // Result: std::int64_t, the bytes of the keys' bundles not yet cached, each bundle once.
    static OperationHandle GetDownloadSize(const std::vector<std::string>& keys);
    // Fetches the bundles the locations need (bundle locations stand for themselves) into the cache.
    static OperationHandle DownloadDependencies(const LocationList& locations, bool autoRelease = false);
    static OperationHandle DownloadDependencies(const std::string& key, bool autoRelease = false);

    // For tests: bundles currently loaded and assets currently decoded.
    static std::size_t LoadedBundleCount();
    static std::size_t LoadedAssetCount();
};

}  // namespace content
