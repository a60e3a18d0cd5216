#pragma once

#include "runtime/script/script_env.h"

// The framework and platform register is compiled in slices, one translation unit each, so that a
// build instantiates the bindings in parallel; AutoStaticCodeRegister::Register runs them in order.
namespace ScriptBindings::AutoStaticCodeRegisterParts {

// Platform services, the tweening package, the skeletal runtime, the base library, lists and the
// framework's loaders, assets and helpers.
void Framework(script::ScriptEnv& env);
// The engine's kinds, the raw-copy value types among them, and the framework's capture, file and
// console kinds.
void Engine(script::ScriptEnv& env);
// The UI toolkit's stage, display objects, rendering, text, events, gestures, filters and eases.
void UiDisplay(script::ScriptEnv& env);
// The UI toolkit's objects, gears, packages and services.
void UiObjects(script::ScriptEnv& env);

}  // namespace ScriptBindings::AutoStaticCodeRegisterParts
