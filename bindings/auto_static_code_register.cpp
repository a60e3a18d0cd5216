#include "bindings/auto_static_code_register.h"

#include "bindings/auto_static_code_register_parts.h"

namespace ScriptBindings {

// One `script::AddLazy<Wrap>(env);` line per script-visible type, at the type's place in the order, in
// the part that holds that stretch of it (the part files include every binding header).
void AutoStaticCodeRegister::Register(script::ScriptEnv& env) {
    AutoStaticCodeRegisterParts::Framework(env);
    AutoStaticCodeRegisterParts::Engine(env);
    AutoStaticCodeRegisterParts::UiDisplay(env);
    AutoStaticCodeRegisterParts::UiObjects(env);
}

}  // namespace ScriptBindings
