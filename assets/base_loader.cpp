/*
 * Chains the start-up load through callbacks: a successful update loads the configuration, which
 * starts the preload batch, then the main scene if one is named, and then LoadComplete. The SDK
 * start runs beside this chain, and the two meet in tryLoadComplete, which finishes only when both
 * flags are set, in whichever order they come. Init prepares the UI and the batch loader, Show
 * stores the actions, Load runs the start action, and StartLoad begins the update. Callbacks
 * handed to other systems check that the loader still lives before touching it.
 */
#include "assets/base_loader.h"

#include <chrono>
#include <ctime>

#include "assets/asset_manager.h"
#include "assets/entity_asset.h"
#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "assets/template_loader.h"
#include "host/core/tovik_exception.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/content/content_system.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_manager.h"

namespace Tovik {
namespace {

// tm_gmtoff is in seconds east of UTC and includes daylight saving at the given time; 19800
// seconds give 330 minutes.
std::int32_t localUtcOffsetMinutes(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

}  // namespace

// The lock keeps the object's memory during the call, and IsAlive catches a loader that was
// destroyed while still referenced. A dead loader yields a default value, such as false for bool.
// The loader must be owned by a shared pointer, or the lock fails and the callback never runs.
template <class F>
auto BaseLoader::whileAlive(F&& f) {
    return [self = weak_from_this(), this, f = std::forward<F>(f)](auto&&... args) {
        auto held = self.lock();
        if (!held || !IsAlive()) return decltype(f(std::forward<decltype(args)>(args)...))();
        return f(std::forward<decltype(args)>(args)...);
    };
}

// With a whole-hour offset the result equals the UTC input. With 330 minutes and an input of 0,
// the local time is 19800000, five whole hours take off 18000000, and 1800000 remains. With -210
// the hours truncate to -3 and the result is -1800000.
std::int64_t BaseLoader::LoadTimeStamp(std::int64_t utcMilliseconds, std::int32_t utcOffsetMinutes) {
    const std::int64_t localMilliseconds = utcMilliseconds + std::int64_t{utcOffsetMinutes} * 60000;
    const std::int64_t wholeHours = utcOffsetMinutes / 60;  // truncated toward zero
    return localMilliseconds - wholeHours * 3600000;
}

void BaseLoader::Init() {
    // The loading flow runs on the content updater and reads authored load configurations.
    AssetUpdater::InstallAsManagerUpdater();
    GameLoadConfig::RegisterAuthoredType();
    EntityAsset::RegisterAuthoredTypes();  // the scripts' data assets come with the same content
    SpriteLoader::RegisterAuthoredType();  // and templates that show assets by address
    SkeletonLoader::RegisterAuthoredType();
    TemplateLoader::RegisterAuthoredType();

    // The default InitSDK completes at once, while Init is still running. That is harmless on a
    // first start, because tryLoadComplete returns until the resources are loaded.
    InitSDK(whileAlive([this] {
        _sdkInited = true;
        tryLoadComplete();
    }));
    // The main scene is loaded in Single mode, which would otherwise take the loader away with the
    // scene it sits in.
    if (auto owner = GetSceneObject()) engine::SceneManager::KeepAlive(owner.Get());
    ui::Root::SetContentScale(DesignWidth, DesignHeight, ScreenMatchMode);
    if (!LoadingPanel) throw engine::NullReferenceException("BaseLoader.Init: LoadingPanel is not set");
    _loadingUI = LoadingPanel->UI();
    if (!_loadingUI) throw engine::NullReferenceException("BaseLoader.Init: the LoadingPanel has no UI");
    _loadingUI->SetSortingOrder(LoadingSortingOrder);
    _assetLoader = std::make_unique<AssetLoader>();
    OnInit(_loadingUI);
}

// Only stores the actions and shows the UI; loading begins with Load. The UI is tested because it
// is null until Init has run.
void BaseLoader::Show(const std::string& gameName, std::function<void()> onStartLoad,
                      std::function<void()> onLoadComplete) {
    SetEnabled(true);
    _currentGameName = gameName;
    _onStartLoad = std::move(onStartLoad);
    _onLoadComplete = std::move(onLoadComplete);
    if (_loadingUI) _loadingUI->SetVisible(true);
    OnShow();
}

void BaseLoader::Load() {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t utcMilliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const auto stamp = LoadTimeStamp(utcMilliseconds, localUtcOffsetMinutes(std::chrono::system_clock::to_time_t(now)));
    engine::Log::Info("C# Load: " + std::to_string(stamp));
    if (_onStartLoad) {
        // The action is copied because it may call Show, which replaces the member while it runs.
        // The member stays set, so another Load runs it again.
        auto start = _onStartLoad;
        start();
    }
    OnLoad();
}

// Compression is set before the update starts, so that it is in force when bundles are downloaded.
void BaseLoader::StartLoad() {
    engine::Log::Info(std::string("compressionEnabled ") + (CacheCompressionEnabled ? "True" : "False"));
    content::BundleCache::SetCompressionEnabled(CacheCompressionEnabled);
    AssetUpdater::Config config;
    config.Development = false;
    config.VersionUrl = GetVersionUrl();
    config.GameName = _currentGameName;
    // A destroyed loader answers "stop": nobody is left to show a retry or to load what arrives.
    config.Callback = [self = weak_from_this(), this](AssetUpdater::Status status) {
        auto held = self.lock();
        return held && IsAlive() ? OnUpdateCallback(status) : false;
    };
    AssetManager::UpdateContents(config, whileAlive([this](IAssetUpdater& updater) {
        // With another kind of updater the cast gives null; OnUpdateCallback then passes an empty
        // version and a size of 0 to its hooks.
        _updater = dynamic_cast<AssetUpdater*>(&updater);
        OnCheckUpdate();
    }));
}

// The updater uses the answer only for CheckVersionError and WaitDownload; for the other statuses
// the returned true has no effect. An override must still call this method, or UpdateSucceed will
// not lead on to the load configuration.
bool BaseLoader::OnUpdateCallback(AssetUpdater::Status status) {
    engine::Log::Info(std::string("OnUpdateCallback ") + AssetUpdater::StatusName(status));
    using Status = AssetUpdater::Status;
    switch (status) {
        case Status::None: return true;
        case Status::CheckVersion: OnCheckVersion(); return true;
        case Status::CheckVersionError: return OnCheckVersionError();
        case Status::GameVersion: OnGetGameVersion(_updater ? _updater->GameVersion : std::string()); return true;
        case Status::UpdateCatalog: OnUpdateCatalog(); return true;
        case Status::WaitDownload: return OnWaitDownload(_updater ? _updater->TotalBytes : 0);
        case Status::Downloading: return true;
        case Status::UpdateFailed: OnUpdateFailed(); return true;
        case Status::UpdateSucceed:
            OnUpdateSucceed();
            loadGameLoadConfig();
            return true;
        case Status::CatalogError: OnUpdateCatalogError(); return true;
    }
    return true;
}

void BaseLoader::loadGameLoadConfig() {
    // The update can succeed more than once, so the handle of an earlier load is released before
    // it is replaced.
    if (_gameLoadConfigHandle.IsValid()) _gameLoadConfigHandle.Release();
    _gameLoadConfigHandle = content::ContentSystem::LoadAsset(GameLoadConfigKey, typeid(engine::DataAsset));
    _gameLoadConfigHandle.AddCompleted(whileAlive([this](const content::OperationHandle& handle) {
        auto asset = handle.ResultAs<content::AssetRef>();
        const auto* config = asset.Alive() ? dynamic_cast<const IGameLoadConfig*>(asset.Get()) : nullptr;
        // A failed load, a dead asset and an asset of the wrong type all end here, since each
        // leaves config null.
        if (!config) throw TovikException("游戏需要配置GameLoadConfig");
        loadResources(*config);
    }));
}

void BaseLoader::loadResources(const IGameLoadConfig& config) {
    // A loader left from an earlier pass is emptied and used again.
    if (_assetLoader) _assetLoader->Reset();
    else _assetLoader = std::make_unique<AssetLoader>();

    auto configs = config.Configs();
    // The script entry is added to the configuration's own list, so the batch is not finished
    // until the scripts have been dealt with too.
    AssetLoadConfig scripts;
    scripts.Label = "JavaScripts";
    scripts.AssetType = typeid(content::TextAsset);
    scripts.MultiAsset = true;
    scripts.Releasable = true;
    scripts.Completed = whileAlive([this](const AssetRequestPtr& request) { JsAssetRequest = request; });
    configs.push_back(std::move(scripts));

    // The scene label is copied into the callback, which therefore does not depend on config when
    // the batch ends.
    _assetLoader->Load(std::move(configs), whileAlive([this, mainScene = config.MainSceneLabel()](bool succeed) {
        if (!succeed) {
            // The chain stops here with the batch loader still in place, so that
            // RetryLoadResources can act on it.
            OnLoadResourceFailed();
            return;
        }
        if (mainScene.empty()) {
            onResourcesLoaded();
            return;
        }
        // The scene's reference is kept: the main scene stays loaded. Its outcome is not looked at.
        auto scene = AssetManager::LoadScene(mainScene, true, engine::SceneLoadMode::Single, true, 100);
        scene->AddCompleted(whileAlive([this](const AssetRequestPtr&) { onResourcesLoaded(); }));
    }));
    OnStartLoadResources();
}

void BaseLoader::onResourcesLoaded() {
    if (_gameLoadConfigHandle.IsValid()) _gameLoadConfigHandle.Release();
    _gameLoadConfigHandle = {};
    LoadComplete();
}

// The hook runs as soon as the resources are in, even if the SDK is not ready and the final action
// has to wait.
void BaseLoader::LoadComplete() {
    _isResourceLoaded = true;
    OnLoadResourceComplete();
    tryLoadComplete();
}

void BaseLoader::tryLoadComplete() {
    if (!_sdkInited || !_isResourceLoaded) return;
    if (_onLoadComplete) {
        // Moved out before the call, so the action runs once and may itself install a new one
        // through Show. With an action set, hiding the loader is left to that action.
        auto complete = std::move(_onLoadComplete);
        _onLoadComplete = nullptr;
        complete();
    } else {
        Hide();
    }
}

void BaseLoader::Hide() {
    SetEnabled(false);
    if (_loadingUI) _loadingUI->SetVisible(false);
    OnHide();
}

float BaseLoader::LoadResourcePercent() const { return _assetLoader ? _assetLoader->PercentComplete() : 0.0f; }

void BaseLoader::RetryLoadResources() {
    if (_assetLoader) _assetLoader->RetryLoad();
}

// Both references are taken before anything is destroyed. If the loader sits below the panel, it
// dies with it, and the Alive test then prevents a second destruction.
void BaseLoader::Destroy() {
    auto own = GetSceneObject();
    engine::Ref<engine::SceneObject> panel = LoadingPanel ? LoadingPanel->GetSceneObject() : engine::Ref<engine::SceneObject>();
    if (panel) engine::Object::DestroyImmediate(panel);
    if (own && own.Alive() && own != panel) engine::Object::DestroyImmediate(own);
}

}  // namespace Tovik
