/*
 * Lets scripts drive skeletal animation, from the component down to a single playing entry. A
 * script takes the AnimationState from the component, starts animations on its tracks, and reads
 * or adjusts the track entries it obtains. Event handlers are held in lists on the state, and a
 * script adds or removes them through paired add_ and remove_ methods. Apart from the component,
 * these types have no script constructor, so scripts get them from the engine. Changing a bound
 * data member writes it directly, while a bound property goes through the native getter and
 * setter.
 */
#pragma once

// Bindings of the skeletal animation runtime: the component, the data asset, the animation state, its
// track entries and the animations they play. Handlers take script functions of the kind
// callback(track entry), which the engine owner declares.

#include <string>

#include "bindings/game/scene/ui_object_ex_entries.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_data_asset.h"

namespace ScriptBindings {

// Both members are getters, so scripts can read an animation's name and length but not alter them.
// Base is void because the class is bound without a parent type.
struct Skeleton_Animation_Wrap {
    using Class = skeleton::Animation;
    using Base = void;
    static constexpr script::FixedString FullName = "Skeleton.Animation";
    using Constructor = script::NoConstructor;
    using G_Name = script::Getter<"Name", &Class::GetName>;
    using G_Duration = script::Getter<"Duration", &Class::GetDuration>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Skeleton_Animation_Wrap, Constructor, G_Name, G_Duration>();
    }
};

// FindAnimation is a static function of the wrap whose first parameter is the asset. Binding it
// through script::Method makes that parameter the receiver, so scripts call
// asset.FindAnimation(name) with the name alone.
struct Skeleton_SkeletonDataAsset_Wrap {
    using Class = skeleton::SkeletonDataAsset;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Skeleton.SkeletonDataAsset";
    // Null for a name the skeleton does not have. Instance getters need member functions, so the
    // few reads of other objects are methods or members of the classes themselves.
    static skeleton::Animation* FindAnimation(const Class& self, const std::string& name) {
        // The lookup yields a smart pointer, and get() turns an empty one into a plain null. The
        // raw pointer carries no share of ownership, so the result does not by itself keep the
        // animation alive.
        return self.GetSkeletonData()->FindAnimation(name).get();
    }
    using Constructor = script::NoConstructor;  // content only
    using M_FindAnimation = script::Method<"FindAnimation", script::Fn<&FindAnimation>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Skeleton_SkeletonDataAsset_Wrap, Constructor, M_FindAnimation>();
    }
};

// Loop, TimeScale, Delay and AnimationEnd are plain fields, so a write takes effect without any
// native function running. TrackTime is a property instead, and a write to it goes through
// SetTrackTime. Keep that difference when adding members: a value whose change needs further work
// must be bound as a property.
struct Skeleton_TrackEntry_Wrap {
    using Class = skeleton::TrackEntry;
    using Base = void;
    static constexpr script::FixedString FullName = "Skeleton.TrackEntry";
    // Registered under the lower-case name toString, which JavaScript calls when it turns an
    // object into a string, so an entry placed in a template literal shows its Name().
    static std::string ToString(const Class& self) { return self.Name(); }
    using Constructor = script::NoConstructor;
    using G_Animation = script::Getter<"Animation", &Class::GetAnimation>;
    using G_TrackIndex = script::Getter<"TrackIndex", &Class::TrackIndex>;
    using P_Loop = script::Field<"Loop", &Class::Loop>;
    using P_TimeScale = script::Field<"TimeScale", &Class::TimeScale>;
    using P_Delay = script::Field<"Delay", &Class::Delay>;
    using P_TrackTime = script::Property<"TrackTime", &Class::GetTrackTime, &Class::SetTrackTime>;
    using P_AnimationEnd = script::Field<"AnimationEnd", &Class::AnimationEnd>;
    using G_AnimationTime = script::Getter<"AnimationTime", &Class::AnimationTime>;
    using G_IsComplete = script::Getter<"IsComplete", &Class::IsComplete>;
    using G_Next = script::Getter<"Next", &Class::GetNext>;
    using M_ToString = script::Method<"toString", script::Fn<&ToString>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Skeleton_TrackEntry_Wrap, Constructor, G_Animation, G_TrackIndex, P_Loop,
                                        P_TimeScale, P_Delay, P_TrackTime, P_AnimationEnd, G_AnimationTime,
                                        G_IsComplete, G_Next, M_ToString>();
    }
};

// Five events (Start, Interrupt, End, Dispose and Complete) share the two templates below, each
// instantiated with the member list it works on. A further event needs its own add_ and remove_
// aliases and a place for both in GetRegisterInfo. AddAnimation's last argument defaults to 0, so
// scripts may leave it out.
struct Skeleton_AnimationState_Wrap {
    using Class = skeleton::AnimationState;
    using Base = void;
    static constexpr script::FixedString FullName = "Skeleton.AnimationState";
    using Handler = Class::EntryHandler;

