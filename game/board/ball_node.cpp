/*
 * Plays short tween choreographies on the ball's own transform. Every reaction but fear first
 * calls StopFear(true), which pauses the tremble and resets the transform, so it starts from rest.
 * Fear, hit, shock and click keep their sequences and restart them; merge and wave compute theirs
 * from the arguments on each call and reset the transform when done. End callbacks go through
 * WhileAlive with the ball as owner.
 */
#include "game/board/ball_node.h"

#include <cmath>

#include "game/board/while_alive.h"
#include "game/scene/transform_tween_ex.h"
#include "runtime/engine/quaternion.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

using engine::Vector3;
using tween::TransformTweens;
using tween::TweenManager;

namespace {

// With auto-kill off the sequence outlives its own end, which the later Restart calls depend on.
tween::Sequence cachedSequence() {
    tween::Sequence s = TweenManager::NewSequence();
    s.SetAutoKill(false);
    return s;
}

engine::Transform& deref(const engine::Ref<engine::Transform>& tf) {
    if (!tf) throw engine::NullReferenceException("the ball has no transform");
    tf->CheckAlive();
    return *tf;
}

}  // namespace

void BallNode::OnCreate() { tf = GetTransform(); }

// Keeps x and y, so the ball stays in its place, and forces z to -0.5, no rotation and unit scale.
void BallNode::resetTF() {
    engine::Transform& t = deref(tf);
    Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, -0.5f});
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(vec3One);
}

void BallNode::buildFear() {
    fearSeq1 = cachedSequence();
    fearSeq1.Append(TransformTweens::ScaleLocal(tf, vec3One * 1.3f, 0.07f));
    fearSeq1.Append(TransformTweens::ScaleLocal(tf, vec3One * 0.9f, 0.08f));
    fearSeq1.Append(TransformTweens::ScaleLocal(tf, vec3One, 0.02f));
    fearSeq1.Pause();

    // One loop of the tremble lasts 0.3 + 0.15 + 0.15 + 0.15 = 0.75 s, the last part being a rest
    // at unit scale.
    fearSeq2 = cachedSequence();
    fearSeq2.Append(TransformTweens::ScaleLocal(tf, Vector3{1, 0.9f, 1}, 0.3f));
    fearSeq2.Append(TransformTweens::ScaleLocal(tf, Vector3{0.9f, 1.08f, 1}, 0.15f));
    fearSeq2.Append(TransformTweens::ScaleLocal(tf, vec3One, 0.15f));
    fearSeq2.AppendInterval(0.15f);
    fearSeq2.SetLoops(-1);
    fearSeq2.Pause();

    fearSeq1.SetOnComplete(WhileAlive(*this, [](BallNode& b) { b.fearSeq2.Restart(); }));
    fearSeq2.SetOnStepComplete(WhileAlive(*this, [](BallNode& b) {
        // A soft stop takes effect here, at the end of a loop; PlayFear called before then sets
        // the flag again and the tremble goes on unbroken.
        if (b.isPlayingFear) return;
        b.fearSeq1.Pause();
        b.fearSeq2.Pause();
    }));
}

void BallNode::PlayFear() {
    isPlayingFear = true;
    if (fearSeq1.IsNull()) buildFear();
    // Repeated calls while either part runs do not start the fear over.
    if (!fearSeq1.IsPlaying() && !fearSeq2.IsPlaying()) fearSeq1.Restart();
}

void BallNode::StopFear(bool forceStop) {
    isPlayingFear = false;
    if (!forceStop) return;
    fearSeq1.Pause();
    fearSeq2.Pause();
    resetTF();
}

tween::Sequence BallNode::cachedPulse(float peak, float half) {
    tween::Sequence s = cachedSequence();
    s.Append(TransformTweens::ScaleLocal(tf, vec3One * peak, half));
    s.Append(TransformTweens::ScaleLocal(tf, vec3One, half));
    s.Pause();
    return s;
}

void BallNode::PlayHit() {
    StopFear(true);
    if (penetratedSeq.IsNull()) {
        penetratedSeq = cachedSequence();
        penetratedSeq.Insert(0, TransformTweens::ScaleLocal(tf, vec3One * 1.6f, 0.1f));
        penetratedSeq.Insert(0.1f, TransformTweens::ScaleLocal(tf, vec3One, 0.1f));
        tween::Tweener shake = TransformTweens::ShakeScale(tf, 0.2f, Vector3{0.08f, 0.08f, 0.08f}, 0, 0, true);
        shake.SetLoops(2);
        // Starts once the swell to 1.6 and back, 0.1 s each way, has finished.
        penetratedSeq.Insert(0.2f, shake);
        penetratedSeq.Pause();
    }
    penetratedSeq.Restart();
}

