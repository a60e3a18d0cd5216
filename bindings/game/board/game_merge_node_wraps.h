/*
 * Binds the merge item views and their animation controller for scripts. The wrap of the abstract
 * item view holds the common members; the variant wraps add only what differs and reach the rest
 * through Base. Two templates take out the repetition: MergeVariantWrap supplies Class and the
 * constructor, and ProducerItemWrap builds on it with the idle methods and the register info.
 * Callback kinds are declared apart from the register info, by a call on the script environment.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "bindings/runtime/engine/engine_animation_wraps.h"
#include "game/board/animation_controller.h"
#include "game/board/merge_node.h"
#include "game/board/merge_node_producer_skeleton.h"
#include "game/board/merge_node_skeleton.h"
#include "game/board/merge_node_sp_in_out.h"
#include "game/board/merge_producer_node.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Abstract: construction is refused. Only PlayShow checks its arguments (none, or one callback).
struct Game_MergeNode_Wrap {
    using Class = Game::MergeNode;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Game.MergeNode";

    using Constructor = script::NoConstructor;
    using M_ResetNode = script::Method<"ResetNode", script::Fn<&Class::ResetNode>>;
    using M_RecoverIconScale = script::Method<"RecoverIconScale", script::Fn<&Class::RecoverIconScale>>;
    using M_SetIconScale = script::Method<"SetIconScale", script::Fn<&Class::SetIconScale>>;
    using M_AddNodeUp = script::Method<"AddNodeUp", script::Fn<&Class::AddNodeUp>>;
    using M_RemoveNode = script::Method<"RemoveNode", script::Fn<&Class::RemoveNode>>;
    using M_AddNodeBottom = script::Method<"AddNodeBottom", script::Fn<&Class::AddNodeBottom>>;
    using M_Click = script::Method<"Click", script::Fn<&Class::Click>>;
    using M_SetMergeTip = script::Method<"SetMergeTip", script::Fn<&Class::SetMergeTip>>;
    using M_PlayShow = script::Method<"PlayShow", script::Fn<&Class::PlayShow, nullptr>>;
    using M_PlayMerge = script::Method<"PlayMerge", script::Fn<&Class::PlayMerge>>;
    using M_StopMove = script::Method<"StopMove", script::Fn<&Class::StopMove>>;
    using M_MoveTo = script::Method<"MoveTo", script::Fn<&Class::MoveTo>>;
    using M_Drop = script::Method<"Drop", script::Fn<&Class::Drop>>;
    using M_PushShake = script::Method<"PushShake", script::Fn<&Class::PushShake>>;
    using M_PlayShake = script::Method<"PlayShake", script::Fn<&Class::PlayShake>>;
    using M_PlayDestroy = script::Method<"PlayDestroy", script::Fn<&Class::PlayDestroy>>;
    using M_DragStart = script::Method<"DragStart", script::Fn<&Class::DragStart>>;
    using M_DragEnd = script::Method<"DragEnd", script::Fn<&Class::DragEnd>>;
    using M_SetIcon = script::Method<"SetIcon", script::Fn<&Class::SetIcon>>;
    using M_SetIconColor = script::Method<"SetIconColor", script::Fn<&Class::SetIconColor>>;
    using G_IconTransform = script::Getter<"IconTransform", &Class::IconTransform>;
    // A write replaces the reference only: the states found at creation and AnimCtrl's component stay.
    using P_Anim = script::Field<"Anim", &Class::Anim>;
    using P_IconRoot = script::Field<"IconRoot", &Class::IconRoot>;
    // A write replaces every handler, the overlays' too.
    using P_OnReset = script::Field<"OnReset", &Class::OnReset>;
    using P_AnimCtrl = script::Field<"AnimCtrl", &Class::AnimCtrl>;

    // The callback kinds of its choreographies (Drop's mid-flight position).
    static void UsingActionFunc(script::ScriptEnv& env) {
        // GetRegisterInfo does not do this step, so whoever registers the type has to call
        // UsingActionFunc as well, as the register does for wraps such as UI_Tree_Wrap right after
        // their AddLazy line.
        env.UsingAction<>();
        // Each signature is a separate instantiation: the line above covers callbacks without
        // arguments, this one those that take two floats. A callback with another signature would
        // need its own line.
        env.UsingAction<float, float>();
    }

    // AddableComponent is absent from this list, unlike in the variants' lists, because the class
    // is abstract and no instance of it can be made.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_MergeNode_Wrap, Constructor, M_ResetNode, M_RecoverIconScale,
                                        M_SetIconScale, M_AddNodeUp, M_RemoveNode, M_AddNodeBottom, M_Click,
                                        M_SetMergeTip, M_PlayShow, M_PlayMerge, M_StopMove, M_MoveTo, M_Drop,
                                        M_PushShake, M_PlayShake, M_PlayDestroy, M_DragStart, M_DragEnd, M_SetIcon,
                                        M_SetIconColor, G_IconTransform, P_Anim, P_IconRoot, P_OnReset, P_AnimCtrl>();
    }
};

// Not a component: Base is void, the list has no AddableComponent, and construction goes through
// script::New instead of engine::Object::Make. The constructor takes one argument, the
// LegacyAnimation reference to work on. Stop and StopByName are two script names, so a script
// picks between them by name and not by argument type.
struct Game_AnimationController_Wrap {
    using Class = Game::AnimationController;
    using Base = void;
    static constexpr script::FixedString FullName = "Game.AnimationController";

    using Constructor = script::Constructor<Game_AnimationController_Wrap,
                                            script::Fn<&script::New<Class, engine::Ref<engine::LegacyAnimation>>>>;
    using M_Reset = script::Method<"Reset", script::Fn<&Class::Reset>>;
    using M_Resume = script::Method<"Resume", script::Fn<&Class::Resume>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop>>;
    using M_StopByName = script::Method<"StopByName", script::Fn<&Class::StopByName>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_AnimationController_Wrap, Constructor, M_Reset, M_Resume, M_Play, M_Stop,
                                        M_StopByName>();
    }
};

// The variants: each constructor makes a bare item view on no scene object; members inherited from
// the item view come through its binding. No member checks its arguments.
template <class Wrap, class C>
struct MergeVariantWrap {
    using Class = C;
    // C has to be a concrete class. Game::MergeNode is abstract, so its wrap stands outside this
    // template and uses NoConstructor.
    static engine::Ref<C> New() { return engine::Object::Make<C>(); }
    using Constructor = script::Constructor<Wrap, script::Fn<&New>>;
};

// The two producer items: their idle loop on top of their base's members.
template <class Wrap, class C, class B>
struct ProducerItemWrap : MergeVariantWrap<Wrap, C> {
    using Base = B;
    using M_PlayIdle = script::Method<"PlayIdle", script::Fn<&C::PlayIdle>>;
    using M_StopIdle = script::Method<"StopIdle", script::Fn<&C::StopIdle>>;
    // Wrap is the struct that derives from this template, still incomplete when the base is
    // instantiated. That works because this body is instantiated only when used, and by then Wrap
    // is complete with its FullName.
    static script::TypeBindingInfo GetRegisterInfo() {
        // Constructor sits in a base that depends on the template parameters, so it must be
        // written with typename and the base's full name. The wraps below that are not templates
        // can write plain Constructor.
        return script::MakeRegisterInfo<Wrap, typename MergeVariantWrap<Wrap, C>::Constructor, M_PlayIdle, M_StopIdle,
                                        AddableComponent<C>>();
    }
};

// Supplies only the full name; the constructor, idle methods and register info come from the
// templates. The third argument becomes Base, so members of the item view are reached by way of
// the sprite view.
struct Game_MergeProducerNode_Wrap
    : ProducerItemWrap<Game_MergeProducerNode_Wrap, Game::MergeProducerNode, Game::MergeNodeSprite> {
    static constexpr script::FixedString FullName = "Game.MergeProducerNode";
};

// SetIcon, SetIconColor and IconTransform also appear in the binding of the base. The entries here
// look the members up from MergeNodeSkeleton, so on a skeleton item a script meets these entries
// before those of the base.
struct Game_MergeNodeSkeleton_Wrap : MergeVariantWrap<Game_MergeNodeSkeleton_Wrap, Game::MergeNodeSkeleton> {
    using Base = Game::MergeNode;
    static constexpr script::FixedString FullName = "Game.MergeNodeSkeleton";
    using M_SetAnimComplete = script::Method<"SetAnimComplete", script::Fn<&Class::SetAnimComplete>>;
    using M_SetIcon = script::Method<"SetIcon", script::Fn<&Class::SetIcon>>;
    using M_SetIconColor = script::Method<"SetIconColor", script::Fn<&Class::SetIconColor>>;
    using M_SetAnimation = script::Method<"SetAnimation", script::Fn<&Class::SetAnimation>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using G_IconTransform = script::Getter<"IconTransform", &Class::IconTransform>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_MergeNodeSkeleton_Wrap, Constructor, M_SetAnimComplete, M_SetIcon,
                                        M_SetIconColor, M_SetAnimation, M_Clear, G_IconTransform,
                                        AddableComponent<Class>>();
    }
};

// One level below the skeleton view. On such an item PlayIdle comes from ProducerItemWrap,
// SetAnimation from the skeleton view's binding, and Click from the MergeNode binding above that.
// Changing the third template argument would cut the item off from the skeleton members.
struct Game_MergeNodeProducerSkeleton_Wrap
    : ProducerItemWrap<Game_MergeNodeProducerSkeleton_Wrap, Game::MergeNodeProducerSkeleton, Game::MergeNodeSkeleton> {
    static constexpr script::FixedString FullName = "Game.MergeNodeProducerSkeleton";
};

// Offers PlayIdle without StopIdle, so it builds on MergeVariantWrap and writes its own list;
// ProducerItemWrap would bind both.
struct Game_MergeNodeSpInOut_Wrap : MergeVariantWrap<Game_MergeNodeSpInOut_Wrap, Game::MergeNodeSpInOut> {
    using Base = Game::MergeNodeSprite;
    static constexpr script::FixedString FullName = "Game.MergeNodeSpInOut";
    using M_PlayIdle = script::Method<"PlayIdle", script::Fn<&Class::PlayIdle>>;
    using M_SetInOutTip = script::Method<"SetInOutTip", script::Fn<&Class::SetInOutTip>>;
    // Constructor and Class come from the template base, while Base and FullName are declared in
    // this struct, because MergeVariantWrap supplies neither.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_MergeNodeSpInOut_Wrap, Constructor, M_PlayIdle, M_SetInOutTip,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
