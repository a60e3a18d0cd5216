/*
 * Ties the script runner to the game: constructing one installs the hook that receives the checked
 * version, and JsEngine calls the overrides while it builds the environment.
 */
#include "host/runner/game_js_runner.h"

#include <functional>
#include <string>

#include "bindings/register_bindings.h"
#include "game/scene/loading_host.h"
#include "runtime/engine/application.h"
#include "runtime/script/script_env.h"

namespace Tovik {

void GameJsRunner::RegisterAuthoredType() {
    // The static initializer runs on the first call only, so repeated calls do not register the
    // component again.
    static const bool registered = [] {
        auto table = engine::AuthoredData::Component<GameJsRunner>("GameJsRunner");
        AddAuthoredFields(table);
        return true;
    }();
    (void)registered;
}

GameJsRunner::GameJsRunner() {
    // The hook captures no runner: it writes to the one passed in, and a runner of another class
    // is left unchanged.
    Game::LoadingHost::SetGameVersion = [](JsRunner& runner, const std::string& gameVersion) {
        if (auto* game = dynamic_cast<GameJsRunner*>(&runner)) game->GameVersion = gameVersion;
    };
}

std::string GameJsRunner::GetGameVersion() {
    return GameVersion.empty() ? engine::Application::Version() : GameVersion;
}

void GameJsRunner::RegisterBindings(script::ScriptEnv& env) {
    // The framework and platform register, the game register, then the callback of (int, scene object).
    ScriptBindings::RegisterGameBindings(env);
}

void GameJsRunner::UsingActionFunc(script::ScriptEnv& env) {
    env.UsingAction<bool, std::string>();
    env.UsingAction<bool>();
}

}  // namespace Tovik
