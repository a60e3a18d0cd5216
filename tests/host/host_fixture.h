/*
 * Gives tests a reset engine and a small script package to run in it. A test passes main.js source
 * to Scripts, hands the returned list to a runner, and then reads globals or evaluates snippets
 * through that runner. The fixture keeps the same list, so Eval can add files to it later.
 * Teardown clears the static script state between tests.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/runner/game_js_runner.h"
#include "host/js_behaviour.h"
#include "host/js_engine.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/script/convert.h"
#include "runtime/script/js_loader.h"
#include "runtime/script/script_env.h"

namespace hosttest {

constexpr float kFrame = 1.0f / 60;

// A fresh engine per test; the script engine and the shared script callback go with it.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
    }
    // The script callback is dropped before the engine instance, because a script function must
    // not outlive the environment it came from.
    void TearDown() override {
        engine::Player::Reset();
        Tovik::JsBehaviour::BehaviourInit = nullptr;
        Tovik::JsEngine::Instance.reset();
    }

    // The package's bootstrap and the three preload scripts, each noting its name in `order`.
    std::shared_ptr<Tovik::ScriptTextAssetList> Scripts(const std::string& mainSource,
                                                        const std::vector<std::string>& skip = {}) {
        auto list = std::make_shared<Tovik::ScriptTextAssetList>();
        auto add = [&](const std::string& name, const std::string& source) {
            // A skipped name is left out silently, which lets a test build an incomplete package.
            for (const auto& s : skip)
                if (s == name) return;
            list->push_back(Tovik::JsLoader::Packed(name, source));
        };
        add(script::BootstrapScriptName, std::string(script::BootstrapScriptSource()));
        // This has to run before the other three, since it defines the note function they call.
        // Its own entry records whether Host was already defined at that point.
        add("tovik.js",
            "globalThis.order = ['tovik.js:' + typeof Host]; globalThis.note = (n) => order.push(n);"
            "globalThis.E = () => Host.Tovik.JsEngine.Instance;");
        add("transaction.js", "note('transaction.js');");
        add("social.js", "note('social.js');");
        add("main.js", "note('main.js');" + mainSource);
        // Shares ownership with the caller, so later additions reach a loader that holds the same
        // list.
        _list = list;
        return list;
    }
    static void AddToList(Tovik::ScriptTextAssetList& list, const std::string& name, const std::string& source) {
        list.push_back(Tovik::JsLoader::Packed(name, source));
    }

    engine::Ref<Tovik::GameJsRunner> MakeRunner() {
        return engine::SceneObject::Create("Runner")->AddComponent<Tovik::GameJsRunner>();
    }

    script::ScriptEnv& Env(Tovik::JsRunner& runner) { return runner.Engine()->Env(); }
    template <class T>
    T Global(Tovik::JsRunner& runner, const char* name) {
        return script::GetGlobal<T>(Env(runner), name);
    }
    // Evaluates a snippet in the runner's environment: the loader reads the shared list as it is now.
    void Eval(Tovik::JsRunner& runner, const std::string& source) {
        // A new number each time keeps a snippet from being looked up under an earlier one's name.
        std::string name = "snippet" + std::to_string(++_snippets) + ".js";
        // Needs an earlier call to Scripts, because the list is null until then.
        _list->push_back(Tovik::JsLoader::Packed(name, source));
        runner.Engine()->LoadFile(name);
    }

private:
    std::shared_ptr<Tovik::ScriptTextAssetList> _list;
    int _snippets = 0;
};

}  // namespace hosttest
