/*
 * Animates an item view on the board: moves, drops, shakes, scale effects and clips. Many tweens
 * are tagged with the transform they drive, so ResetNode can kill them by target, and those that
 * later calls stop or replay are also kept in handles with auto-kill off. OnCreate looks up the
 * clip states, so it has to run before Click or SetMergeTip. ResetNode stops motion and clips,
 * restores the scales and then calls OnReset.
 */
#include "game/board/merge_node.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/board/sort_layer_config.h"
#include "game/board/while_alive.h"
#include "game/scene/transform_tween_ex.h"
#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/exception.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

using engine::Vector2;
using engine::Vector3;
using tween::Ease;
using tween::Target;
using tween::TransformTweens;
using tween::TweenManager;

namespace {

const Vector3 one = Vector3::One();

// A handle about to be overwritten while its tween may still run: it keeps running and calling
// back, then goes with the package's auto-kill instead of waiting for a kill by target.
void retire(const tween::Tween& t) {
    if (t.IsNull()) return;
    // Auto-kill acts when a tween completes, so one that has already completed needs an explicit
    // kill.
    if (t.IsComplete()) t.Kill();
    else t.SetAutoKill(true);
}

// Turns auto-kill off so the handle stays usable after completion, and returns the same object so
// that further settings can be chained.
template <class T>
const T& kept(const T& t) {
    t.SetAutoKill(false);
    return t;
}

}  // namespace

engine::Transform& MergeNode::self() const {
    engine::Ref<engine::Transform> tf = GetTransform();
    if (tf.IsNull()) throw engine::NullReferenceException("the item view belongs to no scene object");
    return *tf;
}

engine::Transform& MergeNode::iconRoot() const {
    if (IconRoot.IsNull()) throw engine::NullReferenceException("the item view has no IconRoot");
    return *IconRoot;
}

engine::LegacyAnimation& MergeNode::anim() const {
    if (Anim.IsNull()) throw engine::NullReferenceException("the item view has no Anim");
    return *Anim;
}

engine::AnimationState& MergeNode::findState(const char* name) const {
    engine::AnimationState* state = anim().FindState(name);
    if (!state) throw engine::Exception(std::string("the item's animation has no \"") + name + "\" clip");
    return *state;
}

// Guards a cached raw pointer, which is good only while the animation it came from is alive and
// still owns it. The tests come before the dereference, so a stale state ends in an exception.
engine::AnimationState& MergeNode::need(engine::AnimationState* state, const char* name) const {
    if (!state || !_createdAnim.Alive() || !_createdAnim->Owns(state))
        throw engine::Exception(std::string("the item's animation has no \"") + name + "\" clip");
    return *state;
}

AnimationController& MergeNode::controller() const {
    if (!AnimCtrl) throw engine::NullReferenceException("the item view has no AnimCtrl");
    return *AnimCtrl;
}

engine::AnimationState& MergeNode::findProducerIdle() const {
    engine::AnimationState& state = findState("idle_producer");
    // Layer 1 lies under the merge tip on layer 3 and the click on layer 4.
    state.SetLayer(1);
    return state;
}

void MergeNode::playProducerIdle(engine::AnimationState* state) const {
    controller().Play(&need(state, "idle_producer"), true, true);
}

void MergeNode::stopProducerIdle(engine::AnimationState* state) const {
    controller().Stop(&need(state, "idle_producer"));
}

void MergeNode::OnCreate() {
    AnimCtrl = std::make_shared<AnimationController>(Anim);
    // Remembers which animation the cached states come from; need() tests them against this
    // reference and not against the current Anim.
    _createdAnim = Anim;
    _clickState = &findState("click");
    _mergeTipState = &findState("merge_tip");
    _clickState->SetLayer(4);
    _mergeTipState->SetLayer(3);
}

void MergeNode::OnEnabled() {
    // AnimCtrl is null until OnCreate has run.
    if (AnimCtrl) AnimCtrl->Resume();
}

void MergeNode::OnDestruction() {
    // Both shake tweens have auto-kill off, so completing does not remove them.
    _tweenShakeTarget.Kill();
    _tweenShakeOrigin.Kill();
}

