/*
 * Run builds the engine, fires OnStart and evaluates the scripts before starting it; frames then
 * go to the engine directly, while focus and pause changes go through the callbacks copied here.
 */
#include "host/js_runner.h"

#include "host/js_engine.h"
#include "runtime/engine/application.h"

namespace Tovik {

void JsRunner::Run(std::shared_ptr<const ScriptTextAssetList> list) {
    auto loader = std::make_shared<JsLoader>(std::move(list));
    _engine = JsEngine::Create(*this, std::move(loader), -1);
    OnStart.Call();
    for (const auto& name : ExtraScripts) _engine->LoadFile(name + ".js");
    _engine->LoadFile("main.js");
    // Start comes last because it copies the focus and pause callbacks and calls OnStartGame,
    // which the scripts must have set by then.
    _engine->Start();
}

std::string JsRunner::GetGameVersion() { return engine::Application::Version(); }

void JsRunner::RegisterBindings(script::ScriptEnv&) {}

void JsRunner::UsingActionFunc(script::ScriptEnv&) {}

void JsRunner::OnFrame() {
    // After a script fails in Run the engine is already held here, but its Update returns at once
    // because Start never ran.
    if (_engine) _engine->Update();
}

void JsRunner::OnFocusChange(bool focused) {
    if (OnAppFocus) OnAppFocus(focused);
}

void JsRunner::OnPauseChange(bool paused) {
    if (OnAppPause) OnAppPause(paused);
}

// The environment stays: JsEngine::Instance still holds the engine.
void JsRunner::OnDestruction() { _engine.reset(); }

}  // namespace Tovik
