/*
 * Lists tween operations whose first parameter is the receiver, so a script call on that object
 * supplies only the remaining arguments. Where an operation has several forms, script::Overload
 * names one C++ signature for each script::Fn, and the forms differ in how many arguments the
 * script passes. There is no GetRegisterInfo: the receivers' bindings have to list these aliases,
 * and UsingActionFunc is a separate step that declares the callback kinds on the environment.
 */
#pragma once

// The game's UI tween extension operations as members of their receivers' bindings: the UI
// object's, the graph's and the image's (TweenColorEx), the scroll pane's (TweenPosYEx). UiTweenEx
// has no binding class of its own.

#include "bindings/runtime/ui/ui_tween_conv.h"
#include "game/scene/ui_tween_ex.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Counted without the receiver, TweenResizeEx takes 3 floats, then a Cb as 4th argument and a
// SizeProgress as 5th, while TweenDelayEx takes 1 or 2. TweenValueEx starts at 4, since both its
// forms require the Cb. The TweenResizeEx forms return nothing; the other overloaded operations
// return a T.
struct Game_UiTweenEx_Entries {
    using Ex = Game::UiTweenEx;
    using T = ui::Tweener;
    using O = ui::Object&;
    using Cb = Ex::Callback;

    using M_TweenWidth = script::Method<"TweenWidth", script::Fn<&Ex::TweenWidth>>;
    using M_TweenResizeEx = script::Method<
        "TweenResizeEx", script::Fn<script::Overload<void(O, float, float, float)>(&Ex::TweenResizeEx)>,
        script::Fn<script::Overload<void(O, float, float, float, Cb)>(&Ex::TweenResizeEx)>,
        script::Fn<script::Overload<void(O, float, float, float, Cb, Ex::SizeProgress)>(&Ex::TweenResizeEx)>>;
    using M_TweenDelayEx =
        script::Method<"TweenDelayEx", script::Fn<script::Overload<T(O, float)>(&Ex::TweenDelayEx)>,
                       script::Fn<script::Overload<T(O, float, Cb)>(&Ex::TweenDelayEx)>>;
    using M_TweenMoveEx =
        script::Method<"TweenMoveEx", script::Fn<script::Overload<T(O, float, float, float)>(&Ex::TweenMoveEx)>,
                       script::Fn<script::Overload<T(O, float, float, float, Cb)>(&Ex::TweenMoveEx)>>;
    using M_TweenMoveXEx = script::Method<"TweenMoveXEx", script::Fn<&Ex::TweenMoveXEx>>;
    using M_TweenMoveYEx = script::Method<"TweenMoveYEx", script::Fn<&Ex::TweenMoveYEx>>;
    using M_TweenScaleEx =
        script::Method<"TweenScaleEx", script::Fn<script::Overload<T(O, float, float, float)>(&Ex::TweenScaleEx)>,
                       script::Fn<script::Overload<T(O, float, float, float, Cb)>(&Ex::TweenScaleEx)>>;
    using M_TweenScaleXEx = script::Method<"TweenScaleXEx", script::Fn<&Ex::TweenScaleXEx>>;
    using M_TweenScaleYEx = script::Method<"TweenScaleYEx", script::Fn<&Ex::TweenScaleYEx>>;
    using M_TweenFadeEx = script::Method<"TweenFadeEx", script::Fn<&Ex::TweenFadeEx>>;
    using M_TweenValueEx = script::Method<
        "TweenValueEx", script::Fn<script::Overload<T(O, float, float, float, Cb)>(&Ex::TweenValueEx)>,
        script::Fn<script::Overload<T(O, float, float, float, Cb, Ex::ValueProgress)>(&Ex::TweenValueEx)>>;
    // Graph: one form.
    using M_TweenColorExGraph = script::Method<
        "TweenColorEx", script::Fn<script::Overload<T(ui::Graph&, engine::Color, float)>(&Ex::TweenColorEx)>>;
    // Image: by count, 4 or 5.
    using M_TweenColorExImage = script::Method<
        "TweenColorEx", script::Fn<script::Overload<T(ui::Image&, int, int, int, float)>(&Ex::TweenColorEx)>,
        script::Fn<script::Overload<T(ui::Image&, int, int, int, float, Cb)>(&Ex::TweenColorEx)>>;
    using M_TweenPosYEx = script::Method<"TweenPosYEx", script::Fn<&Ex::TweenPosYEx>>;

    // The callback kinds of the completions and progress reports.
    static void UsingActionFunc(script::ScriptEnv& env) {
        // Each call declares one parameter list, so none of the three covers for another. A
        // callback type with a different list, say three floats, would need its own line here.
        env.UsingAction<>();
        env.UsingAction<float>();
        env.UsingAction<float, float>();
    }
};

}  // namespace ScriptBindings
