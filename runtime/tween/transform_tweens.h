#pragma once

#include "runtime/engine/color.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"

namespace tween {

// Tweens of an engine object's own properties, with the package's defaults. The start value is
// read when the tween starts (after its delay), the object is written on every update, and a tween
// whose object is destroyed stops without touching it. None is tied to its object as a target
// unless the caller sets one. A null object raises the engine's null-reference error.
class TransformTweens {
public:
    static Tweener MoveLocal(const engine::Ref<engine::Transform>& transform, engine::Vector3 end, float duration,
                             bool snapping = false);
    // World position.
    static Tweener Move(const engine::Ref<engine::Transform>& transform, engine::Vector3 end, float duration,
                        bool snapping = false);
    static Tweener MoveLocalX(const engine::Ref<engine::Transform>& transform, float end, float duration);
    static Tweener MoveLocalY(const engine::Ref<engine::Transform>& transform, float end, float duration);
    // Local x and y, writing the fixed depth `z` on every update.
    static Tweener MoveLocalXY(const engine::Ref<engine::Transform>& transform, engine::Vector2 end, float z,
                               float duration);
    static Tweener ScaleLocal(const engine::Ref<engine::Transform>& transform, engine::Vector3 end, float duration);
    static Tweener ScaleLocal(const engine::Ref<engine::Transform>& transform, float end, float duration) {
        return ScaleLocal(transform, engine::Vector3{end, end, end}, duration);
    }
    static Tweener ScaleLocalY(const engine::Ref<engine::Transform>& transform, float end, float duration);
    // Local rotation to Euler angles in degrees.
    static Tweener RotateLocal(const engine::Ref<engine::Transform>& transform, engine::Vector3 endDegrees,
                               float duration, RotateMode mode = RotateMode::Fast);
    // Shakes the local scale around its value at the start: `vibrato` swings a second (at least
    // one swing), each as large as `strength` (per axis), turned up to `randomness` degrees of
    // chance (0: none; drawn from the engine's random source), fading out when asked. Linear in
    // time unless another ease is set; it ends where it started.
    static Tweener ShakeScale(const engine::Ref<engine::Transform>& transform, float duration, engine::Vector3 strength,
                              int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tweener Color(const engine::Ref<engine::SpriteRenderer>& renderer, engine::Color end, float duration);
};

}  // namespace tween
