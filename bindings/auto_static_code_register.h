#pragma once

#include "runtime/script/script_env.h"

namespace ScriptBindings {

// Lazy registrations of the framework's and the platform's script-visible types, in their order; the
// raw-copy value types also get their eager raw-copy registration right after their lazy one.
class AutoStaticCodeRegister {
public:
    static void Register(script::ScriptEnv& env);
};

}  // namespace ScriptBindings
