/*
 * Builds tweens that drive a transform or sprite renderer directly instead of through
 * caller-supplied functions. A placeholder float tween comes from the manager, and its pooled
 * record is then turned into the wanted kind by a value type and a channel. The public methods add
 * the end values and any settings of that kind. The pool later reads the start and writes the
 * property by channel, casting the object on the channel's word, so channel, value type and object
 * class must agree.
 */
#include "runtime/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "runtime/tween/tween_core.h"
#include "runtime/tween/tween_manager.h"

namespace tween {

namespace {

// Both checks run before the manager is asked, so an error raised by them takes no pool slot. The
// record handed back stays at its address because pool blocks do not move.
Tweener make(const engine::Object* object, core::Value value, core::Channel channel, float duration,
             core::Record*& record) {
    if (!object) engine::ThrowNullReference();
    object->CheckAlive();
    // The manager's own creation hooks the update in; a throwaway float tween would cost a slot.
    Tweener t = TweenManager::To(std::function<float()>{}, std::function<void(float)>{}, 0.0f, duration);
    record = core::Pool::Get().Find(t.Id());
    record->set = std::monostate{};
    record->c->get = std::monostate{};
    record->value = value;
    record->channel = channel;
    // This shared pointer keeps the object's memory in place while the tween holds it. Whether the
    // engine object still counts as alive is a separate question, which the pool asks because
    // watched is set.
    record->c->object = std::const_pointer_cast<engine::Object>(object->shared_from_this());
    record->watched = true;
    return t;
}

void setEnd(core::Record& r, std::initializer_list<float> v) {
    int i = 0;
    for (float f : v) r.end[i++] = f;
}

}  // namespace

Tweener TransformTweens::MoveLocal(const engine::Ref<engine::Transform>& tr, engine::Vector3 end, float duration,
                                   bool snapping) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Vector3, core::Channel::LocalPosition, duration, r);
    setEnd(*r, {end.x, end.y, end.z});
    r->snapping = snapping;
    return t;
}

Tweener TransformTweens::Move(const engine::Ref<engine::Transform>& tr, engine::Vector3 end, float duration,
                              bool snapping) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Vector3, core::Channel::Position, duration, r);
    setEnd(*r, {end.x, end.y, end.z});
    r->snapping = snapping;
    return t;
}

Tweener TransformTweens::MoveLocalX(const engine::Ref<engine::Transform>& tr, float end, float duration) {
    core::Record* r;
    // Only x is held. The pool reads the current position back and replaces x in it, so another
    // tween can drive y at the same time.
    Tweener t = make(tr.Get(), core::Value::Float, core::Channel::LocalX, duration, r);
    setEnd(*r, {end});
    return t;
}

Tweener TransformTweens::MoveLocalY(const engine::Ref<engine::Transform>& tr, float end, float duration) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Float, core::Channel::LocalY, duration, r);
    setEnd(*r, {end});
    return t;
}

Tweener TransformTweens::MoveLocalXY(const engine::Ref<engine::Transform>& tr, engine::Vector2 end, float z,
                                     float duration) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Vector2, core::Channel::LocalXYFixedZ, duration, r);
    setEnd(*r, {end.x, end.y});
    r->c->fixedZ = z;
    return t;
}

Tweener TransformTweens::ScaleLocal(const engine::Ref<engine::Transform>& tr, engine::Vector3 end, float duration) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Vector3, core::Channel::LocalScale, duration, r);
    setEnd(*r, {end.x, end.y, end.z});
    return t;
}

Tweener TransformTweens::ScaleLocalY(const engine::Ref<engine::Transform>& tr, float end, float duration) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Float, core::Channel::LocalScaleY, duration, r);
    setEnd(*r, {end});
    return t;
}

Tweener TransformTweens::RotateLocal(const engine::Ref<engine::Transform>& tr, engine::Vector3 endDegrees,
                                     float duration, RotateMode mode) {
    core::Record* r;
    if (mode == RotateMode::Shortest) {
        Tweener t = make(tr.Get(), core::Value::Rotation, core::Channel::LocalRotation, duration, r);
        auto q = engine::Quaternion::FromEuler(endDegrees);
        // Stored as x, y, z, w, the order in which the pool rebuilds the quaternion for its slerp.
        setEnd(*r, {q.x, q.y, q.z, q.w});
        r->c->rotateMode = mode;
        return t;
    }
    Tweener t = make(tr.Get(), core::Value::Vector3, core::Channel::LocalEuler, duration, r);
    // The angles stay as given until startup shifts them to within half a turn of the start: from
    // 350 towards 10, the tween runs up to 370.
    setEnd(*r, {endDegrees.x, endDegrees.y, endDegrees.z});
    r->c->rotateMode = RotateMode::Fast;
    return t;
}

Tweener TransformTweens::ShakeScale(const engine::Ref<engine::Transform>& tr, float duration, engine::Vector3 strength,
                                    int vibrato, float randomness, bool fadeOut) {
    core::Record* r;
    Tweener t = make(tr.Get(), core::Value::Shake, core::Channel::LocalScale, duration, r);
    // For a shake, end holds the strength per axis, not a value to arrive at.
    setEnd(*r, {strength.x, strength.y, strength.z});
    // At 10 swings a second, 0.5 seconds gives 5 swings and 0.25 gives round(2.5) = 3. An infinite
    // or NaN duration takes one, and the clamp keeps the integer cast in range.
    double swings = std::isfinite(duration) ? std::round(static_cast<double>(std::max(vibrato, 0)) * duration) : 1;
    r->c->shakeCount = static_cast<std::int32_t>(std::clamp(swings, 1.0, 10000.0));
    r->c->shakeRandomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0;
    r->c->shakeFade = fadeOut;
    r->ease = Ease::Linear;
    return t;
}

Tweener TransformTweens::Color(const engine::Ref<engine::SpriteRenderer>& renderer, engine::Color end, float duration) {
    core::Record* r;
    Tweener t = make(renderer.Get(), core::Value::Color, core::Channel::SpriteColor, duration, r);
    setEnd(*r, {end.r, end.g, end.b, end.a});
    return t;
}

}  // namespace tween
