/*
 * Exposes the board's speed-up overlay classes to scripts, one stateless wrap per class. No wrap
 * writes its own factory: each Constructor points at the NewBareComponent template, instantiated
 * for its class. The other aliases pair a script name with a member pointer, and GetRegisterInfo
 * gathers them, together with AddableComponent, into the script::TypeBindingInfo it returns. Three
 * of the classes name engine::Behaviour as Base, while Game::CDSpeed builds on
 * Game::EffectAnimHandlerRecycle.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/board/assistor_speed.h"
#include "game/board/cd_speed.h"
#include "game/board/global_speed.h"
#include "game/board/merge_sp_assistor_node.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The speed-up overlays. No member checks its arguments; constructors read none and make a component
// on no scene object.

struct Game_MergeSpAssistorNode_Wrap {
    using Class = Game::MergeSpAssistorNode;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.MergeSpAssistorNode";

    using Constructor = script::Constructor<Game_MergeSpAssistorNode_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_PlayAnimation = script::Method<"PlayAnimation", script::Fn<&Class::PlayAnimation>>;
    using M_onWillRemove = script::Method<"onWillRemove", script::Fn<&Class::onWillRemove>>;
    using M_Enable = script::Method<"Enable", script::Fn<&Class::Enable>>;
    using M_SetProgress = script::Method<"SetProgress", script::Fn<&Class::SetProgress>>;
    using P_MergeNode = script::Field<"MergeNode", &Class::MergeNode>;
    using P_CdNode = script::Field<"CdNode", &Class::CdNode>;
    using P_SpeedNode = script::Field<"SpeedNode", &Class::SpeedNode>;
    using P_FrameAnimation = script::Field<"FrameAnimation", &Class::FrameAnimation>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // These template arguments are all that the call is told about the members: an alias left
        // out of the list still compiles, but is not passed on.
        return script::MakeRegisterInfo<Game_MergeSpAssistorNode_Wrap, Constructor, M_PlayAnimation, M_onWillRemove,
                                        M_Enable, M_SetProgress, P_MergeNode, P_CdNode, P_SpeedNode, P_FrameAnimation,
                                        AddableComponent<Class>>();
    }
};

// PlayAnimation and FrameAnimation are also entries of Game::MergeSpAssistorNode. The pointers
// here are taken from this class, and neither class names the other as Base, so a change to one
// leaves the other alone.
struct Game_AssistorSpeed_Wrap {
    using Class = Game::AssistorSpeed;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.AssistorSpeed";

    using Constructor = script::Constructor<Game_AssistorSpeed_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_PlayAnimation = script::Method<"PlayAnimation", script::Fn<&Class::PlayAnimation>>;
    using M_StopAnimation = script::Method<"StopAnimation", script::Fn<&Class::StopAnimation>>;
    using P_FrameAnimation = script::Field<"FrameAnimation", &Class::FrameAnimation>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_AssistorSpeed_Wrap, Constructor, M_PlayAnimation, M_StopAnimation,
                                        P_FrameAnimation, AddableComponent<Class>>();
    }
};

// Play and Stop are listed again although the wrap of Game::EffectAnimHandlerRecycle has them too.
// They are virtual there, so a call through the base entry also runs this class's own version.
// Animation, OnAnimEnd and poolId are left to the base wrap.
struct Game_CDSpeed_Wrap {
    using Class = Game::CDSpeed;
    using Base = Game::EffectAnimHandlerRecycle;
    static constexpr script::FixedString FullName = "Game.CDSpeed";

    using Constructor = script::Constructor<Game_CDSpeed_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop>>;
    using M_SetCD = script::Method<"SetCD", script::Fn<&Class::SetCD>>;
    using P_cdNode = script::Field<"cdNode", &Class::cdNode>;
    using P_particle = script::Field<"particle", &Class::particle>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_CDSpeed_Wrap, Constructor, M_Play, M_Stop, M_SetCD, P_cdNode, P_particle,
                                        AddableComponent<Class>>();
    }
};

// Loader is not script-visible.
struct Game_GlobalSpeed_Wrap {
    using Class = Game::GlobalSpeed;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.GlobalSpeed";

    using Constructor = script::Constructor<Game_GlobalSpeed_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;

    // Static and without parameters, so it can run before any Game::GlobalSpeed exists; it
    // describes the type, not an object.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_GlobalSpeed_Wrap, Constructor, M_Play, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
