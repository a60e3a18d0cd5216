#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/tween/ease.h"
#include "runtime/tween/target.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/tween_value.h"

namespace ui {

class Tweener;
using TweenCallback = std::function<void(Tweener)>;
// Writes a tweened value into whatever the tween animates.
using TweenWriter = std::function<void(const TweenValue&)>;

namespace detail {
struct TweenerState;
}

// Handle to one UI tween (made by `ui::Tween`). Copies share the tween. Once it has completed or
// been killed every setter does nothing and the values stay as they were last; a null handle answers
// like a killed one. Setters return the handle for chaining.
class Tweener {
public:
    Tweener() = default;

    bool IsNull() const { return !_state; }
    tween::TweenId Id() const { return _handle.Id(); }
    // Waiting for its delay or running: neither completed nor killed.
    bool IsActive() const;
    bool IsPaused() const;
    // Ran to its end (or was killed with completion).
    bool IsCompleted() const;
    // 1 for a number, 2 to 4 for vectors, 4 for a colour.
    int Components() const;

    const Tweener& SetDelay(float seconds) const;
    float Delay() const;
    // One run, in seconds.
    const Tweener& SetDuration(float seconds) const;
    float Duration() const;
    // Unset and unknown numbers put out-quad back.
    const Tweener& SetEase(tween::Ease ease, float overshoot = tween::DefaultOvershoot, float period = 0) const;
    // A function of (elapsed in the run, duration) -> eased fraction; null puts linear in.
    const Tweener& SetEase(tween::EaseFunction function) const;
    tween::Ease Ease() const;
    // Plays 1 + `times` runs (-1: for ever); with yoyo every other run goes back.
    const Tweener& SetRepeat(int times, bool yoyo = false) const;
    int Repeat() const;
    bool Yoyo() const;
    // Its own clock: 2 runs twice as fast, 0 stands still. Negative and non-finite count as 0.
    const Tweener& SetTimeScale(float scale) const;
    float TimeScale() const;
    // What kill by target finds it by (and whose end stops it, for targets with a liveness test).
    const Tweener& SetTarget(tween::Target target) const;
    const void* Target() const;
    const Tweener& SetPaused(bool paused) const;
    // Every value rounded to whole numbers.
    const Tweener& SetSnapping(bool snapping) const;
    // After every update (not while waiting for the delay); each replaces the earlier one, null removes it.
    const Tweener& OnUpdate(TweenCallback callback) const;
    // Once, at the end (never when killed without completion).
    const Tweener& OnComplete(TweenCallback callback) const;

    TweenValue StartValue() const;
    TweenValue EndValue() const;
    // The value last written; the start value until the first update.
    TweenValue Value() const;
    // Seconds played since creation, the delay included, on the tween's own clock.
    float Elapsed() const;

    // Stops it for good. With `complete`, it first shows its final value and runs its completion.
    void Kill(bool complete = false) const;

    bool operator==(const Tweener& other) const { return _state == other._state; }

private:
    friend class Tween;
    Tweener(tween::Tweener handle, std::shared_ptr<detail::TweenerState> state)
        : _handle(handle), _state(std::move(state)) {}

    tween::Tweener _handle;
    std::shared_ptr<detail::TweenerState> _state;
};

}  // namespace ui
