/*
 * Gives scripts control of tweens through small handles, plus a static manager for package-wide
 * defaults and for acting on a target's tweens. The wraps bind script names mostly to
 * TweenBindingOps, whose functions take a handle by value, forward to it and usually return a
 * handle for chaining. TweenHandleConv decides the script type of a returned handle, and Tweener
 * and Sequence name Tween as their base, which is where the shared operations are registered. The
 * defaults live in TweenManager, so a change made by one script reaches the others.
 */
#pragma once

// Bindings of the tweening package: the static tween manager, tween, tweener and sequence.
// Operations on a killed tween do nothing.

#include <functional>

#include "bindings/game/scene/transform_tween_ex_entries.h"
#include "bindings/runtime/tween/tween_conv.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_manager.h"


namespace ScriptBindings {

// The members scripts use, on handles taken by value (a handle is a value of its own).
struct TweenBindingOps {
    using T = tween::Tween;
    // The declared result is the base handle, but TweenHandleConv boxes it by its actual kind when
    // it goes back to the script. A sequence therefore stays a sequence along a chain:
    // s.Play().Append(t) still finds Append.
    static T Play(T t) { return t.Play(); }
    static T Pause(T t) { return t.Pause(); }
    static T Restart(T t) { return t.Restart(); }
    static void Kill(T t) { t.Kill(); }
    static bool IsActive(T t) { return t.IsActive(); }
    static bool IsPlaying(T t) { return t.IsPlaying(); }
    static bool IsComplete(T t) { return t.IsComplete(); }
    static T SetDelay(T t, float s) { return t.SetDelay(s); }
    static T SetDuration(T t, float s) { return t.SetDuration(s); }
    static T SetLoops(T t, int loops, int type) {
        // Only 1 selects Yoyo, and any other number falls back to Restart without an error.
        // SetLoops(3) uses the bound default type of 0 and restarts, SetLoops(3, 1) goes back and
        // forth, and SetLoops(3, 2) restarts again.
        return t.SetLoops(loops, type == 1 ? tween::LoopType::Yoyo : tween::LoopType::Restart);
    }
    static T SetAutoKill(T t, bool autoKill) { return t.SetAutoKill(autoKill); }
    // The number is passed on without a range check here.
    static T SetEase(T t, int ease) { return t.SetEase(static_cast<std::int32_t>(ease)); }
    // Target::Of turns the engine object into the tween's target. The manager's Kill and
    // IsTweening also take an engine object, which lets a script address tweens by object without
    // keeping their handles.
    static T SetTarget(T t, engine::Object* target) { return t.SetTarget(tween::Target::Of(target)); }
    // Null removes the callback.
    static T OnComplete(T t, std::function<void()> f) { return t.SetOnComplete(std::move(f)); }
    // Like OnComplete, it takes a callback without arguments, so a script that needs the tween
    // inside must capture its handle.
    static T OnUpdate(T t, std::function<void()> f) { return t.SetOnUpdate(std::move(f)); }
    static T OnStepComplete(T t, std::function<void()> f) { return t.SetOnStepComplete(std::move(f)); }

    // Takes a Tweener, not the base handle, and is registered on that type alone, so sequences do
    // not offer it.
    static tween::Tweener SetSnapping(tween::Tweener t, bool snapping) { return t.SetSnapping(snapping); }

    // Used twice: as the manager's static Sequence function and as the script constructor of
    // Tween.Sequence. Both ways of making a sequence therefore give the same result.
    static tween::Sequence NewSequence() { return tween::TweenManager::NewSequence(); }
    // The sequence again, for chaining; a tween that cannot join is logged and left out.
    static tween::Sequence Append(tween::Sequence s, T t) {
        // Append's own result is not used, and the caller's sequence is returned instead. The
        // parameter is a copy of the handle, yet it still names the same sequence, because handles
        // are rebuilt from their Id.
        s.Append(t);
        return s;
    }
    // The position comes before the tween, so a script writes s.Insert(0.5, t).
    static tween::Sequence Insert(tween::Sequence s, float at, T t) {
        s.Insert(at, t);
        return s;
    }
    static tween::Sequence AppendInterval(tween::Sequence s, float seconds) {
        s.AppendInterval(seconds);
        return s;
    }

    // Works on a target object through the manager, while Kill above ends the one tween behind a
    // handle. Scripts see both as Kill, on Tween.TweenManager and Tween.Tween respectively.
    static int KillTarget(engine::Object* target) { return tween::TweenManager::Kill(target); }
    static int KillAll() { return tween::TweenManager::KillAll(); }
    static bool IsTweening(engine::Object* target) { return tween::TweenManager::IsTweening(target); }
};

// The four defaults are properties, so each write passes through a TweenManager setter. They are
// static state of the package, not of a script object.
struct Tween_TweenManager_Wrap {
    using Class = tween::TweenManager;
    static constexpr script::FixedString FullName = "Tween.TweenManager";
    using Constructor = script::NoConstructor;  // static
    using P_DefaultAutoPlay = script::Property<"DefaultAutoPlay", &Class::DefaultAutoPlay, &Class::SetDefaultAutoPlay>;
    using P_DefaultAutoKill = script::Property<"DefaultAutoKill", &Class::DefaultAutoKill, &Class::SetDefaultAutoKill>;
    using P_DefaultEase = script::Property<"DefaultEase", &Class::DefaultEase, &Class::SetDefaultEase>;
    using P_TimeScale = script::Property<"TimeScale", &Class::TimeScale, &Class::SetTimeScale>;
    using F_Kill = script::Static<"Kill", script::Fn<&TweenBindingOps::KillTarget>>;
    using F_KillAll = script::Static<"KillAll", script::Fn<&TweenBindingOps::KillAll>>;
    using F_IsTweening = script::Static<"IsTweening", script::Fn<&TweenBindingOps::IsTweening>>;
    using F_Sequence = script::Static<"Sequence", script::Fn<&TweenBindingOps::NewSequence>>;

