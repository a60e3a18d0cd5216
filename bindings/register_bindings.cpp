/*
 * Fills one script environment with the game's bindings in a fixed order, the delegate type last
 * and through AddLazy.
 */
#include "bindings/register_bindings.h"

#include "bindings/auto_static_code_register.h"
#include "bindings/game_static_code_register.h"

namespace ScriptBindings {

void RegisterGameBindings(script::ScriptEnv& env) {
    AutoStaticCodeRegister::Register(env);
    GameStaticCodeRegister::Register(env);
    script::AddLazy<Engine_Action_Int32_SceneObject_Wrap>(env);
}

}  // namespace ScriptBindings
