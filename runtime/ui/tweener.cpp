/*
 * Handle methods of a UI tween, each working on two halves: the pool's record, reached through
 * `_handle`, and the shared state with the values, callbacks and settings that stay readable after
 * the record has gone. Setters that touch both halves check IsActive first, so a finished tween's
 * state keeps its last settings. Update callbacks come through a small wrapper given to the pool,
 * while Kill with completion writes the final value and runs the completion itself.
 */
#include "runtime/ui/tweener.h"

#include "runtime/tween/tween_manager.h"
#include "runtime/ui/tweener_state.h"

namespace ui {

bool Tweener::IsActive() const { return _state && _handle.IsActive(); }
// A killed or finished tween is not playing either, so IsActive is asked first to keep it from
// counting as paused.
bool Tweener::IsPaused() const { return IsActive() && !_handle.IsPlaying(); }
bool Tweener::IsCompleted() const { return _state && _state->completed; }
int Tweener::Components() const { return _state ? _state->components : 0; }

const Tweener& Tweener::SetDelay(float seconds) const {
    _handle.SetDelay(seconds);
    return *this;
}
float Tweener::Delay() const { return _handle.Delay(); }
const Tweener& Tweener::SetDuration(float seconds) const {
    _handle.SetDuration(seconds);
    return *this;
}
float Tweener::Duration() const { return _handle.Duration(); }

const Tweener& Tweener::SetEase(tween::Ease ease, float overshoot, float period) const {
    if (!IsActive()) return *this;
    // Custom is refused here because it needs a function, which only the other overload supplies.
    if (ease == tween::Ease::Unset || ease == tween::Ease::Custom || !tween::IsEaseNumber(static_cast<std::int32_t>(ease)))
        ease = tween::Ease::OutQuad;
    _handle.SetEase(ease, overshoot, period);
    _state->ease = ease;
    return *this;
}
const Tweener& Tweener::SetEase(tween::EaseFunction function) const {
    if (!IsActive()) return *this;
    // Must come before the move below, which leaves `function` unspecified.
    _state->ease = function ? tween::Ease::Custom : tween::Ease::Linear;
    _handle.SetEase(std::move(function));
    return *this;
}
tween::Ease Tweener::Ease() const { return _state ? _state->ease : tween::Ease::OutQuad; }

const Tweener& Tweener::SetRepeat(int times, bool yoyo) const {
    if (!IsActive()) return *this;
    // After this only -1 is negative: -5 becomes 0, a single run.
    if (times < -1) times = 0;
    _state->repeat = times;
    _state->yoyo = yoyo;
    // The pool counts runs, not repeats: `times` 2 gives 3 loops, 0 gives 1, and -1 stays endless.
    _handle.SetLoops(times < 0 ? -1 : times + 1, yoyo ? tween::LoopType::Yoyo : tween::LoopType::Restart);
    return *this;
}
int Tweener::Repeat() const { return _state ? _state->repeat : 0; }
bool Tweener::Yoyo() const { return _state && _state->yoyo; }

const Tweener& Tweener::SetTimeScale(float scale) const {
    _handle.SetTimeScale(scale);
    return *this;
}
float Tweener::TimeScale() const { return _handle.TimeScale(); }

const Tweener& Tweener::SetTarget(tween::Target target) const {
    if (!IsActive()) return *this;
    // The key is copied out before the target is moved away.
    _state->target = target.Key;
    _handle.SetTarget(std::move(target));
    return *this;
}
const void* Tweener::Target() const { return _state ? _state->target : nullptr; }

const Tweener& Tweener::SetPaused(bool paused) const {
    if (paused) _handle.Pause();
    else _handle.Play();
    return *this;
}
const Tweener& Tweener::SetSnapping(bool snapping) const {
    _handle.SetSnapping(snapping);
    return *this;
}

const Tweener& Tweener::OnUpdate(TweenCallback callback) const {
    if (!IsActive()) return *this;
    // The wrapper looks the callback up in the state at each update, so replacing one callback
    // with another needs no new registration.
    const bool had = static_cast<bool>(_state->onUpdate);
    _state->onUpdate = std::move(callback);
    // Only tweens that report carry the package's update callback (the others stay on its fast path).
    if (_state->onUpdate && !had) {
        // Held weakly, so the wrapper does not keep the state alive; with the state gone it does
        // nothing.
        std::weak_ptr<detail::TweenerState> weak = _state;
        tween::Tweener handle = _handle;
        _handle.SetOnUpdate([weak, handle] {
            auto s = weak.lock();
            if (!s || !s->onUpdate) return;
            TweenCallback f = s->onUpdate;  // it may replace itself while it runs
            f(Tweener(handle, s));
        });
    } else if (!_state->onUpdate) {
        _handle.SetOnUpdate(nullptr);
    }
    return *this;
}
const Tweener& Tweener::OnComplete(TweenCallback callback) const {
    if (IsActive()) _state->onComplete = std::move(callback);
    return *this;
}

TweenValue Tweener::StartValue() const { return _state ? _state->start : TweenValue{}; }
TweenValue Tweener::EndValue() const { return _state ? _state->end : TweenValue{}; }
TweenValue Tweener::Value() const { return _state ? _state->value : TweenValue{}; }
float Tweener::Elapsed() const { return _handle.Elapsed(); }

void Tweener::Kill(bool complete) const {
    if (!IsActive()) return;
    auto s = _state;  // the callbacks may drop every other holder
    // Taken first: the pool lets go of the tween's callbacks with the tween.
    TweenWriter write = s->write;
    TweenCallback done = s->onComplete;
    // From here IsActive is false, so a nested Kill from the writer or the completion returns at
    // once.
    _handle.Kill();
    if (!complete) return;
    // From 0 to 10 with one yoyo repeat this is 0, where the way back ends; with two repeats, or
    // without yoyo, it is 10.
    s->value = s->Final();
    if (write) write(s->value);
    // Set before the callback, which therefore sees IsCompleted as true.
    s->completed = true;
    if (done) done(*this);
}

}  // namespace ui
