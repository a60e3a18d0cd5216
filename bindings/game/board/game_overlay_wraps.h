/*
 * Describes the board item overlay classes to the script binding layer. Each wrap has no state of
 * its own: it ties a C++ class to a base, a script name and a set of alias types, and
 * GetRegisterInfo turns the aliases it lists into one script::TypeBindingInfo. An alias has no
 * effect until it stands in that list, so exposing a further member takes two edits. The two frame
 * variants share one wrap template, which also has DeclareBase for the class between a variant and
 * its branch.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/board/merge_cd.h"
#include "game/board/producer_effect.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The overlays of board items. Unless an entry says otherwise, no member checks its arguments, and
// constructors read none: they make a component on no scene object.

struct Game_MergeCD_Wrap {
    using Class = Game::MergeCD;
    using Base = engine::Behaviour;
    // A literal, so renaming the C++ class leaves the script name as it was. The same holds for
    // the quoted member names below, while the pointers beside them must follow a rename to
    // compile.
    static constexpr script::FixedString FullName = "Game.MergeCD";

    // Must be declared before Constructor, because &New in an alias is looked up at that point of
    // the struct.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_MergeCD_Wrap, script::Fn<&New>>;
    using M_SetCD = script::Method<"SetCD", script::Fn<&Class::SetCD>>;
    using M_SetCDActive = script::Method<"SetCDActive", script::Fn<&Class::SetCDActive>>;
    using P_MergeNode = script::Field<"MergeNode", &Class::MergeNode>;
    using P_CD = script::Field<"CD", &Class::CD>;

    // The wrap is a complete type inside this body, so MakeRegisterInfo can use its Class, Base
    // and FullName; the aliases above name the wrap while it is still being defined.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_MergeCD_Wrap, Constructor, M_SetCD, M_SetCDActive, P_MergeNode, P_CD,
                                        AddableComponent<Class>>();
    }
};

// Lists only UnOpen: SetCD, SetCDActive, MergeNode and CD are entries in the wrap of its Base,
// Game::MergeCD.
struct Game_BoxMergeCdProducer_Wrap {
    using Class = Game::BoxMergeCdProducer;
    using Base = Game::MergeCD;
    static constexpr script::FixedString FullName = "Game.BoxMergeCdProducer";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_BoxMergeCdProducer_Wrap, script::Fn<&New>>;
    using P_UnOpen = script::Field<"UnOpen", &Class::UnOpen>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_BoxMergeCdProducer_Wrap, Constructor, P_UnOpen, AddableComponent<Class>>();
    }
};

// ChangeFrameAnim is one script name over two C++ overloads. A plain &Class::ChangeFrameAnim would
// be ambiguous, so script::Overload picks each by its signature and the entry carries two Fn
// types.
struct Game_ProducerEffect_Wrap {
    using Class = Game::ProducerEffect;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.ProducerEffect";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_ProducerEffect_Wrap, script::Fn<&New>>;
    using M_PlayEffect = script::Method<"PlayEffect", script::Fn<&Class::PlayEffect>>;
    using M_StopEffect = script::Method<"StopEffect", script::Fn<&Class::StopEffect>>;
    // Checked: no argument, or one that is null, undefined or a frame-animation asset.
    using M_ChangeFrameAnim =
        script::Method<"ChangeFrameAnim", script::Fn<script::Overload<void()>(&Class::ChangeFrameAnim)>,
                       script::Fn<script::Overload<void(engine::Ref<Tovik::FrameAnimationAsset>)>(&Class::ChangeFrameAnim)>>;
    using M_ResetDefaultAnim = script::Method<"ResetDefaultAnim", script::Fn<&Class::ResetDefaultAnim>>;
    using P_MergeNode = script::Field<"MergeNode", &Class::MergeNode>;
    using P_Effect = script::Field<"Effect", &Class::Effect>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_ProducerEffect_Wrap, Constructor, M_PlayEffect, M_StopEffect,
                                        M_ChangeFrameAnim, M_ResetDefaultAnim, P_MergeNode, P_Effect,
                                        AddableComponent<Class>>();
    }
};

// The two frame variants carry the same members on two branches of the class tree, from one class
// template that the register declares between each variant and its branch.
template <class C, script::FixedString Name>
struct FrameEffectWrap {
    using Class = C;
    using Base = Game::WithFrameAnimation<typename C::Branch>;
    static constexpr script::FixedString FullName = Name;

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }
    // Base is a template instance without a wrap, so its name is built from the variant's:
    // Game.ProducerEffectWithFrame gives Game.ProducerEffectWithFrame.Frames. GetRegisterInfo does
    // not make this call, so it is a separate step for whoever registers the variant.
    static void DeclareBase() { script::DeclareType<Base, typename C::Branch>(std::string(Name) + ".Frames"); }

    using Constructor = script::Constructor<FrameEffectWrap, script::Fn<&New>>;
    // Unchecked: a call without argument passes null.
    using M_ChangeFrameAnim = script::Method<
        "ChangeFrameAnim", script::Fn<script::Overload<void(engine::Ref<Tovik::FrameAnimationAsset>)>(&Class::ChangeFrameAnim)>>;
    using M_ResetDefaultAnim = script::Method<"ResetDefaultAnim", script::Fn<&Class::ResetDefaultAnim>>;
    using P_frameAnimation = script::Field<"frameAnimation", &Class::frameAnimation>;
    using P_defaultAnimation = script::Field<"defaultAnimation", &Class::defaultAnimation>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // Inside the template, FrameEffectWrap means the current instantiation, so each variant
        // passes its own wrap with its own Class, Base and FullName.
        return script::MakeRegisterInfo<FrameEffectWrap, Constructor, M_ChangeFrameAnim, M_ResetDefaultAnim,
                                        P_frameAnimation, P_defaultAnimation, AddableComponent<Class>>();
    }
};

using Game_ProducerEffectWithFrame_Wrap = FrameEffectWrap<Game::ProducerEffectWithFrame, "Game.ProducerEffectWithFrame">;
using Game_AutoProducerEffectWithFrame_Wrap =
    FrameEffectWrap<Game::AutoProducerEffectWithFrame, "Game.AutoProducerEffectWithFrame">;

}  // namespace ScriptBindings
