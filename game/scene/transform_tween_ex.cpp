/*
 * Creates tweens that move, rotate or delay on behalf of a transform, and one that scales the
 * camera simulator. Plain moves and rotations go to the tween library with the untouched axes
 * filled in from the transform's present values. The Bézier moves work differently: their tween
 * animates nothing from 0 to 0, and its ease function places the transform as a side effect. Live
 * objects are captured as Refs, not as raw references, since the tween's functions run after the
 * call has returned.
 */
#include "game/scene/transform_tween_ex.h"

#include <cmath>

#include "game/scene/curve_helper.h"
#include "runtime/engine/exception.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

namespace {

engine::Ref<engine::Transform> refOf(engine::Transform& transform) {
    // Raises at the call for a destroyed transform, before a tween exists.
    transform.CheckAlive();
    return engine::Ref<engine::Transform>(&transform);
}

// The curve parameter, linear in time; at no duration the curve's end.
float curveTime(float elapsed, float duration) {
    // Written as a negation so that NaN, too, counts as no duration. Otherwise 0.5 s of 2 s gives
    // 0.25, while an infinite duration gives 0 and holds the transform at the curve's start.
    if (!(duration > 0)) return 1;
    return std::isfinite(duration) ? elapsed / duration : 0;
}

// Getters and setters that do nothing: made once, shared by every call.
struct Idle {
    std::function<float()> getFloat = [] { return 0.0f; };
    std::function<void(float)> setFloat = [](float) {};
};
// A function-local static is built on first use, so these functions are ready even for a call made
// during static initialisation.
const Idle& bezierIdle() {
    static const Idle idle;
    return idle;
}
const Idle& bezierYIdle() {
    static const Idle idle;
    return idle;
}
const std::function<int()>& delayGet() {
    static const std::function<int()> get = [] { return 0; };
    return get;
}
const std::function<void(int)>& delaySet() {
    static const std::function<void(int)> set = [](int) {};
    return set;
}

// The curve lives in the ease function, which receives elapsed time and duration on each update;
// the 0 it returns keeps the idle value at 0. Setting another ease on the returned tween, for
// example through SetEaseEx, therefore replaces the movement itself. Play starts the tween
// whatever the auto-play default is.
tween::Tweener startedCurve(const Idle& idle, engine::Transform& transform, float duration, tween::EaseFunction ease) {
    tween::Tweener t = tween::TweenManager::To(idle.getFloat, idle.setFloat, 0.0f, duration);
    t.SetEase(std::move(ease));
    t.SetTarget(tween::Target::Of(&transform));
    t.Play();
    return t;
}

}  // namespace

tween::Tweener TransformTweenEx::DoMoveEx(engine::Transform& transform, float x, float y, float duration) {
    auto tr = refOf(transform);
    return tween::TransformTweens::Move(tr, {x, y, transform.LocalPosition().z}, duration, false);
}

void TransformTweenEx::DoMoveEx(engine::Transform& transform, float x, float y, float duration, bool snapping) {
    auto tr = refOf(transform);
    tween::TransformTweens::Move(tr, {x, y, transform.LocalPosition().z}, duration, snapping);
}

void TransformTweenEx::DoMoveEx(engine::Transform& transform, float x, float y, float duration, bool snapping,
                                std::function<void()> callback) {
    // The null progress makes the full overload skip its update hook.
    DoMoveEx(transform, x, y, duration, snapping, std::move(callback), nullptr);
}

void TransformTweenEx::DoMoveEx(engine::Transform& transform, float x, float y, float duration, bool snapping,
                                std::function<void()> callback, std::function<void(float, float, float)> progress) {
    auto tr = refOf(transform);
    tween::Tweener t = tween::TransformTweens::Move(tr, {x, y, transform.LocalPosition().z}, duration, snapping);
    if (progress)
        t.SetOnUpdate([tr, progress = std::move(progress)] {
            // Read back from the transform rather than computed, so the listener gets the position
            // actually reached, snapping included.
            auto p = tr->Position();
            progress(p.x, p.y, p.z);
        });
    if (callback) t.SetOnComplete(std::move(callback));
}

