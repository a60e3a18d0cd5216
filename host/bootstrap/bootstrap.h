#pragma once

#include <string>
#include <vector>

#include "assets/base_loader.h"
#include "host/js_runner.h"
#include "runtime/content/content_system.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Tovik {

// Where the application starts: on creation it sets the frame rate, keeps the screen on, keeps itself
// and its listed objects across scene loads and makes the toolkit's loaders the asset-managed ones;
// when it starts it drives the loading screen through its load; once loading is complete it hands the
// script assets to the runner; every frame it advances the shared managers. The scripts dismiss the
// loading screen through JsInitFinish.
class Bootstrap : public engine::Behaviour {
public:
    static inline engine::Ref<Bootstrap> Instance;

    std::string GameName = "Game";
    std::string VersionConfig = "version.config";
    // -1 leaves the engine's target frame rate as it is.
    int FrameRate = -1;
    engine::Ref<BaseLoader> Loader;
    engine::Ref<Tovik::JsRunner> JsRunner;
    std::vector<engine::Ref<engine::SceneObject>> KeepAliveObjects;
    // How the asset manager starts its content system (the bundle cache folder); the defaults unless
    // the runner says otherwise. Not authored.
    content::ContentOptions ContentOptions;

    // Asks the loading screen to hide; any number of calls. A loading screen that is gone is left alone.
    void JsInitFinish();

    // Makes "Bootstrap" an authored component (GameName, VersionConfig, FrameRate, Loader, JsRunner,
    // KeepAliveObjects), and "JsRunner" and "GameJsRunner" with the runner's authored fields.
    static void RegisterAuthoredTypes();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestruction() override;

private:
    void initAssetManager();
    void onLoadComplete();
};

}  // namespace Tovik
