#pragma once

#include "runtime/script/script_env.h"

namespace ScriptBindings {

// Lazy registrations of the game's classes (`Game_<Class>_Wrap`), in their order.
class GameStaticCodeRegister {
public:
    static void Register(script::ScriptEnv& env);
};

}  // namespace ScriptBindings