// Handlers run in the order they were added: after adding a, b and c, the chain is (a, then b),
// then c. An empty handler is ignored, since calling an empty std::function would throw.
void MergeNode::AddOnReset(std::function<void()> handler) {
    if (!handler) return;
    if (!OnReset) {
        OnReset = std::move(handler);
        return;
    }
    // The captures are built before the assignment, so the old chain is moved into the closure
    // that then replaces it.
    OnReset = [first = std::move(OnReset), then = std::move(handler)] {
        first();
        then();
    };
}

void MergeNode::ResetNode() {
    engine::Transform& tf = self();
    // StopMove also empties the move and drop handles, which a kill by target would leave set.
    StopMove();
    if (AnimCtrl) AnimCtrl->Reset();
    // Reaches the tweens held in no handle, such as those of PlayShow, PlayMerge and PlayShake.
    TweenManager::Kill(&tf);
    anim().StopAll();
    ResetIcon();
    engine::Transform& root = iconRoot();
    // The icon root is a target of its own, used by the hop in Drop and by RecoverIconScale.
    TweenManager::Kill(&root);
    // Scales are restored after the kills, since a tween still running would write over them on
    // its next update.
    root.SetLocalScale(one);
    tf.SetLocalScale(one);
    // Handlers come last, so they find the scales restored and what they change is not undone
    // here.
    if (OnReset) OnReset();
}

void MergeNode::StopMove() {
    if (!_tweenMove.IsNull()) {
        _tweenMove.Kill();
        _tweenMove = {};
    }
    // Drop sets all three drop handles in one call, so testing this one covers them. Killing the
    // delay before it ends also keeps dropCallback from being called.
    if (!_tweenDropMove.IsNull()) {
        // A drop cut short may leave the item stretched, for example near 1.35 by 1.45, so full
        // size is set directly.
        self().SetLocalScale(one);
        _tweenDropMove.Kill();
        _tweenDropSequence1.Kill();
        _tweenDropDelay.Kill();
        _tweenDropMove = {};
        _tweenDropSequence1 = {};
        _tweenDropDelay = {};
    }
}

void MergeNode::MoveTo(float x, float y, std::function<void()> callback) {
    engine::Transform& tf = self();
    const Vector3 p = tf.LocalPosition();
    // Travel time follows the sum of the x and y distances, held between 0.3 and 0.6 s: a sum of
    // 600 gives 0.5, 120 gives 0.1 and is raised to 0.3, and 1200 gives 1 and is cut to 0.6.
    const float d = (std::abs(p.x - x) + std::abs(p.y - y)) / 1200;
    const float duration = d < 0.3f ? 0.3f : std::min(d, 0.6f);
    retire(_tweenMove);
    _tweenMove = TransformTweens::MoveLocal(GetTransform(), {x, y, p.z}, duration);
    kept(_tweenMove).SetEase(Ease::OutSine).SetTarget(Target::Of(&tf)).SetOnComplete(std::move(callback));
}