tween::Tweener TransformTweenEx::DoBezier(engine::Transform& transform, engine::Vector2 ctrl1, engine::Vector2 ctrl2,
                                          engine::Vector2 end, float bezierDuration) {
    auto tr = refOf(transform);
    // The start point is fixed at the call, not at the first update: if something moves the
    // transform in between, the curve still begins here.
    const engine::Vector3 p0 = transform.LocalPosition();
    return startedCurve(bezierIdle(), transform, bezierDuration, [tr, p0, ctrl1, ctrl2, end](float elapsed, float duration) {
        engine::Vector2 p = CurveHelper::Bezier3({p0.x, p0.y}, ctrl1, ctrl2, end, curveTime(elapsed, duration));
        // Each update writes the whole local position, so a z set by other code during the move is
        // overwritten with the starting one.
        tr->SetLocalPosition({p.x, p.y, p0.z});
        return 0.0f;
    });
}

tween::Tweener TransformTweenEx::DoBezierY(engine::Transform& transform, float ctrl, float end, float bezierDuration) {
    auto tr = refOf(transform);
    const engine::Vector3 p0 = transform.LocalPosition();
    return startedCurve(bezierYIdle(), transform, bezierDuration, [tr, p0, ctrl, end](float elapsed, float duration) {
        // From y 0 with control 100 and end 0, half the time gives 2 * 0.5 * 0.5 * 100 = 50: the
        // curve rises towards the control value without reaching it.
        tr->SetLocalPosition({p0.x, CurveHelper::Bezier2(p0.y, ctrl, end, curveTime(elapsed, duration)), p0.z});
        return 0.0f;
    });
}

tween::Tweener TransformTweenEx::DoRotateZEx(engine::Transform& transform, float z, float duration) {
    auto tr = refOf(transform);
    // X and y are read once and passed back as targets, so the rotation is about z. Going from 350
    // to 10 turns 20 degrees, not 340.
    engine::Vector3 e = transform.LocalEulerAngles();
    return tween::TransformTweens::RotateLocal(tr, {e.x, e.y, z}, duration, tween::RotateMode::Fast);
}

tween::Tweener TransformTweenEx::SetEaseEx(tween::Tweener tweener, std::int32_t ease) {
    // Raised here because DoFade, for one, returns a null tween when there is no skeleton.
    if (tweener.IsNull()) engine::ThrowNullReference();
    tweener.SetEase(ease);
    return tweener;
}

tween::Tweener TransformTweenEx::DoScale(Tovik::CameraSimulator& cameraSimulator, float scale, float duration,
                                         std::function<void()> callback, std::int32_t ease) {
    cameraSimulator.CheckAlive();
    engine::Ref<Tovik::CameraSimulator> sim(&cameraSimulator);
    // Both functions go through the simulator's own accessors, so whatever SetScale does besides
    // storing the value happens on each step.
    tween::Tweener t = tween::TweenManager::To([sim] { return sim->Scale(); }, [sim](float v) { sim->SetScale(v); },
                                               scale, duration);
    t.SetEase(ease);
    if (callback) t.SetOnComplete(std::move(callback));
    t.SetTarget(tween::Target::Of(&cameraSimulator));
    return t;
}

tween::Tweener TransformTweenEx::DoDelay(engine::Transform& transform, float duration) {
    transform.CheckAlive();
    // The value stays 0; what counts is the duration, after which the tween completes. The caller
    // attaches its own completion callback or puts the tween into a sequence.
    tween::Tweener t = tween::TweenManager::To(delayGet(), delaySet(), 0, duration);
    t.SetTarget(tween::Target::Of(&transform));
    return t;
}

}  // namespace Game