    // The callback kinds of tween callbacks and of the transform tweens' progress reports.
    static void UsingActionFunc(script::ScriptEnv& env) {
        // The kind without arguments matches the std::function<void()> parameters of OnComplete,
        // OnUpdate and OnStepComplete.
        env.UsingAction<>();
        env.UsingAction<float, float, float>();
    }
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tween_TweenManager_Wrap, Constructor, P_DefaultAutoPlay, P_DefaultAutoKill,
                                        P_DefaultEase, P_TimeScale, F_Kill, F_KillAll, F_IsTweening, F_Sequence>();
    }
};

// Duration and Elapsed bind straight to the native class, while the methods go through
// TweenBindingOps. The operations registered here serve tweeners and sequences too, so a member
// meant for one kind belongs in that kind's wrap.
struct Tween_Tween_Wrap {
    using Class = tween::Tween;
    static constexpr script::FixedString FullName = "Tween.Tween";
    using Constructor = script::NoConstructor;  // made by the package
    using Ops = TweenBindingOps;
    using M_Play = script::Method<"Play", script::Fn<&Ops::Play>>;
    using M_Pause = script::Method<"Pause", script::Fn<&Ops::Pause>>;
    using M_Restart = script::Method<"Restart", script::Fn<&Ops::Restart>>;
    using M_Kill = script::Method<"Kill", script::Fn<&Ops::Kill>>;
    using M_IsActive = script::Method<"IsActive", script::Fn<&Ops::IsActive>>;
    using M_IsPlaying = script::Method<"IsPlaying", script::Fn<&Ops::IsPlaying>>;
    using M_IsComplete = script::Method<"IsComplete", script::Fn<&Ops::IsComplete>>;
    using G_Duration = script::Getter<"Duration", &Class::Duration>;
    using G_Elapsed = script::Getter<"Elapsed", &Class::Elapsed>;
    using M_SetDelay = script::Method<"SetDelay", script::Fn<&Ops::SetDelay>>;
    using M_SetDuration = script::Method<"SetDuration", script::Fn<&Ops::SetDuration>>;
    using M_SetLoops = script::Method<"SetLoops", script::Fn<&Ops::SetLoops, 0>>;
    using M_SetAutoKill = script::Method<"SetAutoKill", script::Fn<&Ops::SetAutoKill>>;
    using M_SetEase = script::Method<"SetEase", script::Fn<&Ops::SetEase>>;
    using M_SetTarget = script::Method<"SetTarget", script::Fn<&Ops::SetTarget>>;
    using M_OnComplete = script::Method<"OnComplete", script::Fn<&Ops::OnComplete>>;
    using M_OnUpdate = script::Method<"OnUpdate", script::Fn<&Ops::OnUpdate>>;
    using M_OnStepComplete = script::Method<"OnStepComplete", script::Fn<&Ops::OnStepComplete>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tween_Tween_Wrap, Constructor, M_Play, M_Pause, M_Restart, M_Kill, M_IsActive,
                                        M_IsPlaying, M_IsComplete, G_Duration, G_Elapsed, M_SetDelay, M_SetDuration,
                                        M_SetLoops, M_SetAutoKill, M_SetEase, M_SetTarget, M_OnComplete, M_OnUpdate,
                                        M_OnStepComplete>();
    }
};

// Adds what applies to a single tweener. SetEaseEx is declared in Game_TransformTweenEx_Entries
// and joins the type by being listed below.
struct Tween_Tweener_Wrap {
    using Class = tween::Tweener;
    using Base = tween::Tween;
    static constexpr script::FixedString FullName = "Tween.Tweener";
    using Constructor = script::NoConstructor;
    using M_SetSnapping = script::Method<"SetSnapping", script::Fn<&TweenBindingOps::SetSnapping>>;
    using M_SetEaseEx = Game_TransformTweenEx_Entries::M_SetEaseEx;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tween_Tweener_Wrap, Constructor, M_SetSnapping, M_SetEaseEx>();
    }
};

// The one handle type here that scripts can construct. Its three methods return the sequence
// itself, so calls can be strung together, as in s.Append(a).AppendInterval(0.5).Append(b).
struct Tween_Sequence_Wrap {
    using Class = tween::Sequence;
    using Base = tween::Tween;
    static constexpr script::FixedString FullName = "Tween.Sequence";
    using Constructor = script::Constructor<Tween_Sequence_Wrap, script::Fn<&TweenBindingOps::NewSequence>>;
    using M_Append = script::Method<"Append", script::Fn<&TweenBindingOps::Append>>;
    using M_Insert = script::Method<"Insert", script::Fn<&TweenBindingOps::Insert>>;
    using M_AppendInterval = script::Method<"AppendInterval", script::Fn<&TweenBindingOps::AppendInterval>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tween_Sequence_Wrap, Constructor, M_Append, M_Insert, M_AppendInterval>();
    }
};

}  // namespace ScriptBindings