void MergeNode::Drop(float scale, float x, float y, std::function<void(float, float)> dropCallback,
                     std::function<void()> endCallback) {
    engine::Transform& tf = self();
    const engine::Ref<engine::Transform> item = GetTransform();
    engine::Transform& root = iconRoot();
    // The icon is on the Grid layer while it hops; the hop's completion below moves it to the
    // GridIcon layer.
    SetIconLayer(SortLayerConfig::Grid());
    const Vector3 p0 = tf.LocalPosition();
    tf.SetLocalScale({scale, scale, 1});

    retire(_tweenDropSequence1);
    _tweenDropSequence1 = TweenManager::NewSequence();
    kept(_tweenDropSequence1).SetTarget(Target::Of(&tf));
    _tweenDropSequence1.Append(TransformTweens::ScaleLocal(item, one, 0.1f));
    _tweenDropSequence1.Append(TransformTweens::ScaleLocal(item, {1.35f, 1.45f, 1}, 0.2f).SetEase(Ease::OutCubic));
    _tweenDropSequence1.Append(TransformTweens::ScaleLocal(item, {1, 0.85f, 1}, 0.15f).SetEase(Ease::InCubic));
    // Only y is left to restore, because the step before ends with x at 1.
    _tweenDropSequence1.Append(TransformTweens::ScaleLocalY(item, 1, 0.2f).SetEase(Ease::OutCubic));

    tween::Sequence hop = TweenManager::NewSequence();
    hop.SetTarget(Target::Of(&root));
    hop.Append(TransformTweens::MoveLocalY(IconRoot, 0.3f, 0.3f).SetEase(Ease::OutCubic));
    hop.Append(TransformTweens::MoveLocalY(IconRoot, 0, 0.2f));
    hop.SetOnComplete(WhileAlive(*this, [](MergeNode& node) { node.SetIconLayer(SortLayerConfig::GridIcon()); }));

    retire(_tweenDropMove);
    _tweenDropMove = TransformTweens::MoveLocalXY(item, {x, y}, p0.z, 0.9f);
    kept(_tweenDropMove).SetEase(Ease::OutCubic).SetTarget(Target::Of(&tf)).SetOnComplete(std::move(endCallback));

    retire(_tweenDropDelay);
    _tweenDropDelay = TransformTweenEx::DoDelay(tf, 0.45f);
    // The position is read when the delay ends. That is half the slide's time, but OutCubic is
    // then already at 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
    kept(_tweenDropDelay).SetOnComplete([item, dropCallback = std::move(dropCallback)] {
        // The transform may be gone by the time the delay ends, so it is tested before it is read.
        if (!dropCallback || !item.Alive()) return;
        const Vector3 p = item->LocalPosition();
        dropCallback(p.x, p.y);
    });
}

void MergeNode::PushShake(float originX, float originY, float targetX, float targetY) {
    engine::Transform& tf = self();
    const Vector3 c = tf.LocalPosition();
    const float z = c.z;
    const Vector3 origin{originX, originY, z};
    const Vector3 target{targetX, targetY, z};
    if (_tweenShakeTarget.IsNull()) {
        _tweenShakeOrigin = TransformTweens::MoveLocal(GetTransform(), origin, 0.15f);
        kept(_tweenShakeOrigin).ChangeStartValue(target);
        // The way back has to wait for the push, whose completion handler restarts it.
        _tweenShakeOrigin.Pause();
        _tweenShakeTarget = TransformTweens::MoveLocal(GetTransform(), target, 0.2f);
        kept(_tweenShakeTarget).ChangeStartValue(c);
        _tweenShakeTarget.SetOnComplete([back = _tweenShakeOrigin] { back.Restart(); });
        return;
    }
    _tweenShakeOrigin.ChangeValues(target, origin);
    _tweenShakeTarget.ChangeValues(c, target);
    // A return still running from the last shake is paused, as otherwise both tweens would write
    // the position at once.
    _tweenShakeOrigin.Pause();
    _tweenShakeTarget.Restart();
}

// Swings the item out, then to the other side, then home, while a second sequence pulses its
// scale. targetPos is an offset from originPos: with originPos.x = 10 and targetPos.x = 4, x goes
// to 14, then to 10 - 6 = 4, then back to 10. The z of each stop is 0.
void MergeNode::PlayShake(Vector2 originPos, Vector2 targetPos, Vector3 targetScale, float time, float delay,
                          std::function<void()> complete) {
    engine::Transform& tf = self();
    const engine::Ref<engine::Transform> item = GetTransform();
    tween::Sequence motion = TweenManager::NewSequence();
    motion.SetTarget(Target::Of(&tf)).SetDelay(delay);
    const Vector3 out{originPos.x + targetPos.x, originPos.y + targetPos.y, 0};
    const Vector3 back{originPos.x - 1.5f * targetPos.x, originPos.y - 1.5f * targetPos.y, 0};
    motion.Append(TransformTweens::MoveLocal(item, out, time).SetEase(Ease::OutQuad));
    motion.Append(TransformTweens::MoveLocal(item, back, time).SetEase(Ease::OutQuad));
    motion.Append(TransformTweens::MoveLocal(item, {originPos.x, originPos.y, 0}, 0.2f).SetEase(Ease::OutQuad));

    tween::Sequence pulse = TweenManager::NewSequence();
    pulse.SetTarget(Target::Of(&tf)).SetDelay(delay);
    pulse.Append(TransformTweens::ScaleLocal(item, targetScale, time));
    pulse.Append(TransformTweens::ScaleLocal(item, Vector3{0.95f, 0.95f, 0.95f}, time));
    pulse.Append(TransformTweens::ScaleLocal(item, one, 0.2f));
    // Both sequences last 2 * time + 0.2 s after the same delay, so the end of the pulse also
    // marks the end of the motion.
    pulse.SetOnComplete(std::move(complete));
}

