#pragma once

// The game's transform tween extension operations as members of their receivers' bindings: the
// transform's (DoMoveEx, DoBezier, DoBezierY, DoRotateZEx, DoDelay), the tweener's (SetEaseEx) and
// the camera simulator's (DoScale). TransformTweenEx has no binding class of its own.

#include <functional>

#include "bindings/runtime/tween/tween_conv.h"
#include "game/scene/transform_tween_ex.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Game_TransformTweenEx_Entries {
    using Ex = Game::TransformTweenEx;
    using Callback = std::function<void()>;
    using Progress = std::function<void(float, float, float)>;

    // By count and kinds: 3 returns the tween; 4, 5 and 6 add snapping, completion and progress.
    using M_DoMoveEx = script::Method<
        "DoMoveEx",
        script::Fn<script::Overload<tween::Tweener(engine::Transform&, float, float, float)>(&Ex::DoMoveEx)>,
        script::Fn<script::Overload<void(engine::Transform&, float, float, float, bool)>(&Ex::DoMoveEx)>,
        script::Fn<script::Overload<void(engine::Transform&, float, float, float, bool, Callback)>(&Ex::DoMoveEx)>,
        script::Fn<script::Overload<void(engine::Transform&, float, float, float, bool, Callback, Progress)>(
            &Ex::DoMoveEx)>>;
    using M_DoBezier = script::Method<"DoBezier", script::Fn<&Ex::DoBezier>>;
    using M_DoBezierY = script::Method<"DoBezierY", script::Fn<&Ex::DoBezierY>>;
    using M_DoRotateZEx = script::Method<"DoRotateZEx", script::Fn<&Ex::DoRotateZEx>>;
    using M_DoDelay = script::Method<"DoDelay", script::Fn<&Ex::DoDelay>>;
    using M_SetEaseEx = script::Method<"SetEaseEx", script::Fn<&Ex::SetEaseEx>>;
    // Ease 1 (linear) when omitted.
    using M_DoScale = script::Method<"DoScale", script::Fn<&Ex::DoScale, 1>>;
};

}  // namespace ScriptBindings
