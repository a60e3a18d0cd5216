#pragma once

#include <functional>

#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The callback of (int, scene object) that the host may hand to scripts; scripts call its Invoke.
using IntSceneObjectCallback = std::function<void(int, engine::Ref<engine::SceneObject>)>;
using Engine_Action_Int32_SceneObject_Wrap =
    script::DelegateWrap<"Engine.Action_Int32_SceneObject", void, int, engine::Ref<engine::SceneObject>>;

// What the game's runner registers (its RegisterBindings): the framework and platform register, the
// game register, then the delegate type above.
void RegisterGameBindings(script::ScriptEnv& env);

}  // namespace ScriptBindings