// Pops the item in from a fifth of its size, past full size to 1.2 and back to 1, with the
// callback after 0.3 s in all.
void MergeNode::PlayShow(std::function<void()> callback) {
    engine::Transform& tf = self();
    const engine::Ref<engine::Transform> item = GetTransform();
    tf.SetLocalScale({0.2f, 0.2f, 0.2f});
    tween::Sequence s = TweenManager::NewSequence();
    s.SetTarget(Target::Of(&tf));
    s.Append(TransformTweens::ScaleLocal(item, {1.2f, 1.2f, 1}, 0.2f).SetEase(Ease::OutSine));
    s.Append(TransformTweens::ScaleLocal(item, one, 0.1f).SetEase(Ease::OutBack));
    s.SetOnComplete(std::move(callback));
}

// Shrinks the item and leaves it at 0.2; PlayShow or ResetNode brings the scale back to 1.
void MergeNode::PlayMerge(std::function<void()> callback) {
    engine::Transform& tf = self();
    TransformTweens::ScaleLocal(GetTransform(), 0.2f, 0.15f)
        .SetEase(Ease::OutSine)
        .SetTarget(Target::Of(&tf))
        .SetOnComplete(std::move(callback));
}

// Moves the item while shrinking it to nothing; the object itself is not destroyed here. Both
// tweens take the same time, so complete hangs on the scaling alone and is called once.
void MergeNode::PlayDestroy(Vector2 targetPos, float time, std::function<void()> complete) {
    engine::Transform& tf = self();
    TransformTweens::MoveLocal(GetTransform(), {targetPos.x, targetPos.y, 0}, time)
        .SetEase(Ease::OutSine)
        .SetTarget(Target::Of(&tf));
    TransformTweens::ScaleLocal(GetTransform(), 0.f, time)
        .SetEase(Ease::OutSine)
        .SetTarget(Target::Of(&tf))
        .SetOnComplete(std::move(complete));
}

void MergeNode::Click() {
    // _clickState is set in OnCreate and goes stale with its animation; need() throws in either
    // case.
    Tovik::AnimationExtensions::PlayState(anim(), need(_clickState, "click"), true, false);
}

void MergeNode::SetMergeTip(bool show) {
    engine::AnimationState& state = need(_mergeTipState, "merge_tip");
    if (show) controller().Play(&state, true, false);
    else controller().Stop(&state);
}

void MergeNode::SetIconScale(float scale) { iconRoot().SetLocalScale({scale, scale, scale}); }

void MergeNode::RecoverIconScale() {
    engine::Transform& root = iconRoot();
    TransformTweens::ScaleLocal(IconRoot, one, 0.2f).SetTarget(Target::Of(&root)).Play();
}

void MergeNode::AddNodeUp(const engine::Ref<engine::Transform>& node) {
    node->SetParent(GetTransform(), false);
    // The node sits at the item's origin, and the sign of z is what tells it from AddNodeBottom,
    // which uses 0.5.
    node->SetLocalPosition({0, 0, -0.5f});
}

void MergeNode::AddNodeBottom(const engine::Ref<engine::Transform>& node) {
    node->SetParent(GetTransform(), false);
    node->SetLocalPosition({0, 0, 0.5f});
}

// Only detaches the node; what becomes of it afterwards is left to the caller.
void MergeNode::RemoveNode(const engine::Ref<engine::Transform>& node) { node->SetParent(nullptr, true); }

// Uses the layer that Drop sets during its hop, and DragEnd the one on which that hop ends.
void MergeNode::DragStart() { SetIconLayer(SortLayerConfig::Grid()); }

void MergeNode::DragEnd() { SetIconLayer(SortLayerConfig::GridIcon()); }

}  // namespace Game
