#include "host/game_js_runner.h"

#include <functional>
#include <string>

#include "host/host_bindings.h"
#include "runtime/engine/application.h"
#include "runtime/script/script_env.h"

namespace Tovik {

std::string GameJsRunner::GetGameVersion() {
    return GameVersion.empty() ? engine::Application::Version() : GameVersion;
}

void GameJsRunner::RegisterBindings(script::ScriptEnv& env) {
    // CALL POINT for the generated registers, in this order, once they exist:
    //   AutoStaticCodeRegister::Register(env);
    //   GameStaticCodeRegister::Register(env);
    //   the delegate type callback of (int, scene object) with its Invoke.
    // Until then the host registers its own script-visible types.
    RegisterHostBindings(env);
}

void GameJsRunner::UsingActionFunc(script::ScriptEnv& env) {
    env.UsingAction<bool, std::string>();
    env.UsingAction<bool>();
}

}  // namespace Tovik
