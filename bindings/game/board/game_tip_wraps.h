/*
 * Makes the board's tip classes and Game::Surprise available to scripts through stateless wraps.
 * Each wrap's New supplies the object when a script constructs the class, and its GetRegisterInfo
 * hands the listed methods and fields to the binding layer. Game::InOutTip names Game::NormalTip
 * as its Base and adds to its entries, while Game::Surprise stands apart on engine::Component.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/board/in_out_tip.h"
#include "game/board/normal_tip.h"
#include "game/board/surprise.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its arguments.
struct Game_NormalTip_Wrap {
    using Class = Game::NormalTip;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.NormalTip";

    // Whatever the arguments: a tip on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_NormalTip_Wrap, script::Fn<&New>>;
    using M_Show = script::Method<"Show", script::Fn<&Class::Show>>;
    using M_ShowXYZ = script::Method<"ShowXYZ", script::Fn<&Class::ShowXYZ>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;
    using M_OnAnimEnd = script::Method<"OnAnimEnd", script::Fn<&Class::OnAnimEnd>>;
    using P_Anim = script::Field<"Anim", &Class::Anim>;
    using P_OnFadeOut = script::Field<"OnFadeOut", &Class::OnFadeOut>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_NormalTip_Wrap, Constructor, M_Show, M_ShowXYZ, M_Hide, M_OnAnimEnd,
                                        P_Anim, P_OnFadeOut, AddableComponent<Class>>();
    }
};

// OnAnimEnd is an entry of both tip wraps; &Class::OnAnimEnd here is looked up in Game::InOutTip
// first, so a version declared there is the one bound. Show, ShowXYZ, Hide, Anim and OnFadeOut
// remain with the base wrap.
struct Game_InOutTip_Wrap {
    using Class = Game::InOutTip;
    using Base = Game::NormalTip;
    static constexpr script::FixedString FullName = "Game.InOutTip";

    // The wraps do not inherit from each other, and the New of the base wrap would make a
    // Game::NormalTip, so this class needs its own.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_InOutTip_Wrap, script::Fn<&New>>;
    using M_ShowTip = script::Method<"ShowTip", script::Fn<&Class::ShowTip>>;
    using M_OnAnimEnd = script::Method<"OnAnimEnd", script::Fn<&Class::OnAnimEnd>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_InOutTip_Wrap, Constructor, M_ShowTip, M_OnAnimEnd,
                                        AddableComponent<Class>>();
    }
};

// OnAnimEnd is bound as a field here, whereas on the tips the same name is a method that scripts
// call.
struct Game_Surprise_Wrap {
    using Class = Game::Surprise;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.Surprise";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_Surprise_Wrap, script::Fn<&New>>;
    using M_Show = script::Method<"Show", script::Fn<&Class::Show>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;
    using P_Animation = script::Field<"Animation", &Class::Animation>;
    using P_OnAnimEnd = script::Field<"OnAnimEnd", &Class::OnAnimEnd>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_Surprise_Wrap, Constructor, M_Show, M_Hide, P_Animation, P_OnAnimEnd,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
