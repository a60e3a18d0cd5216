/*
 * Computes the eased fraction of a tween from its elapsed time. EvaluateEase turns time into a
 * fraction x from 0 to 1 and replaces unusable parameters, evaluate picks the formula, and helpers
 * shape the bounce, elastic and flash curves. The formulas count on that preparation, so they are
 * reached only through EvaluateEase. No state is kept between calls.
 */
#include "runtime/tween/ease.h"

#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each shifted so that neighbours meet at 1. At x = 1/2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1 before dipping to 0.75 at x =
// 1.5/2.75.
float outBounce(float x) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

// Elastic phase shift for an amplitude and period (both of the normalised curve).
float elasticShift(float& amplitude, float period) {
    // Raises the caller's amplitude to at least 1, since asin needs 1 / amplitude within 1. With
    // period 0.3, amplitude 1 gives 0.075 and amplitude 2 gives 0.025. This shift makes the out
    // curve start at 0.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / (2 * Pi) * std::asin(1 / amplitude);
}

// Reaches the end (1) `count` times, falling back to the start (0) in between, so it starts at 0
// and ends at 1. Each swing is shaped by `shape` (0 linear, 1 in, 2 out, 3 in-out). A positive decay
// draws the swings towards the end as time goes on, a negative one towards the start.
float flash(float x, float count, float decay, int shape) {
    long n = std::lround(count);
    if (n < 1) n = 1;
    if (n > 100000) n = 100000;
    // A count of 3 makes 5 swings: up, down, up, down, up. At x = 0.5 the phase is 2.5, so swing 2
    // is half done and v is 0.5. The cap on n keeps this number exact as a float.
    const int swings = static_cast<int>(2 * n - 1);
    float phase = x * static_cast<float>(swings);
    int k = static_cast<int>(std::floor(phase));
    if (k >= swings) k = swings - 1;
    float s = phase - static_cast<float>(k);
    if (s < 0) s = 0;
    if (s > 1) s = 1;
    switch (shape) {
        case 1: s = s * s; break;
        case 2: s = s * (2 - s); break;
        case 3: s = s < 0.5f ? 2 * s * s : 1 - (-2 * s + 2) * (-2 * s + 2) / 2; break;
        default: break;
    }
    float v = (k % 2 == 0) ? s : 1 - s;
    if (decay > 1) decay = 1;
    if (decay < -1) decay = -1;
    // The pull grows with x: at x = 0.5 and v = 0.5, a decay of 0.5 gives 0.625 and a decay of
    // -0.5 gives 0.375.
    float pull = std::fabs(decay) * x;
    return decay >= 0 ? v + (1 - v) * pull : v * (1 - pull);
}

float evaluate(Ease ease, float x, float overshoot, float period) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
        case Ease::Custom: return x;
        case Ease::InSine: return 1 - std::cos(x * Pi / 2);
        case Ease::OutSine: return std::sin(x * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * x) - 1) / 2;
        case Ease::InQuad: return x * x;
        case Ease::OutQuad: return x * (2 - x);
        case Ease::InOutQuad: return x < 0.5f ? 2 * x * x : 1 - (-2 * x + 2) * (-2 * x + 2) / 2;
        case Ease::InCubic: return x * x * x;
        case Ease::OutCubic: {
            float u = 1 - x;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (x < 0.5f) return 4 * x * x * x;
            float u = -2 * x + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::InQuart: return x * x * x * x;
        case Ease::OutQuart: {
            float u = 1 - x;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (x < 0.5f) return 8 * x * x * x * x;
            float u = -2 * x + 2;
            return 1 - u * u * u * u / 2;
        }
        case Ease::InQuint: return x * x * x * x * x;
        case Ease::OutQuint: {
            float u = 1 - x;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (x < 0.5f) return 16 * x * x * x * x * x;
            float u = -2 * x + 2;
            return 1 - u * u * u * u * u / 2;
        }
        // The power is still about 0.001 at x = 0, so the test is what makes the start exactly 0.
        case Ease::InExpo: return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10);
        case Ease::OutExpo: return x >= 1 ? 1 : 1 - std::pow(2.0f, -10 * x);
        case Ease::InOutExpo:
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            return x < 0.5f ? std::pow(2.0f, 20 * x - 10) / 2 : (2 - std::pow(2.0f, -20 * x + 10)) / 2;
        // Rounding could push the radicand just below 0, where sqrt gives NaN; fmax prevents that.
        case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - x * x));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1 - (x - 1) * (x - 1)));
        case Ease::InOutCirc:
            return x < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * x * x))) / 2
                            : (std::sqrt(std::fmax(0.0f, 1 - (-2 * x + 2) * (-2 * x + 2))) + 1) / 2;
        case Ease::InElastic: {
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            // A period of 0 or less selects the usual one, which also keeps the division by p
            // valid.
            float p = period > 0 ? period : 0.3f, a = overshoot;
            float s = elasticShift(a, p);
            float u = x - 1;
            return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * Pi / p));
        }
        case Ease::OutElastic: {
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            float p = period > 0 ? period : 0.3f, a = overshoot;
            float s = elasticShift(a, p);
            return a * std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * Pi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            float p = period > 0 ? period : 0.45f, a = overshoot;
            float s = elasticShift(a, p);
            float u = 2 * x - 1;
            if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * Pi / p);
            return a * std::pow(2.0f, -10 * u) * std::sin((u - s) * 2 * Pi / p) * 0.5f + 1;
        }
        // Below 0 at first: x = 0.5 with the default overshoot gives about -0.088.
        case Ease::InBack: return x * x * ((overshoot + 1) * x - overshoot);
        case Ease::OutBack: {
            float u = x - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f, u = 2 * x;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        // The in curve is the out curve turned around: both time and value are mirrored.
        case Ease::InBounce: return 1 - outBounce(1 - x);
        case Ease::OutBounce: return outBounce(x);
        case Ease::InOutBounce: return x < 0.5f ? (1 - outBounce(1 - 2 * x)) / 2 : (1 + outBounce(2 * x - 1)) / 2;
        // Here overshoot is the count and period the decay; the default overshoot 1.70158 rounds
        // to 2 flashes.
        case Ease::Flash: return flash(x, overshoot, period, 0);
        case Ease::InFlash: return flash(x, overshoot, period, 1);
        case Ease::OutFlash: return flash(x, overshoot, period, 2);
        case Ease::InOutFlash: return flash(x, overshoot, period, 3);
        case Ease::Zero: return 1;
    }
    return x;
}

}  // namespace

// Relies on Custom staying the highest number in Ease.
bool IsEaseNumber(std::int32_t number) { return number >= 0 && number <= static_cast<std::int32_t>(Ease::Custom); }

float EvaluateEase(Ease ease, float time, float duration, float overshoot, float period) {
    // Written as a negation so that a NaN duration also counts as finished.
    if (!(duration > 0)) return 1;
    float x = time / duration;
    if (!(x > 0)) x = 0;  // NaN too
    if (x > 1) x = 1;
    if (!std::isfinite(overshoot)) overshoot = DefaultOvershoot;
    if (!std::isfinite(period)) period = 0;
    float v = evaluate(ease, x, overshoot, period);
    // Extreme overshoot values can overflow the formulas; the linear fraction then stands in.
    return std::isfinite(v) ? v : x;
}

}  // namespace tween
