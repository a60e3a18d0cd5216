/*
 * Gives script UI objects their tween methods by forwarding each call to ui::ObjectTweens with the
 * object passed as a shared pointer. The static functions do the forwarding and the aliases below
 * them attach the script names. The set is not a bound type of its own: UI_Object_Wrap lists these
 * aliases among its members.
 */
#pragma once

// The UI object's own tweens as members of its binding: each runs from the object's current value,
// with the object as target, and returns its tweener.

#include "bindings/runtime/ui/ui_tween_conv.h"
#include "runtime/script/binding.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_tweens.h"

namespace ScriptBindings {

// Each function takes the object as its first parameter, which lets a static function be bound as
// a method. The object must already be owned by a shared_ptr, or shared_from_this has no owner to
// share; objects made by UiObjectBindingOps::New meet this.
struct UI_ObjectTween_Entries {
    using T = ui::Tweener;
    using Tw = ui::ObjectTweens;
    static T Move(ui::Object& o, engine::Vector2 end, float d) { return Tw::Move(o.shared_from_this(), end, d); }
    static T MoveX(ui::Object& o, float end, float d) { return Tw::MoveX(o.shared_from_this(), end, d); }
    static T MoveY(ui::Object& o, float end, float d) { return Tw::MoveY(o.shared_from_this(), end, d); }
    static T Resize(ui::Object& o, engine::Vector2 end, float d) { return Tw::Resize(o.shared_from_this(), end, d); }
    static T Scale(ui::Object& o, engine::Vector2 end, float d) { return Tw::Scale(o.shared_from_this(), end, d); }
    static T ScaleX(ui::Object& o, float end, float d) { return Tw::ScaleX(o.shared_from_this(), end, d); }
    static T ScaleY(ui::Object& o, float end, float d) { return Tw::ScaleY(o.shared_from_this(), end, d); }
    static T Fade(ui::Object& o, float end, float d) { return Tw::Fade(o.shared_from_this(), end, d); }
    // Null for objects without a colour.
    static T Color(ui::Object& o, engine::Color end, float d) { return Tw::Color(o.shared_from_this(), end, d); }
    // Unlike the others, this takes its start value from the caller, so Value(o, 0, 10, 2) passes
    // start 0, end 10 and d 2.
    static T Value(ui::Object& o, float start, float end, float d) {
        return Tw::Value(o.shared_from_this(), start, end, d);
    }

    using M_TweenMove = script::Method<"TweenMove", script::Fn<&Move>>;
    using M_TweenMoveX = script::Method<"TweenMoveX", script::Fn<&MoveX>>;
    using M_TweenMoveY = script::Method<"TweenMoveY", script::Fn<&MoveY>>;
    using M_TweenResize = script::Method<"TweenResize", script::Fn<&Resize>>;
    using M_TweenScale = script::Method<"TweenScale", script::Fn<&Scale>>;
    using M_TweenScaleX = script::Method<"TweenScaleX", script::Fn<&ScaleX>>;
    using M_TweenScaleY = script::Method<"TweenScaleY", script::Fn<&ScaleY>>;
    using M_TweenFade = script::Method<"TweenFade", script::Fn<&Fade>>;
    using M_TweenColor = script::Method<"TweenColor", script::Fn<&Color>>;
    using M_TweenValue = script::Method<"TweenValue", script::Fn<&Value>>;
};

}  // namespace ScriptBindings
