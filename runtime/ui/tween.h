#pragma once

#include <cstdint>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/ui/tweener.h"

namespace ui {

// The UI toolkit's tweens. They live in the tweening package's pool under a group of their own:
// they always play from their creation (whatever the package's auto-play default), ease out-quad
// unless told otherwise, ignore the package's time scale, and are killed by target apart from the
// package's tweens. They advance once per engine frame with the package's update; callbacks run
// there, never inside the call that made the tween.
class Tween {
public:
    Tween() = delete;

    static constexpr std::int32_t Group = 1;
    static tween::CreateOptions Options();

    // Start -> end over `duration` seconds, writing nothing: read the value from the tweener.
    static Tweener To(float start, float end, float duration);
    static Tweener To(engine::Vector2 start, engine::Vector2 end, float duration);
    static Tweener To(engine::Vector3 start, engine::Vector3 end, float duration);
    static Tweener To(engine::Vector4 start, engine::Vector4 end, float duration);
    static Tweener To(engine::Color start, engine::Color end, float duration);
    // The same with `components` (1..4) of the values, each written through `write`.
    static Tweener ToProperty(TweenValue start, TweenValue end, int components, float duration, TweenWriter write);
    // A tween that only waits `seconds` (0 -> 0, writing nothing): a timer, usually with a target.
    static Tweener Delay(float seconds);

    // A tween of the target is waiting or running (not paused, not completed).
    static bool IsTweening(const void* target);
    // Kills the UI tweens of the target without completing them; returns how many.
    static int Kill(const void* target);
    static int KillAll();
};

}  // namespace ui
