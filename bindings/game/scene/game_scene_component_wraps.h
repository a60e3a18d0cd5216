/*
 * Binds two scene components, which expose methods but no fields, to the script runtime. Both
 * construct through the shared NewBareComponent template instead of a New function of their own,
 * and both pass their aliases to MakeRegisterInfo, whose result describes the class to scripts.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/function_unlock.h"
#include "game/scene/web_view.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The quoted name and the C++ pointer are independent: renaming PlayShow in C++ changes only the
// pointer, while the string has to stay as it is for as long as scripts call it.
struct Game_FunctionUnlock_Wrap {
    using Class = Game::FunctionUnlock;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.FunctionUnlock";

    using Constructor = script::Constructor<Game_FunctionUnlock_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_PlayShow = script::Method<"PlayShow", script::Fn<&Class::PlayShow>>;
    using M_PlayIdle = script::Method<"PlayIdle", script::Fn<&Class::PlayIdle>>;
    using M_Reset = script::Method<"Reset", script::Fn<&Class::Reset>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FunctionUnlock_Wrap, Constructor, M_PlayShow, M_PlayIdle, M_Reset,
                                        AddableComponent<Class>>();
    }
};

struct Game_WebView_Wrap {
    using Class = Game::WebView;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.WebView";

    using Constructor = script::Constructor<Game_WebView_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Load = script::Method<"Load", script::Fn<&Class::Load>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_WebView_Wrap, Constructor, M_Load, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