void BallNode::PlayShock() {
    StopFear(true);
    if (shockSeq.IsNull()) shockSeq = cachedPulse(1.3f, 0.15f);
    shockSeq.Restart();
}

void BallNode::PlayClick() {
    StopFear(true);
    if (clickSeq.IsNull()) clickSeq = cachedPulse(1.4f, 0.1f);
    clickSeq.Restart();
}

void BallNode::PlayMerge(float endPosX, float endPosY, std::int32_t index, std::function<void()> callback) {
    StopFear(true);
    // Odd: 18 degrees, an offset of about (1.43, 0.46). Even: 162 degrees, about (-1.43, 0.46).
    // The same offset is added to both the start and the end point, so the curve bulges to that
    // side.
    const bool odd = index % 2 != 0;
    const float angle = odd ? static_cast<float>(M_PI / 10) : static_cast<float>(9 * M_PI / 10);
    const float endRotation = odd ? -90.0f : 90.0f;
    const engine::Vector2 o{1.5f * std::cos(angle), 1.5f * std::sin(angle)};
    engine::Transform& t = deref(tf);
    const engine::Vector2 p{t.LocalPosition().x, t.LocalPosition().y};
    const engine::Vector2 end{endPosX, endPosY};

    tween::Sequence s = TweenManager::NewSequence();
    s.Insert(0, TransformTweenEx::DoBezier(t, p + o, end + o, end, 0.27f));
    s.Insert(0, TransformTweens::RotateLocal(tf, Vector3{0, 0, endRotation}, 0.27f, tween::RotateMode::Fast));
    tween::Tweener grow = TransformTweens::ScaleLocal(tf, vec3One * 1.6f, 0.1f);
    grow.SetEase(tween::Ease::OutSine);
    s.Insert(0, grow);
    s.Insert(0.1f, TransformTweens::ScaleLocal(tf, vec3One * 0.9f, 0.17f));
    s.SetOnComplete(WhileAlive(*this, [callback = std::move(callback)](BallNode& b) {
        if (callback) callback();
        b.resetTF();
    }));
}

void BallNode::PlayWave(float deltaX, float deltaY) {
    StopFear(true);
    engine::Transform& t = deref(tf);
    const Vector3 p = t.LocalPosition();
    const float length = std::sqrt(deltaX * deltaX + deltaY * deltaY);
    // A delta of almost no length gives no direction; the zero vector avoids dividing by zero and
    // leaves only the tilt and squash.
    const Vector3 u = length > 0.00001f ? Vector3{deltaX / length, deltaY / length, 0} : Vector3{};
    // Distance 0.5 gives 1 / 1.0 + 0.05 = 1.05 and distance 2 gives 1 / 2.5 + 0.05 = 0.45.
    const float a = 1 / (length + 0.5f) + 0.05f;

    tween::Sequence s = TweenManager::NewSequence();
    s.Insert(0, TransformTweens::MoveLocal(tf, p + u * a, 0.1f));
    s.Insert(0.1f, TransformTweens::MoveLocal(tf, p - u * (0.5f * a), 0.1f));
    s.Insert(0.2f, TransformTweens::MoveLocal(tf, p, 0.1f));
    // The tilt and the squash each take 0.15 s out and 0.15 s back, so they end at 0.3 s together
    // with the three moves.
    s.Insert(0, TransformTweenEx::DoRotateZEx(t, deltaX > 0 ? -10.0f : 10.0f, 0.15f));
    s.Insert(0.15f, TransformTweenEx::DoRotateZEx(t, 0, 0.15f));
    s.Insert(0, TransformTweens::ScaleLocal(tf, Vector3{1.2f, 0.6f, 0}, 0.15f));
    s.Insert(0.15f, TransformTweens::ScaleLocal(tf, vec3One, 0.15f));
    s.SetOnComplete(WhileAlive(*this, [](BallNode& b) { b.resetTF(); }));
}

}  // namespace Game