    // The list is a template argument, a pointer to a member of the state, so each instantiation
    // is an ordinary function that can be bound by address. A script passes just the handler.
    template <engine::HookList<skeleton::TrackEntry*> Class::*List>
    static void Add(Class& self, Handler handler) {
        // An empty handler is dropped here, so this path does not put an entry in the list that
        // could not be called.
        if (handler) (self.*List).Add(std::move(handler));
    }
    // A script function given twice is one handler: removal goes by the function itself.
    template <engine::HookList<skeleton::TrackEntry*> Class::*List>
    static void Remove(Class& self, Handler handler) {
        (self.*List).RemoveIf([&](const Handler& h) { return script::SameDelegate(h, handler); });
    }

    using Constructor = script::NoConstructor;  // made by the skeleton animation component
    using M_SetAnimation = script::Method<"SetAnimation", script::Fn<&Class::SetAnimation>>;
    using M_AddAnimation = script::Method<"AddAnimation", script::Fn<&Class::AddAnimation, 0.0f>>;
    using M_GetCurrent = script::Method<"GetCurrent", script::Fn<&Class::GetCurrent>>;
    using M_ClearTrack = script::Method<"ClearTrack", script::Fn<&Class::ClearTrack>>;
    using M_ClearTracks = script::Method<"ClearTracks", script::Fn<&Class::ClearTracks>>;
    using M_SetComplete = script::Method<"SetComplete", script::Fn<&Class::SetComplete>>;
    using M_ClearEntryHandlers = script::Method<"ClearEntryHandlers", script::Fn<&Class::ClearEntryHandlers>>;
    using M_ClearHandlers = script::Method<"ClearHandlers", script::Fn<&Class::ClearHandlers>>;
    using P_TimeScale = script::Field<"TimeScale", &Class::TimeScale>;
    using G_TrackCount = script::Getter<"TrackCount", &Class::TrackCount>;
    using A_Start = script::Method<"add_Start", script::Fn<&Add<&Class::Start>>>;
    using R_Start = script::Method<"remove_Start", script::Fn<&Remove<&Class::Start>>>;
    using A_Interrupt = script::Method<"add_Interrupt", script::Fn<&Add<&Class::Interrupt>>>;
    using R_Interrupt = script::Method<"remove_Interrupt", script::Fn<&Remove<&Class::Interrupt>>>;
    using A_End = script::Method<"add_End", script::Fn<&Add<&Class::End>>>;
    using R_End = script::Method<"remove_End", script::Fn<&Remove<&Class::End>>>;
    using A_Dispose = script::Method<"add_Dispose", script::Fn<&Add<&Class::Dispose>>>;
    using R_Dispose = script::Method<"remove_Dispose", script::Fn<&Remove<&Class::Dispose>>>;
    using A_Complete = script::Method<"add_Complete", script::Fn<&Add<&Class::Complete>>>;
    using R_Complete = script::Method<"remove_Complete", script::Fn<&Remove<&Class::Complete>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Skeleton_AnimationState_Wrap, Constructor, M_SetAnimation, M_AddAnimation,
                                        M_GetCurrent, M_ClearTrack, M_ClearTracks, M_SetComplete, M_ClearEntryHandlers,
                                        M_ClearHandlers, P_TimeScale, G_TrackCount, A_Start, R_Start, A_Interrupt,
                                        R_Interrupt, A_End, R_End, A_Dispose, R_Dispose, A_Complete, R_Complete>();
    }
};

// Scripts can construct this component directly, and New then returns an engine::Ref to a fresh
// object. Initialize takes false when called without an argument. AnimationName is a property and
// runs native code when set, whereas Loop and TimeScale are plain fields. IsValid is bound as a
// getter, so scripts read it without parentheses.
struct Skeleton_SkeletonAnimation_Wrap {
    using Class = skeleton::SkeletonAnimation;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Skeleton.SkeletonAnimation";
    // A component on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }
    using Constructor = script::Constructor<Skeleton_SkeletonAnimation_Wrap, script::Fn<&New>>;
    using P_SkeletonDataAsset =
        script::Property<"SkeletonDataAsset", &Class::GetSkeletonDataAsset, &Class::SetSkeletonDataAsset>;
    using M_Initialize = script::Method<"Initialize", script::Fn<&Class::Initialize, false>>;
    using M_ClearState = script::Method<"ClearState", script::Fn<&Class::ClearState>>;
    using G_IsValid = script::Getter<"IsValid", &Class::IsValid>;
    using G_AnimationState = script::Getter<"AnimationState", &Class::GetAnimationState>;
    using P_AnimationName = script::Property<"AnimationName", &Class::GetAnimationName, &Class::SetAnimationName>;
    using P_Loop = script::Field<"Loop", &Class::Loop>;
    using P_TimeScale = script::Field<"TimeScale", &Class::TimeScale>;
    using Ex = Game_SkeletonAnimationEx_Entries;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The last four members, from DoFade to SetTrackTime, are declared in
        // Game_SkeletonAnimationEx_Entries. Listing them here makes them methods of the component
        // itself, so their names must not clash with those of its own members.
        return script::MakeRegisterInfo<Skeleton_SkeletonAnimation_Wrap, Constructor, P_SkeletonDataAsset,
                                        M_Initialize, M_ClearState, G_IsValid, G_AnimationState, P_AnimationName,
                                        P_Loop, P_TimeScale, Ex::M_DoFade, Ex::M_GetAnimationEnd, Ex::M_GetTrackTime,
                                        Ex::M_SetTrackTime>();
    }
};

}  // namespace ScriptBindings
