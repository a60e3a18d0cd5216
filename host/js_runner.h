#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/hook_list.h"
#include "runtime/script/js_loader.h"

namespace engine {
class Camera;
}
namespace script {
class ScriptEnv;
}

namespace Tovik {

class JsEngine;

// The script runner component: builds the engine from the delivered script assets, then ticks it
// every frame and passes focus and pause changes on to the scripts.
class JsRunner : public engine::Behaviour {
public:
    // Authored, read by nothing: the engine is always built without an inspector.
    int DebugPort = 9229;
    bool WaitDebugger = false;
    // Names without ".js", evaluated after the preload scripts and before "main.js".
    std::vector<std::string> ExtraScripts;
    engine::Ref<engine::Camera> MainCamera;
    // Copies of the engine's callbacks, taken once by JsEngine::Start.
    std::function<void(bool)> OnAppFocus;
    std::function<void(bool)> OnAppPause;
    // Fired once, right after the engine is built.
    engine::HookList<> OnStart;

    // Evaluates the scripts and starts them; a missing or failing script is raised out of here and
    // nothing ticks.
    void Run(std::shared_ptr<const ScriptTextAssetList> list);
    const std::shared_ptr<JsEngine>& Engine() const { return _engine; }

    // Adds the authored fields (DebugPort, WaitDebugger, ExtraScripts, MainCamera) to a runner's table.
    template <class T>
    static void AddAuthoredFields(engine::AuthoredData::ComponentTable<T>& table) {
        static_assert(std::is_base_of_v<JsRunner, T>, "the table is a script runner's");
        table.Field("DebugPort", &JsRunner::DebugPort)
            .Field("WaitDebugger", &JsRunner::WaitDebugger)
            .Field("ExtraScripts", &JsRunner::ExtraScripts)
            .Field("MainCamera", &JsRunner::MainCamera);
    }

    virtual std::string GetGameVersion();
    virtual void RegisterBindings(script::ScriptEnv& env);
    virtual void UsingActionFunc(script::ScriptEnv& env);

protected:
    void OnFrame() override;
    void OnFocusChange(bool focused) override;
    void OnPauseChange(bool paused) override;
    void OnDestruction() override;

private:
    std::shared_ptr<JsEngine> _engine;
};

}  // namespace Tovik
