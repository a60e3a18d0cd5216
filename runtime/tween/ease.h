#pragma once

#include <cstdint>

namespace tween {

// Eases by their 32-bit number, as scripts pass them.
enum class Ease : std::int32_t {
    Unset = 0,
    Linear = 1,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    // Jumps to the end at once (what a tween of no duration shows).
    Zero = 36,
    // Evaluated by the tween's own function; linear without one.
    Custom = 37,
};

inline constexpr float DefaultOvershoot = 1.70158f;

// True for 0..37.
bool IsEaseNumber(std::int32_t number);

// The eased fraction at `time` of `duration` seconds: 0 at the start, 1 at the end (elastic, back
// and flash eases leave that range on the way). `overshoot` is the back eases' overshoot, the
// elastic eases' amplitude and the flash eases' number of flashes (rounded, at least 1); `period` is the elastic period
// (a fraction of the duration, 0 for the usual one) and the flash decay (-1..1). A duration of 0
// or less is at its end; the result is always finite.
float EvaluateEase(Ease ease, float time, float duration, float overshoot = DefaultOvershoot, float period = 0);

}  // namespace tween
