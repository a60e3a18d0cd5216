/*
 * Brings the game up in stages and then updates three services each frame. OnCreate publishes the
 * instance and sets up the screen, the kept objects and the UI loader types. OnStart shows the
 * loading screen, whose first callback initializes the asset manager, which then tells the loader
 * to start loading. The second callback runs the scripts from the loaded texts and gives the
 * request back, and JsInitFinish hides the loading screen.
 */
#include "host/bootstrap/bootstrap.h"

#include <memory>

#include "assets/asset_manager.h"
#include "presentation/animation/frame_animation_manager.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/ui_loaders/asset_ui_loader.h"
#include "presentation/ui_loaders/asset_ui_loader_3d.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/time.h"
#include "runtime/ui/object_factory.h"
#include "services/load_image_manager.h"

namespace Tovik {
namespace {

// Made once per process, so every install hands the toolkit the same functions.
const ui::ObjectFactory::Creator& imageLoaderCreator() {
    static const ui::ObjectFactory::Creator creator = [] { return std::make_shared<AssetUiLoader>(); };
    return creator;
}
const ui::ObjectFactory::Creator& loader3DCreator() {
    static const ui::ObjectFactory::Creator creator = [] { return std::make_shared<AssetUiLoader3D>(); };
    return creator;
}

// The script texts of the request's result; null when it is no list of text assets.
std::shared_ptr<ScriptTextAssetList> scriptTexts(const AssetRequestPtr& request) {
    if (!request) return nullptr;
    // The pointer form of any_cast yields null for a result of another type, where the reference
    // form would throw.
    const auto* assets = std::any_cast<content::AssetList>(&request->Result());
    if (!assets) return nullptr;
    auto list = std::make_shared<ScriptTextAssetList>();
    list->reserve(assets->size());
    for (const auto& asset : *assets) {
        auto text = asset.As<content::TextAsset>();
        // One asset of another kind rejects the whole list, so the scripts never start from part
        // of it. An empty list is still a list, not null.
        if (!text) return nullptr;
        list->push_back(std::make_shared<ScriptTextAsset>(ScriptTextAsset{text->Name(), text->Bytes()}));
    }
    return list;
}

}  // namespace

void Bootstrap::RegisterAuthoredTypes() {
    static const bool registered = [] {
        auto runner = engine::AuthoredData::Component<Tovik::JsRunner>("JsRunner");
        Tovik::JsRunner::AddAuthoredFields(runner);
        engine::AuthoredData::Component<Bootstrap>("Bootstrap")
            .Field("GameName", &Bootstrap::GameName)
            .Field("VersionConfig", &Bootstrap::VersionConfig)
            .Field("FrameRate", &Bootstrap::FrameRate)
            .Field("Loader", &Bootstrap::Loader)
            .Field("JsRunner", &Bootstrap::JsRunner)
            .Field("KeepAliveObjects", &Bootstrap::KeepAliveObjects);
        return true;
    }();
    (void)registered;
}

void Bootstrap::OnCreate() {
    Instance = engine::Ref<Bootstrap>(this);
    CaptureTaskHost::Instance = engine::Ref<engine::Component>(this);
    // -1 leaves the engine's frame rate as it is.
    if (FrameRate != -1) engine::Time::SetTargetFrameRate(FrameRate);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    for (const auto& object : KeepAliveObjects)
        if (object) engine::SceneManager::KeepAlive(object.Get());
    engine::SceneManager::KeepAlive(this);
    // Installed before OnStart shows the loading screen, so the loaders made for that screen can
    // already be these types.
    ui::ObjectFactory::SetLoaderExtension(imageLoaderCreator());
    ui::ObjectFactory::SetLoader3DExtension(loader3DCreator());
}

void Bootstrap::OnStart() {
    Loader->Init();
    Loader->Show(GameName, [this] { initAssetManager(); }, [this] { onLoadComplete(); });
}

void Bootstrap::initAssetManager() {
    // The callback holds its own reference to the loader instead of this, and tests it when it
    // runs, since the loader may be gone by then.
    engine::Ref<BaseLoader> loader = Loader;
    AssetManager::Initialize(GameName, VersionConfig, [loader] {
        if (loader) loader->StartLoad();
    }, ContentOptions);
}

void Bootstrap::onLoadComplete() {
    // Kept in a local because the loader may disappear while the scripts run; the request can then
    // still be given back.
    AssetRequestPtr request = Loader->JsAssetRequest;
    // Must run once on each path, as it drops one reference. The rethrow below keeps the failing
    // path from reaching the second call.
    auto giveBack = [&] {
        if (request) request->DecRef();
        if (Loader) Loader->JsAssetRequest = nullptr;
    };
    try {
        // A missing request or an unusable result reaches Run as a null list.
        JsRunner->Run(scriptTexts(request));
    } catch (...) {
        // The scripts failed to start; their texts still go to the delayed release.
        giveBack();
        throw;
    }
    giveBack();
}

void Bootstrap::JsInitFinish() {
    // The loading screen destroys itself once its curtain has opened; later calls find it gone.
    if (Loader) Loader->Hide();
}

void Bootstrap::OnFrame() {
    FrameAnimationManager::Instance()->Update();
    LoadImageManager::Instance().Update();
    AssetManager::Update();
}

void Bootstrap::OnDestruction() {
    // Cleared only while it still points here, so the end of an older Bootstrap does not wipe out
    // a newer one's entry.
    if (Instance.Get() == this) Instance = {};
    if (CaptureTaskHost::Instance.Get() == this) CaptureTaskHost::Instance = {};
}

}  // namespace Tovik
