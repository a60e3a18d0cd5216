#pragma once

#include <cstdint>
#include <functional>

#include "presentation/camera/camera_simulator.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"

namespace Game {

// Tweens of a transform, a tweener and the camera simulator, which scripts call as members of
// those. The Bézier moves start their tween themselves; every other tween here is created, not
// started: it runs when the package's auto-play default was on at its creation, or when its caller
// starts it or puts it into a sequence. A callback given as null installs nothing.
class TransformTweenEx {
public:
    // The world position to (x, y, the transform's local z now), without snapping, default ease.
    static tween::Tweener DoMoveEx(engine::Transform& transform, float x, float y, float duration);
    static void DoMoveEx(engine::Transform& transform, float x, float y, float duration, bool snapping);
    static void DoMoveEx(engine::Transform& transform, float x, float y, float duration, bool snapping,
                         std::function<void()> callback);
    // `progress` hears the world position after every update.
    static void DoMoveEx(engine::Transform& transform, float x, float y, float duration, bool snapping,
                         std::function<void()> callback, std::function<void(float, float, float)> progress);
    // Local x and y along the cubic curve from the local position now, z kept; started. A duration
    // of 0 puts the transform on the end point at the first update.
    static tween::Tweener DoBezier(engine::Transform& transform, engine::Vector2 ctrl1, engine::Vector2 ctrl2,
                                   engine::Vector2 end, float bezierDuration);
    // Local y along the quadratic curve, x and z kept; started.
    static tween::Tweener DoBezierY(engine::Transform& transform, float ctrl, float end, float bezierDuration);
    // Local rotation to (local X angle now, local Y angle now, z), the short way round.
    static tween::Tweener DoRotateZEx(engine::Transform& transform, float z, float duration);
    static tween::Tweener SetEaseEx(tween::Tweener tweener, std::int32_t ease);
    // The simulator's Scale from its value now, through its property; 1 is linear.
    static tween::Tweener DoScale(Tovik::CameraSimulator& cameraSimulator, float scale, float duration,
                                  std::function<void()> callback, std::int32_t ease = 1);
    // A timer tied to the transform: an integer tween from 0 to 0.
    static tween::Tweener DoDelay(engine::Transform& transform, float duration);
};

}  // namespace Game
