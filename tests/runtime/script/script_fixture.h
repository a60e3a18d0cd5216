#pragma once

#include <memory>
#include <string>

#include "runtime/engine/log.h"
#include "runtime/script/convert.h"
#include "runtime/script/js_loader.h"
#include "runtime/script/script_env.h"

namespace script::testing {

// Script assets packed with the current key (the bootstrap script first) and a way to run snippets.
struct ScriptFixture {
    std::shared_ptr<Tovik::ScriptTextAssetList> list = std::make_shared<Tovik::ScriptTextAssetList>();
    int snippets = 0;

    ScriptFixture() {
        engine::Log::SetEcho(false);
        Add(BootstrapScriptName, std::string(BootstrapScriptSource()));
    }
    void Add(const std::string& name, const std::string& source) { list->push_back(Tovik::JsLoader::Packed(name, source)); }
    CtorInfo Info(std::function<void(ScriptEnv&)> registerBindings = {}) {
        CtorInfo info;
        info.loader = std::make_shared<Tovik::JsLoader>(list);
        info.registerBindings = std::move(registerBindings);
        return info;
    }
    std::unique_ptr<ScriptEnv> Make(std::function<void(ScriptEnv&)> registerBindings = {}) {
        return std::make_unique<ScriptEnv>(Info(std::move(registerBindings)));
    }
    // Evaluates `source` as a fresh script; throws what EvalBytes throws.
    void Run(ScriptEnv& env, const std::string& source) {
        std::string name = "snippet" + std::to_string(++snippets) + ".js";
        Add(name, source);
        env.EvalBytes(name);
    }
    // The message of the error `source` throws (caught in script), or "" when it throws nothing.
    std::string ErrorOf(ScriptEnv& env, const std::string& source) {
        Run(env, "globalThis.__err = ''; try { " + source + " } catch (e) { globalThis.__err = String(e.message); }");
        return GetGlobal<std::string>(env, "__err");
    }
};

inline void CollectGarbage(ScriptEnv& env) {
    JS_GC(env.Context());
    env.Tick();
}

}  // namespace script::testing
