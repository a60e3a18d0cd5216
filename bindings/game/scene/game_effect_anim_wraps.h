/*
 * Describes the scene's effect, particle and skeleton helper components to the script layer. Each
 * wrap takes its factory from NewBareComponent, names its members through aliases and returns them
 * from GetRegisterInfo along with AddableComponent. The wraps of Game::EffectAnimHandlerRecycle
 * and Game::ParticleSystemStopped also have UsingActionFunc, a separate step that works on a
 * script::ScriptEnv and is not reached from GetRegisterInfo. Game::EffectAnimHandlerRecycle is
 * also the Base of Game::CDSpeed in the board bindings, so its entries matter to that class too.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/effect_anims.h"
#include "game/scene/particle_helpers.h"
#include "game/scene/skeleton_alpha.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its arguments' count.

struct Game_DestroyControl_Wrap {
    using Class = Game::DestroyControl;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.DestroyControl";

    using Constructor = script::Constructor<Game_DestroyControl_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_SetComplete = script::Method<"SetComplete", script::Fn<&Class::SetComplete>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_DestroyControl_Wrap, Constructor, M_SetComplete, AddableComponent<Class>>();
    }
};

// Shares Play, Animation and OnAnimEnd with Game::EffectAnimHandlerRecycle by name only: this
// class names engine::Component as Base, and its wrap has no Stop or poolId.
struct Game_EffectAnimEndRecycle_Wrap {
    using Class = Game::EffectAnimEndRecycle;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.EffectAnimEndRecycle";

    using Constructor = script::Constructor<Game_EffectAnimEndRecycle_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using P_Animation = script::Field<"Animation", &Class::Animation>;
    using P_OnAnimEnd = script::Field<"OnAnimEnd", &Class::OnAnimEnd>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_EffectAnimEndRecycle_Wrap, Constructor, M_Play, P_Animation, P_OnAnimEnd,
                                        AddableComponent<Class>>();
    }
};

struct Game_EffectAnimHandlerRecycle_Wrap {
    using Class = Game::EffectAnimHandlerRecycle;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.EffectAnimHandlerRecycle";

    using Constructor = script::Constructor<Game_EffectAnimHandlerRecycle_Wrap, script::Fn<&NewBareComponent<Class>>>;
    // Virtual: a subclass's own Play and Stop run.
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop>>;
    using P_Animation = script::Field<"Animation", &Class::Animation>;
    using P_OnAnimEnd = script::Field<"OnAnimEnd", &Class::OnAnimEnd>;
    using P_poolId = script::Field<"poolId", &Class::poolId>;

    // Names std::int32_t to the environment as the argument type of an action. The call acts on
    // env and adds nothing to the binding info, so each ScriptEnv that is to know the type needs
    // its own call.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<std::int32_t>(); }

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_EffectAnimHandlerRecycle_Wrap, Constructor, M_Play, M_Stop, P_Animation,
                                        P_OnAnimEnd, P_poolId, AddableComponent<Class>>();
    }
};

// Has Play and Stop like Game::EffectAnimHandlerRecycle, but no OnAnimEnd field, so a script
// written against that field cannot be moved to this component unchanged.
struct Game_EffectAnim_Wrap {
    using Class = Game::EffectAnim;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.EffectAnim";

    using Constructor = script::Constructor<Game_EffectAnim_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop>>;
    using P_defaultAnim = script::Field<"defaultAnim", &Class::defaultAnim>;
    using P_Animation = script::Field<"Animation", &Class::Animation>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_EffectAnim_Wrap, Constructor, M_Play, M_Stop, P_defaultAnim, P_Animation,
                                        AddableComponent<Class>>();
    }
};

// The method is PlayAnimation here, not Play, so scripts cannot swap this component for
// Game::EffectAnim without changing the call.
struct Game_SpecialEffect_Wrap {
    using Class = Game::SpecialEffect;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.SpecialEffect";

    using Constructor = script::Constructor<Game_SpecialEffect_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_PlayAnimation = script::Method<"PlayAnimation", script::Fn<&Class::PlayAnimation>>;
    using P_Animation = script::Field<"Animation", &Class::Animation>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_SpecialEffect_Wrap, Constructor, M_PlayAnimation, P_Animation,
                                        AddableComponent<Class>>();
    }
};

struct Game_SkeletonAlpha_Wrap {
    using Class = Game::SkeletonAlpha;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.SkeletonAlpha";

    using Constructor = script::Constructor<Game_SkeletonAlpha_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_SetAlpha = script::Method<"SetAlpha", script::Fn<&Class::SetAlpha>>;
    using M_SyncAlpha = script::Method<"SyncAlpha", script::Fn<&Class::SyncAlpha>>;
    using P_skeleton = script::Field<"skeleton", &Class::skeleton>;

    // The script name skeleton copies the C++ spelling, lower case included. The string and the
    // member pointer are separate arguments, so the compiler would not notice if the two drifted
    // apart.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_SkeletonAlpha_Wrap, Constructor, M_SetAlpha, M_SyncAlpha, P_skeleton,
                                        AddableComponent<Class>>();
    }
};

// OnStop is the only member entry; this wrap gives scripts no method to call on the component.
struct Game_ParticleSystemStopped_Wrap {
    using Class = Game::ParticleSystemStopped;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.ParticleSystemStopped";

    using Constructor = script::Constructor<Game_ParticleSystemStopped_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using P_OnStop = script::Field<"OnStop", &Class::OnStop>;

    // Here the action's argument is an engine::Ref to a scene object, not a plain number. Building
    // the binding info does not make this call, so registering the type alone does not name the
    // action type to env.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<engine::Ref<engine::SceneObject>>(); }

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_ParticleSystemStopped_Wrap, Constructor, P_OnStop,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
