/*
 * Exposes tween creation, control and inspection to scripts. Script calls on tweens reach static
 * functions in UiTweenBindingOps, which turn the script's arguments into native types and forward
 * them to ui::Tween or to the tweener. Creation and the chaining setters hand back a ui::Tweener,
 * which Conv boxes for the script, while getters are bound straight to the native class. Targets
 * pass through UiTweenTarget::Of both for tying and for lookup, so a tween tied to an object can
 * be found again by the same key.
 */
#pragma once

// Bindings of the UI toolkit's tweens: the ease manager, the static tween class, the tweener and
// the tween value. Operations on a finished tweener do nothing.

#include <functional>

#include "bindings/runtime/ui/ui_tween_conv.h"
#include "bindings/runtime/ui/ui_tween_target.h"
#include "runtime/script/binding.h"
#include "runtime/tween/ease.h"
#include "runtime/ui/tween.h"

namespace ScriptBindings {

// The UI toolkit's eases: the tweening package's, by the same numbers.
struct UiEaseManager {
    // Evaluates a curve without a tween. A number that is no ease, Unset or Custom is replaced by
    // OutQuad before the call, so EvaluateEase is not asked for a curve these parameters cannot
    // describe. Scripts may leave out the last two arguments: F_Evaluate fills in DefaultOvershoot
    // and 0.
    static float Evaluate(int ease, float time, float duration, float overshoot, float period) {
        if (!tween::IsEaseNumber(ease) || ease == static_cast<int>(tween::Ease::Unset) ||
            ease == static_cast<int>(tween::Ease::Custom))
            ease = static_cast<int>(tween::Ease::OutQuad);
        return tween::EvaluateEase(static_cast<tween::Ease>(ease), time, duration, overshoot, period);
    }
};

// Free functions standing in for members: the tweener comes first, by value, which is enough
// because copies share the tween.
struct UiTweenBindingOps {
    using T = ui::Tweener;
    // The four To functions have different names here, so taking the address of each needs no
    // overload choice; F_To joins them under one script name.
    static T ToFloat(float start, float end, float duration) { return ui::Tween::To(start, end, duration); }
    static T ToVector2(engine::Vector2 start, engine::Vector2 end, float duration) {
        return ui::Tween::To(start, end, duration);
    }
    static T ToVector3(engine::Vector3 start, engine::Vector3 end, float duration) {
        return ui::Tween::To(start, end, duration);
    }
    static T ToColor(engine::Color start, engine::Color end, float duration) {
        return ui::Tween::To(start, end, duration);
    }
    static T DelayedCall(float seconds) { return ui::Tween::Delay(seconds); }
    // Kills by identity: just the Key of the target is passed, where SetTarget hands over the
    // whole Target. The temporary Target, with its Keep, lives until the call returns.
    static int Kill(const script::Variant& target) { return ui::Tween::Kill(UiTweenTarget::Of(target).Key); }
    static bool IsTweening(const script::Variant& target) {
        // Looks up by the key SetTarget would tie, so a script asks with the same object it tied.
        return ui::Tween::IsTweening(UiTweenTarget::Of(target).Key);
    }

    // Returns the tweener, as the setters below do, so a script can chain calls such as
    // SetDelay(1).SetRepeat(2, true).
    static T SetDelay(T t, float s) { return t.SetDelay(s); }
    static T SetDuration(T t, float s) { return t.SetDuration(s); }
    static T SetEase(T t, int ease, float overshoot, float period) {
        return t.SetEase(static_cast<tween::Ease>(ease), overshoot, period);
    }
    static T SetRepeat(T t, int times, bool yoyo) { return t.SetRepeat(times, yoyo); }
    static T SetTimeScale(T t, float scale) { return t.SetTimeScale(scale); }
    static T SetTarget(T t, const script::Variant& target) { return t.SetTarget(UiTweenTarget::Of(target)); }
    static T SetPaused(T t, bool paused) { return t.SetPaused(paused); }
    static T SetSnapping(T t, bool snapping) { return t.SetSnapping(snapping); }
    static T OnUpdate(T t, ui::TweenCallback f) { return t.OnUpdate(std::move(f)); }
    static T OnComplete(T t, ui::TweenCallback f) { return t.OnComplete(std::move(f)); }
    // Shares its name with the target version above, so both bindings pick theirs with
    // script::Overload. A script calling Kill() gets complete = false.
    static void Kill(T t, bool complete) { t.Kill(complete); }
    static bool IsActive(T t) { return t.IsActive(); }
};

struct UI_EaseManager_Wrap {
    using Class = UiEaseManager;
    static constexpr script::FixedString FullName = "UI.EaseManager";
    using Constructor = script::NoConstructor;
    using F_Evaluate = script::Static<"Evaluate", script::Fn<&Class::Evaluate, tween::DefaultOvershoot, 0.0f>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_EaseManager_Wrap, Constructor, F_Evaluate>();
    }
};

