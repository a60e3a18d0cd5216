/*
 * Sets up process-wide engine state for a boot, loads the first scene and steps it frame by frame.
 * The constructor's order matters: paths and screen size, then the resource root, then the types
 * and fonts that content names, then the scene, whose start-up component supplies the loader to
 * watch. Each frame steps the player, shows the watch the loader and script state, then waits on
 * the network. The destructor clears the same global state, so two sessions must not overlap.
 */
#include "apps/tovik/boot_session.h"

#include "apps/tovik/content_types.h"
#include "assets/asset_manager.h"
#include "assets/asset_updater.h"
#include "host/bootstrap/bootstrap.h"
#include "host/js_behaviour.h"
#include "host/js_engine.h"
#include "presentation/animation/frame_animation_manager.h"
#include "runtime/content/built_in_resources.h"
#include "runtime/content/content_system.h"
#include "runtime/engine/application.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/screen.h"
#include "runtime/net/http_client.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/root.h"

namespace fs = std::filesystem;

namespace tovik {
namespace {

constexpr const char* kFirstScene = "Start";

}  // namespace

fs::path BootSession::DefaultResources(const char* argv0) {
    std::error_code ec;
    // The link gives the binary's real place however it was started; if it cannot be read, argv[0]
    // is resolved against the working directory. A binary at /opt/tovik/tovik yields
    // /opt/tovik/resources.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0 ? argv0 : "tovik", ec);
    return self.parent_path() / "resources";
}

BootSession::BootSession(const RunnerOptions& options, fs::path resources, LoadingWatch::Print print)
    // Absolute: the engine takes a relative capture name from the persistent data folder.
    : _options(options),
      _watch(options.capturesDir.empty() ? fs::path() : fs::absolute(options.capturesDir).lexically_normal(),
             std::move(print)) {
    engine::Log::SetMainThread();
    engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultPersistentDataPath()
                                                                       : options.dataDir);
    engine::Screen::SetSize(options.screenWidth, options.screenHeight);
    // The scripts' own captures (relative names) land beside the boot's.
    if (!_watch.CapturesDir().empty()) engine::ScreenCapture::SetScreenshotFolder(_watch.CapturesDir().string());
    // Comes before anything is loaded: the fonts and the scene below are both read from this root.
    content::BuiltInResources::SetRoot(std::move(resources));
    RegisterContentTypes();
    RegisterBuiltInFonts();
    Tovik::AssetUpdater::InstallAsManagerUpdater();

    auto scene = content::BuiltInResources::Load<engine::SceneAsset>(kFirstScene);
    if (!scene)
        throw engine::Exception("the built-in resources " + content::BuiltInResources::Root().string() + " have no " +
                                kFirstScene + ".scene that can be read");
    // The scene has to be built by the time LoadScene returns: the callback borrows the local
    // asset, and the next lines read Bootstrap::Instance.
    engine::SceneManager::LoadScene(kFirstScene, engine::SceneLoadMode::Single,
                                    [&](engine::Scene&) { engine::AuthoredData::BuildScene(scene->Data()); });
    auto bootstrap = Tovik::Bootstrap::Instance;
    if (!bootstrap || !bootstrap->Loader || !bootstrap->JsRunner)
        throw engine::Exception("the first scene has no start-up component with a loading screen and a script runner");
    if (!options.server.empty()) bootstrap->Loader->ReleaseVersionUrl = options.server;
    // The loader can go away during the boot, so the watch gets whatever Get() returns each frame
    // and checks it for null and IsAlive.
    _loader = bootstrap->Loader;
}

BootSession::~BootSession() {
    // Shutdown runs while the script engine, asset manager and UI are still there; Player::Reset
    // closes the sequence.
    engine::Player::Shutdown();
    Tovik::JsBehaviour::BehaviourInit = nullptr;
    Tovik::JsEngine::Instance.reset();
    Tovik::AssetManager::Reset();
    Tovik::AssetManager::SetUpdaterFactory({});
    content::ContentSystem::Shutdown();
    Tovik::FrameAnimationManager::Destroy();
    ui::Package::RemoveAllPackages();
    ui::ObjectFactory::Reset();
    ui::FontManager::Reset();
    ui::Root::Reset();
    content::BuiltInResources::UnloadAll();
    engine::ScreenCapture::SetScreenshotFolder("");
    engine::Player::Reset();
}

void BootSession::Frame() {
    engine::Player::Step(_options.frameTime);
    ++_frames;
    _watch.Observe(_loader.Get(), ScriptsRunning());
    // Between frames the runner waits for the network rather than spin while a transfer runs.
    const int frameMs = static_cast<int>(_options.frameTime * 1000);
    // The cast truncates: 1/60 s gives 16 ms. A frame time under a millisecond, 0 included, would
    // give 0, so the wait is raised to 1.
    net::HttpClient::Instance().WaitForActivity(frameMs > 0 ? frameMs : 1);
}

// No engine instance counts as not running, so this can be asked at any point of the boot.
bool BootSession::ScriptsRunning() const { return Tovik::JsEngine::Instance && Tovik::JsEngine::Instance->Running(); }

bool BootSession::QuitRequested() const { return engine::Application::QuitRequested(); }

}  // namespace tovik
