#pragma once

#include <cstdint>
#include <functional>

#include "runtime/engine/color.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/target.h"

namespace tween {

// A slot in the tween pool and the generation of its occupant: a handle to a killed tween stays
// safe, since the slot's generation moves on and the handle no longer matches.
struct TweenId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  // 0: no tween
    constexpr bool operator==(const TweenId&) const = default;
};

enum class LoopType : std::int32_t {
    Restart = 0,  // every loop starts over from the start value
    Yoyo = 1,     // every other loop plays backwards
};

enum class RotateMode : std::int32_t {
    Fast = 0,      // Euler angles, each axis the short way round (never more than 360 degrees)
    Shortest = 1,  // the shortest arc between the two orientations
};

using Callback = std::function<void()>;
// Custom ease: (elapsed in the current loop, duration) -> eased fraction.
using EaseFunction = std::function<float(float elapsed, float duration)>;

// Handle to a tween or sequence. Copies share the tween; every operation on a killed tween does
// nothing and every query answers as for a tween that is not there. Handles are cheap values.
// Setters return the handle for chaining.
class Tween {
public:
    constexpr Tween() = default;
    constexpr explicit Tween(TweenId id) : _id(id) {}

    TweenId Id() const { return _id; }
    bool IsNull() const { return _id.Generation == 0; }
    // Not killed (an auto-kill tween dies when it completes).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;
    // In a sequence, which controls it.
    bool IsNested() const;
    // One loop, in seconds.
    float Duration() const;
    float Delay() const;
    int Loops() const;
    // Seconds played since the start, the delay included.
    float Elapsed() const;
    const Target& GetTarget() const;

    // Runs from where it stands. Nothing for a nested or completed tween.
    const Tween& Play() const;
    const Tween& Pause() const;
    // Back to the start (the delay included) and playing; start values stay as captured.
    const Tween& Restart() const;
    // Gone at once; the completion callback never runs. A sequence takes its tweens along.
    void Kill() const;

    // Negative and non-finite values count as 0 (infinity: a tween that never ends).
    const Tween& SetDelay(float seconds) const;
    const Tween& SetDuration(float seconds) const;
    // -1: endless. A zero-length tween plays once whatever its loops.
    const Tween& SetLoops(int loops, LoopType type = LoopType::Restart) const;
    const Tween& SetAutoKill(bool autoKill) const;
    // Unset takes the package's default ease; numbers out of range do too.
    const Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot, float period = 0) const;
    const Tween& SetEase(std::int32_t number) const;
    // A function evaluated on every update and at completion; null puts linear back.
    const Tween& SetEase(EaseFunction function) const;
    const Tween& SetTarget(Target target) const;
    // Each replaces the earlier one; null removes it.
    const Tween& SetOnComplete(Callback callback) const;
    const Tween& SetOnUpdate(Callback callback) const;
    // At the end of every loop.
    const Tween& SetOnStepComplete(Callback callback) const;
    // Ignores the package's time scale.
    const Tween& SetIgnoreTimeScale(bool ignore) const;
    // Its own clock runs this many times as fast (on top of the package's scale unless that is
    // ignored). Negative and non-finite values count as 0. A tween in a sequence follows the sequence.
    const Tween& SetTimeScale(float scale) const;
    float TimeScale() const;

    bool operator==(const Tween& other) const { return _id == other._id; }

protected:
    TweenId _id;
};

// A tween of one value, read through a getter when it starts and written through a setter on every
// update.
class Tweener : public Tween {
public:
    using Tween::Tween;

    // Re-aiming: the new values take effect from the next update; nothing is written now. A
    // changed start value is never read again from the getter. A negative duration keeps the
    // tween's own.
    const Tweener& ChangeStartValue(float value, float duration = -1) const;
    const Tweener& ChangeStartValue(engine::Vector2 value, float duration = -1) const;
    const Tweener& ChangeStartValue(engine::Vector3 value, float duration = -1) const;
    const Tweener& ChangeStartValue(engine::Color value, float duration = -1) const;
    const Tweener& ChangeEndValue(float value, float duration = -1) const;
    const Tweener& ChangeEndValue(engine::Vector2 value, float duration = -1) const;
    const Tweener& ChangeEndValue(engine::Vector3 value, float duration = -1) const;
    const Tweener& ChangeEndValue(engine::Color value, float duration = -1) const;
    const Tweener& ChangeValues(engine::Vector3 start, engine::Vector3 end, float duration = -1) const;
    const Tweener& ChangeValues(engine::Color start, engine::Color end, float duration = -1) const;
    const Tweener& ChangeValues(float start, float end, float duration = -1) const;
    // Every written value rounded to whole numbers.
    const Tweener& SetSnapping(bool snapping) const;
};

// Tweens played on one timeline. A tween put into a sequence is controlled by it: its own play,
// pause, restart and auto-kill no longer apply, and it dies with the sequence.
class Sequence : public Tween {
public:
    using Tween::Tween;

    // False (and a logged warning) for a tween that cannot join: killed, nested already, this
    // sequence or one that holds it, or a nesting deeper than the package allows. Endless loops
    // of a nested tween count as one.
    bool Append(const Tween& tween) const;
    bool Insert(float atTime, const Tween& tween) const;
    void AppendInterval(float seconds) const;
};

}  // namespace tween
