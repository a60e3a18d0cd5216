/*
 * Binds Game::Loading to scripts with a constructor and three methods, and no field entries.
 */
#pragma once

#include "game/scene/loading.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Game_Loading_Wrap {
    using Class = Game::Loading;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.Loading";

    // Whatever the arguments: a loading screen on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_Loading_Wrap, script::Fn<&New>>;
    using M_SetLoadPercent = script::Method<"SetLoadPercent", script::Fn<&Class::SetLoadPercent>>;
    using M_HideLoad = script::Method<"HideLoad", script::Fn<&Class::HideLoad>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;

    // HideLoad and Hide are separate C++ functions with an entry each. No AddableComponent is
    // listed, so this wrap offers scripts construction, but not adding the component to a scene
    // object.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_Loading_Wrap, Constructor, M_SetLoadPercent, M_HideLoad, M_Hide>();
    }
};

}  // namespace ScriptBindings
