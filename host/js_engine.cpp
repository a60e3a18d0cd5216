#include "host/js_engine.h"

#include <string>

#include "host/js_behaviour.h"
#include "host/js_runner.h"
#include "host/script_frame_batch.h"
#include "presentation/extensions/scene_ui_cameras.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"
#include "runtime/script/convert.h"
#include "runtime/script/script_env.h"
#include "runtime/script/script_key.h"

// Types of the framework's delegate kinds. Engine objects travel in callbacks by their handle type
// (engine::Ref), other host objects by pointer.
namespace Tovik {
class AssetUpdater;
class AssetRequest;
class FrameAnimation;
class JsBehaviour;
}  // namespace Tovik
namespace engine {
class Material;
}
namespace ui {
class Object;
class Component;
class List;
}  // namespace ui
namespace skeleton {
class TrackEntry;
}

namespace Tovik {

std::shared_ptr<JsEngine> JsEngine::Instance;
engine::Ref<engine::Camera> JsEngine::MainCamera;

namespace {
// The UI and scene conversions read the game camera from this field.
[[maybe_unused]] const bool mainCameraSlot = (SceneUiCameras::SetGameCameraSlot(&JsEngine::MainCamera), true);
}  // namespace

std::shared_ptr<JsEngine> JsEngine::Create(JsRunner& runner, std::shared_ptr<script::IScriptLoader> loader,
                                           int debugPort) {
    std::shared_ptr<JsEngine> engine(new JsEngine());
    // Instance names the engine from the start, as scripts evaluated during construction expect;
    // a construction that fails gives the previous engine its place back rather than leave a broken one.
    auto previous = Instance;
    Instance = engine;
    try {
        engine->construct(runner, std::move(loader), debugPort);
    } catch (...) {
        if (Instance == engine) Instance = previous;
        throw;
    }
    return engine;
}

void JsEngine::construct(JsRunner& runner, std::shared_ptr<script::IScriptLoader> loader, int debugPort) {
    MainCamera = runner.MainCamera;
    if (runner.GetSceneObject()) engine::SceneManager::KeepAlive(&runner);
    _jsRunner = engine::Ref<JsRunner>(&runner);

    script::CtorInfo info;
    info.loader = std::move(loader);
    info.debugPort = debugPort;
    info.registerMode = 2;
    info.registerBindings = [r = _jsRunner](script::ScriptEnv& env) { r.Get()->RegisterBindings(env); };

    script::ScriptEnv::EncryptKey = script::ScriptKey::Bytes();
    _jsEnv = std::make_unique<script::ScriptEnv>(info);

    UsingActionFunc(*_jsEnv);
    runner.UsingActionFunc(*_jsEnv);

    engine::Log::Info("App Version " + engine::Application::Version());
    _jsEnv->EvalBytes("tovik.js");
    _jsEnv->EvalBytes("transaction.js");
    _jsEnv->EvalBytes("social.js");
    // The script components' frame callbacks of the newest engine run from one entry per frame.
    _frameBatch = std::make_unique<ScriptFrameBatch>(*_jsEnv);
    _frameBatch->Install();
}

JsEngine::~JsEngine() = default;

void JsEngine::Start() {
    JsRunner* runner = _jsRunner.Checked();
    runner->OnAppFocus = OnAppFocus;
    runner->OnAppPause = OnAppPause;
    // Components of the scenes loaded before the scripts ran get the scripts' init now.
    JsBehaviour::InitExisting();
    _jsUpdate = OnStartGame ? OnStartGame() : nullptr;
    _running = true;
}

void JsEngine::Update() {
    if (!_running) return;
    _jsEnv->Tick();
    if (_jsUpdate) _jsUpdate(engine::Time::FrameTime());
}

void JsEngine::LoadFile(const std::string& name) { Env().EvalBytes(name); }

std::string JsEngine::GetGameVersion() const { return _jsRunner.Get()->GetGameVersion(); }

script::ScriptEnv& JsEngine::Env() const {
    if (!_jsEnv) throw engine::NullReferenceException("the script engine has no environment");
    return *_jsEnv;
}

void JsEngine::UsingActionFunc(script::ScriptEnv& env) {
    // Our binding layer converts only declared kinds, so the kinds every engine needs come first:
    // callbacks without arguments and the OnStartGame function.
    env.UsingAction<>();
    env.UsingFunc<std::function<void(float)>>();

    env.UsingAction<int>();
    env.UsingAction<int, int>();
    env.UsingAction<float>();
    env.UsingAction<float, float>();
    env.UsingAction<float, float, float>();
    env.UsingAction<bool>();
    env.UsingAction<bool, bool>();
    env.UsingAction<bool, AssetUpdater*>();
    env.UsingAction<JsEngine*>();
    env.UsingAction<AssetRequest*>();
    env.UsingAction<engine::Scene*>();  // AssetManager.ReleaseScene
    env.UsingAction<engine::Ref<FrameAnimation>>();
    env.UsingAction<engine::Ref<JsBehaviour>>();
    env.UsingAction<int, ui::Object*>();
    env.UsingAction<ui::Object*>();
    env.UsingAction<std::string>();
    env.UsingAction<std::string, std::string, std::string>();
    env.UsingAction<engine::Ref<engine::Material>>();
    env.UsingAction<ui::List*>();
    env.UsingAction<skeleton::TrackEntry*>();
    env.UsingAction<int, int, std::function<void(int, engine::Ref<engine::SceneObject>)>>();
    env.UsingAction<int, engine::Ref<engine::SceneObject>>();

    env.UsingFunc<float>();
    env.UsingFunc<ui::Object*>();
    env.UsingFunc<ui::Component*>();
    env.UsingFunc<std::string, int>();
}

}  // namespace Tovik
