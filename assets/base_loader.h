#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/asset_loader.h"
#include "assets/asset_request.h"
#include "assets/asset_updater.h"
#include "assets/game_load_config.h"
#include "assets/i_loader.h"
#include "runtime/content/operation.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/behaviour.h"
#include "runtime/ui/component.h"
#include "runtime/ui/root.h"
#include "runtime/ui/ui_panel.h"

namespace Tovik {

// The loading-screen component that owns the order of the start-up load: the SDK start, the
// content update, the load configuration, the preload batch with the game's scripts, and the main
// scene. Each step calls an overridable hook, so a game's loading screen derives from it and shows
// progress, texts and retry panels without touching the order. The derived screen calls Load when
// it is ready for loading to begin.
class BaseLoader : public engine::Behaviour, public ILoader {
public:
    // Draws the loading UI above every other UI.
    static constexpr std::int32_t LoadingSortingOrder = 2147483646;

    ui::ScreenMatchMode ScreenMatchMode = ui::ScreenMatchMode::MatchWidth;
    std::int32_t DesignWidth = 750;
    std::int32_t DesignHeight = 1500;
    std::string ReleaseVersionUrl;
    bool CacheCompressionEnabled = true;
    std::string GameLoadConfigKey = "GameLoadConfig";
    engine::Ref<ui::UIPanel> LoadingPanel;
    // The script text assets, set when the script entry completes; the start-up component takes
    // it, gives its reference back and clears it.
    AssetRequestPtr JsAssetRequest;

    // Interface entries; Show and StartLoad are not overridable.
    void Show(const std::string& gameName, std::function<void()> onStartLoad,
              std::function<void()> onLoadComplete) final;
    void StartLoad() final;
    // Disables the component, hides the loading UI, then OnHide.
    void Hide() override;

    // The preload batch's progress, 0 to 1.
    float LoadResourcePercent() const;
    // The content updater; null until the update has started.
    AssetUpdater* Updater() const { return _updater; }

    // Starts the SDK, keeps the loader across scene loads, scales the UI, puts the loading UI on
    // top and makes the batch loader. Raises NullReferenceException without a LoadingPanel or
    // when the panel has no UI.
    void Init();
    // Logs "C# Load: " with the time stamp, runs the start action, then OnLoad.
    void Load();
    void RetryLoadResources();
    void LoadComplete();
    // Destroys the panel's scene object at once, and the loader's own when it is another one.
    void Destroy();

    // Adds the authored fields (ScreenMatchMode, DesignWidth, DesignHeight, ReleaseVersionUrl,
    // CacheCompressionEnabled, GameLoadConfigKey, LoadingPanel) to a derived screen's table.
    template <class T>
    static void AddAuthoredFields(engine::AuthoredData::ComponentTable<T>& table) {
        static_assert(std::is_base_of_v<BaseLoader, T>, "the table is a loading screen's");
        ui::UIPanel::RegisterAuthoredType();
        table.Field("ScreenMatchMode", &BaseLoader::ScreenMatchMode)
            .Field("DesignWidth", &BaseLoader::DesignWidth)
            .Field("DesignHeight", &BaseLoader::DesignHeight)
            .Field("ReleaseVersionUrl", &BaseLoader::ReleaseVersionUrl)
            .Field("CacheCompressionEnabled", &BaseLoader::CacheCompressionEnabled)
            .Field("GameLoadConfigKey", &BaseLoader::GameLoadConfigKey)
            .Field("LoadingPanel", &BaseLoader::LoadingPanel);
    }

    // The "C# Load: " stamp: milliseconds of the local date and time counted from the epoch, less
    // only the whole hours of the UTC offset.
    static std::int64_t LoadTimeStamp(std::int64_t utcMilliseconds, std::int32_t utcOffsetMinutes);

protected:
    BaseLoader() = default;

    virtual std::string GetVersionUrl() { return ReleaseVersionUrl; }
    virtual void InitSDK(std::function<void()> sdkInitComplete) { sdkInitComplete(); }
    virtual void OnInit(const std::shared_ptr<ui::Component>& loadingUI) { (void)loadingUI; }
    virtual void OnShow() {}
    virtual void OnLoad() {}
    virtual void OnHide() {}
    virtual bool OnUpdateCallback(AssetUpdater::Status status);
    virtual void OnCheckUpdate() {}
    virtual void OnCheckVersion() {}
    // True asks the updater to check again at once after a failed version request.
    virtual bool OnCheckVersionError() { return false; }
    virtual void OnGetGameVersion(const std::string& gameVersion) { (void)gameVersion; }
    virtual void OnUpdateCatalog() {}
    virtual void OnUpdateCatalogError() {}
    // True downloads at once; false waits for the updater's DownloadContents.
    virtual bool OnWaitDownload(std::int64_t downloadSize) {
        (void)downloadSize;
        return true;
    }
    virtual void OnUpdateSucceed() {}
    virtual void OnUpdateFailed() {}
    virtual void OnStartLoadResources() {}
    virtual void OnLoadResourceComplete() {}
    virtual void OnLoadResourceFailed() {}

    const std::shared_ptr<ui::Component>& loadingUI() const { return _loadingUI; }

private:
    void loadGameLoadConfig();
    void loadResources(const IGameLoadConfig& config);
    void onResourcesLoaded();
    void tryLoadComplete();
    // Wraps a callback so it does nothing once this loader is destroyed.
    template <class F>
    auto whileAlive(F&& f);

    // Owned by the asset manager, which keeps it for the whole run.
    AssetUpdater* _updater = nullptr;
    std::shared_ptr<ui::Component> _loadingUI;
    std::string _currentGameName;
    content::OperationHandle _gameLoadConfigHandle;
    std::unique_ptr<AssetLoader> _assetLoader;
    std::function<void()> _onLoadComplete;
    std::function<void()> _onStartLoad;
    bool _sdkInited = false;
    bool _isResourceLoaded = false;
};

}  // namespace Tovik