// A static class for scripts: To covers float, Vector2, Vector3 and Color, told apart by the
// arguments, and the tweener it returns takes the further settings.
struct UI_Tween_Wrap {
    using Class = ui::Tween;
    static constexpr script::FixedString FullName = "UI.Tween";
    using Constructor = script::NoConstructor;  // static
    using Ops = UiTweenBindingOps;
    using F_To = script::Static<"To", script::Fn<&Ops::ToFloat>, script::Fn<&Ops::ToVector2>,
                                script::Fn<&Ops::ToVector3>, script::Fn<&Ops::ToColor>>;
    using F_DelayedCall = script::Static<"DelayedCall", script::Fn<&Ops::DelayedCall>>;
    using F_Kill = script::Static<"Kill", script::Fn<script::Overload<int(const script::Variant&)>(&Ops::Kill)>>;
    using F_IsTweening = script::Static<"IsTweening", script::Fn<&Ops::IsTweening>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The aliases alone register nothing; a new member must also be added to this list.
        return script::MakeRegisterInfo<UI_Tween_Wrap, Constructor, F_To, F_DelayedCall, F_Kill, F_IsTweening>();
    }
};

// Trailing values in Fn are defaults for arguments a script omits: SetRepeat(3) runs as
// SetRepeat(3, false), and SetEase(e) uses DefaultOvershoot and a period of 0. State such as delay
// or elapsed has a getter and no setter here, so changes go through the methods.
struct UI_Tweener_Wrap {
    using Class = ui::Tweener;
    static constexpr script::FixedString FullName = "UI.Tweener";
    using Constructor = script::NoConstructor;  // made by UI.Tween and the objects' tweens
    using Ops = UiTweenBindingOps;
    using M_SetDelay = script::Method<"SetDelay", script::Fn<&Ops::SetDelay>>;
    using M_SetDuration = script::Method<"SetDuration", script::Fn<&Ops::SetDuration>>;
    using M_SetEase = script::Method<"SetEase", script::Fn<&Ops::SetEase, tween::DefaultOvershoot, 0.0f>>;
    using M_SetRepeat = script::Method<"SetRepeat", script::Fn<&Ops::SetRepeat, false>>;
    using M_SetTimeScale = script::Method<"SetTimeScale", script::Fn<&Ops::SetTimeScale>>;
    using M_SetTarget = script::Method<"SetTarget", script::Fn<&Ops::SetTarget>>;
    using M_SetPaused = script::Method<"SetPaused", script::Fn<&Ops::SetPaused>>;
    using M_SetSnapping = script::Method<"SetSnapping", script::Fn<&Ops::SetSnapping>>;
    using M_OnUpdate = script::Method<"OnUpdate", script::Fn<&Ops::OnUpdate>>;
    using M_OnComplete = script::Method<"OnComplete", script::Fn<&Ops::OnComplete>>;
    using M_Kill = script::Method<"Kill", script::Fn<script::Overload<void(ui::Tweener, bool)>(&Ops::Kill), false>>;
    using M_IsActive = script::Method<"IsActive", script::Fn<&Ops::IsActive>>;
    using G_Completed = script::Getter<"completed", &Class::IsCompleted>;
    using G_Paused = script::Getter<"paused", &Class::IsPaused>;
    using G_Delay = script::Getter<"delay", &Class::Delay>;
    using G_Duration = script::Getter<"duration", &Class::Duration>;
    using G_Ease = script::Getter<"ease", &Class::Ease>;
    using G_Repeat = script::Getter<"repeat", &Class::Repeat>;
    using G_Yoyo = script::Getter<"yoyo", &Class::Yoyo>;
    using G_TimeScale = script::Getter<"timeScale", &Class::TimeScale>;
    using G_Elapsed = script::Getter<"elapsed", &Class::Elapsed>;
    using G_StartValue = script::Getter<"startValue", &Class::StartValue>;
    using G_EndValue = script::Getter<"endValue", &Class::EndValue>;
    using G_Value = script::Getter<"value", &Class::Value>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Tweener_Wrap, Constructor, M_SetDelay, M_SetDuration, M_SetEase,
                                        M_SetRepeat, M_SetTimeScale, M_SetTarget, M_SetPaused, M_SetSnapping,
                                        M_OnUpdate, M_OnComplete, M_Kill, M_IsActive, G_Completed, G_Paused,
                                        G_Delay, G_Duration, G_Ease, G_Repeat, G_Yoyo, G_TimeScale, G_Elapsed,
                                        G_StartValue, G_EndValue, G_Value>();
    }
    // The kind of the tweeners' update and completion callbacks.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<ui::Tweener>(); }
};

// Scripts can write x, y, z and w, while vec2, vec3 and color are getters without setters.
struct UI_TweenValue_Wrap {
    using Class = ui::TweenValue;
    static constexpr script::FixedString FullName = "UI.TweenValue";
    using Constructor = script::Constructor<UI_TweenValue_Wrap, script::Fn<&script::Value<Class>>>;
    using Ops = UiTweenBindingOps;
    using P_x = script::Field<"x", &Class::x>;
    using P_y = script::Field<"y", &Class::y>;
    using P_z = script::Field<"z", &Class::z>;
    using P_w = script::Field<"w", &Class::w>;
    using G_vec2 = script::Getter<"vec2", &Class::Vec2>;
    using G_vec3 = script::Getter<"vec3", &Class::Vec3>;
    using G_color = script::Getter<"color", &Class::AsColor>;
    using M_Get = script::Method<"Get", script::Fn<&Class::Get>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TweenValue_Wrap, Constructor, P_x, P_y, P_z, P_w, G_vec2, G_vec3, G_color,
                                        M_Get>();
    }
};

}  // namespace ScriptBindings
