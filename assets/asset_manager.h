#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_request.h"
#include "assets/asset_type.h"
#include "assets/updater_interface.h"
#include "host/core/tovik_exception.h"
#include "runtime/content/content_system.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"

namespace Tovik {

// Loads every asset by address: one shared AssetRequest per table, address and type, reuse of live
// requests, revival of requests waiting for delayed release, lookups of loaded assets, releases,
// and the frame update that runs completion handlers and releases what is due. Releasable loads
// go to the dynamic table, the others (and every multi-asset load) to the static one.
// Main thread only.
class AssetManager {
public:
    using LoaderFunction = std::function<AssetRequestPtr(const std::string& key, bool releasable)>;
    using SceneHandler = std::function<void(const engine::Scene&)>;

    AssetManager() = delete;

    // Sets up the tables, the type index and the updater, starts the content system on `options`
    // and calls `complete` once it has started (on a later frame).
    static void Initialize(const std::string& currentGameName, const std::string& versionConfig,
                           std::function<void()> complete, content::ContentOptions options = {});
    // The content updater Initialize makes; none set: no updater, and the content update refuses.
    static void SetUpdaterFactory(AssetUpdaterFactory factory);
    static IAssetUpdater* Updater();
    static std::string CurrentGame();

    // The type index: 16 preset rows, then the registered types.
    static const std::vector<TypeKey>& GetPresetAssetTypes();
    static std::optional<TypeKey> GetAssetType(std::int32_t typeIndex);
    template <class T>
    static std::int32_t RegisterAssetLoader() {
        return registerAssetLoader(typeid(T));
    }

    // Loads return their request at once, never null; the caller subscribes its handlers and gives
    // its reference back once. A type without a loader raises std::out_of_range.
    static AssetRequestPtr LoadAsset(const std::string& key, TypeKey type, bool releasable = true);
    static AssetRequestPtr LoadAssets(const std::string& key, TypeKey type, bool releasable = true);
    template <class T>
    static AssetRequestPtr LoadAsset(const std::string& key, bool releasable = true) {
        return loadAssets(key, typeid(T), false, releasable);
    }
    // Always in the static table; `releasable` is not used.
    template <class T>
    static AssetRequestPtr LoadAssets(const std::string& key, bool releasable = true) {
        (void)releasable;
        return loadAssets(key, typeid(T), true, false);
    }
    static AssetRequestPtr LoadAssetBundle(const std::string& key, bool releasable = true);
    // Filed under the engine's scene type; the result is a content::SceneInstance.
    static AssetRequestPtr LoadScene(const std::string& key, bool releasable,
                                     engine::SceneLoadMode loadMode = engine::SceneLoadMode::Single,
                                     bool activateOnLoad = true, std::int32_t priority = 100);
    static AssetRequestPtr LoadTemplate(const std::string& key);
    static AssetRequestPtr LoadSkeleton(const std::string& key);

    // Lookups take one reference on the request they find or start. GetAsset raises TovikException
    // "必须提前加载资源（{0}：{1}）" when it is not loaded yet, "未找到资源（{0}：{1}）" when no content
    // serves the address and type.
    static std::any GetAsset(const std::string& key, TypeKey assetType);
    template <class T>
    static engine::Ref<T> GetAsset(const std::string& key) {
        return castAsset<T>(GetAsset(key, typeid(T)), key);
    }
    static engine::Ref<engine::SceneObject> GetTemplate(const std::string& key);
    static content::AssetRef GetSkeleton(const std::string& key);
    static std::any TryGetAsset(const std::string& key, TypeKey assetType);
    static std::any TryGetAssets(const std::string& key, TypeKey assetType);

    // Releases everything, then starts the content update.
    static void UpdateContents(const AssetUpdateConfig& config, std::function<void(IAssetUpdater&)> onStart);
    static void DownloadContents();
    static void RetryUpdate();
    // Makes <default bundle cache>/<gameName> the cache downloads go to.
    static void SwitchCache(const std::string& gameName);
    // Logs both tables through Debugger::Log.
    static void DebugInfo();

    // Once per frame: run the handlers of finished requests, advance the tick, release what is due.
    static void Update();
    // Internal: list a request for the next dispatch.
    static void AddCompleteRequest(AssetRequest& request);
    // Internal: queue a request whose count fell to 0.
    static void AddNeedReleaseRequest(AssetRequest& request);
    // Internal: unfile, recycle and pool a request.
    static void DestroyAssetRequest(AssetRequest& assetRequest);

    // Releases of the dynamic table. Not forced: one reference given back; forced: destroyed at
    // once (its holders' references become void), unless it waits in the release queue.
    static void Release(const std::string& key, bool force = false);
    static void Release(const std::string& key, TypeKey type, bool force = false);
    template <class T>
    static void Release(const std::string& key, bool force = false) {
        Release(key, typeid(T), force);
    }
    // Releases the queue and the dynamic table at once, and the static table with includeStatic;
    // every holder's reference to what it releases becomes void.
    static void ReleaseAll(bool includeStatic = false);
    static void ReleaseAssetBundle(const std::string& label);
    static void ReleaseTemplate(const std::string& key);
    static void ReleaseSkeleton(const std::string& key);
    // Calls onUnloaded at the next scene unload, and gives one reference of the scene back.
    static void ReleaseScene(const std::string& key, SceneHandler onUnloaded);

    // For tests and benchmarks: the frame counter, the queue and table sizes, and a fresh state.
    static std::int64_t CurrentTick();
    static std::int32_t QueuedCount();
    static std::size_t PoolCount();
    static std::size_t CompleteCount();
    static const AssetRequestContainer* FindEntry(const std::string& key, bool releasable);
    // Forgets every request without giving anything back (the content system is reset apart).
    static void Reset();

private:
    static std::int32_t registerAssetLoader(TypeKey type);
    static void initializeAssetTypes();
    static AssetRequestPtr loadAssets(const std::string& key, TypeKey type, bool multiAssets, bool releasable);
    static AssetRequestPtr getLoadedAssetRequest(const std::string& key, TypeKey type, bool throwException);
    static std::any findAsset(const std::string& key, TypeKey assetType, bool throwException);
    static void processCompleteRequests();
    template <class Start>
    static AssetRequestPtr shareLoad(const std::string& key, TypeKey type, bool releasable, Start&& start);
    static void processLoadAssetRequestRef(AssetRequest& request, bool revived);
    // Takes a request out of the release queue; the queue's hold on it, null when it was not queued.
    static AssetRequestPtr takeFromQueue(AssetRequest& request);
    static AssetRequestPtr popQueue();
    static void clearCompleteLists();
    static void releaseOne(AssetRequestPtr request, bool force);
    [[noreturn]] static void throwCast(const std::string& key, TypeKey type);

    template <class T>
    static engine::Ref<T> castAsset(const std::any& result, const std::string& key) {
        if (!result.has_value()) return {};
        if (const auto* asset = std::any_cast<content::AssetRef>(&result)) {
            if (asset->IsNull()) return {};
            if (auto typed = asset->As<T>(); !typed.IsNull()) return typed;
        }
        throwCast(key, typeid(T));
    }
};

}  // namespace Tovik
