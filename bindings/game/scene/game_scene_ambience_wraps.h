/*
 * Describes three scene components to the script runtime at compile time. Each struct ties the
 * names scripts use to pointers to C++ members, and GetRegisterInfo gathers those ties, the
 * constructor and the AddableComponent entry into one TypeBindingInfo. The structs keep no state
 * of their own; GameStaticCodeRegister::Register hands each of them to script::AddLazy.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/scene_ambience.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its arguments; every constructor makes a component on no scene object.
struct Game_NPCNode_Wrap {
    using Class = Game::NPCNode;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.NPCNode";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_NPCNode_Wrap, script::Fn<&New>>;
    using P_Skeleton = script::Field<"Skeleton", &Class::Skeleton>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // An alias takes effect only by being listed in this call: a Field or Method declared
        // above but left out here would not be in the returned info.
        return script::MakeRegisterInfo<Game_NPCNode_Wrap, Constructor, P_Skeleton, AddableComponent<Class>>();
    }
};

struct Game_Leaflet_Wrap {
    using Class = Game::Leaflet;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.Leaflet";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_Leaflet_Wrap, script::Fn<&New>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using P_OnFinish = script::Field<"OnFinish", &Class::OnFinish>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_Leaflet_Wrap, Constructor, M_Play, P_OnFinish, AddableComponent<Class>>();
    }
};

// Register follows this binding with env.UsingAction<float>() for the end callback, so a change to
// that callback's parameter list has to be matched there.
struct Game_AreaAnimator_Wrap {
    using Class = Game::AreaAnimator;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.AreaAnimator";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_AreaAnimator_Wrap, script::Fn<&New>>;
    using M_Load = script::Method<"Load", script::Fn<&Class::Load>>;
    using M_EndAnim = script::Method<"EndAnim", script::Fn<&Class::EndAnim>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_AreaAnimator_Wrap, Constructor, M_Load, M_EndAnim,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
