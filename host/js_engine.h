#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/engine/ref.h"

namespace engine {
class Camera;
}
namespace script {
class IScriptLoader;
class ScriptEnv;
}  // namespace script

namespace Tovik {

class JsRunner;
class ScriptFrameBatch;

// Owns the scripting environment: built once by the runner, ticked every frame while running.
class JsEngine : public std::enable_shared_from_this<JsEngine> {
public:
    // The engine most recently constructed; kept until replaced, so the environment outlives the runner.
    static std::shared_ptr<JsEngine> Instance;
    static engine::Ref<engine::Camera> MainCamera;

    std::function<void()> OnBeforeDestroy;  // a slot for scripts; nothing here calls it
    std::function<void(bool)> OnAppFocus;
    std::function<void(bool)> OnAppPause;
    std::function<std::function<void(float)>()> OnStartGame;

    // Makes the engine and stores it in Instance; `runner` must be alive. Throws what the environment's
    // construction or the preload scripts throw.
    static std::shared_ptr<JsEngine> Create(JsRunner& runner, std::shared_ptr<script::IScriptLoader> loader,
                                            int debugPort = -1);
    ~JsEngine();
    JsEngine(const JsEngine&) = delete;
    JsEngine& operator=(const JsEngine&) = delete;

    void Start();
    void Update();
    void Pause() { _running = false; }
    void Resume() { _running = true; }
    void LoadFile(const std::string& name);
    std::string GetGameVersion() const;
    script::ScriptEnv& Env() const;
    bool Running() const { return _running; }

    // The framework's delegate kinds, declared to every environment.
    static void UsingActionFunc(script::ScriptEnv& env);
    // Profiling hooks for scripts; they do nothing here.
    static void BeginSample(const std::string& name) { (void)name; }
    static void EndSample() {}

private:
    JsEngine() = default;
    void construct(JsRunner& runner, std::shared_ptr<script::IScriptLoader> loader, int debugPort);

    bool _running = false;
    std::unique_ptr<script::ScriptEnv> _jsEnv;
    // After the environment: it goes first.
    std::unique_ptr<ScriptFrameBatch> _frameBatch;
    engine::Ref<JsRunner> _jsRunner;
    std::function<void(float)> _jsUpdate;
};

}  // namespace Tovik

namespace script {
template <class T>
struct ObjectKeep;
}
// The engine owns the environment its scripts run in, so a script's handle to it observes it and
// never keeps it: a kept one would be a cycle that no one frees.
template <>
struct script::ObjectKeep<Tovik::JsEngine> {
    static std::shared_ptr<void> Keep(Tovik::JsEngine*) { return {}; }
};
