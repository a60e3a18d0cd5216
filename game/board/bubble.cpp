/*
 * Ties a bubble to one board item at a time. Init shrinks the item's icon and hangs the bubble on
 * its node, Break plays the clip and schedules OnAnimEnd after the clip's length, and OnAnimEnd or
 * Clean lets the item go. OnFrame gives bubble and icon the same vertical offset, so the two bob
 * together.
 */
#include "game/board/bubble.h"

#include <cmath>
#include <utility>

#include "game/board/while_alive.h"
#include "game/scene/transform_tween_ex.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"

namespace Game {

namespace {

constexpr float WrappedIconScale = 0.75f;
constexpr float BobAmplitude = 0.03f;
constexpr float BreathAmplitude = 0.025f;
constexpr float BaseScale = 1.5f;

void setLocalY(engine::Transform& transform, float y) {
    auto p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

}  // namespace

void Bubble::OnCreate() { _transform = GetTransform(); }

engine::Transform& Bubble::self() {
    // A bubble a script wraps before its object was ever active has not cached its transform yet.
    if (!_transform) _transform = GetTransform();
    if (!_transform) throw engine::NullReferenceException("the bubble belongs to no scene object");
    return *_transform;
}

engine::LegacyAnimation& Bubble::anim() const {
    if (!Anim) throw engine::NullReferenceException("Bubble " + Name() + " has no Anim");
    return *Anim;
}

void Bubble::Init(engine::Ref<Game::MergeNode> mergeNode, std::function<void()> onBreakEnd) {
    if (!mergeNode) throw engine::NullReferenceException("Bubble " + Name() + " was given no item");
    // Called for its effect: it fills _transform, which AddNodeUp needs below, or throws. Item,
    // transform and animation are checked before the earlier wrap is replaced.
    self();
    auto& animation = anim();
    auto icon = mergeNode->IconTransform();
    _mergeNode = std::move(mergeNode);
    _onBreakEnd = std::move(onBreakEnd);
    ++_wraps;
    _gridIcon = std::move(icon);
    _mergeNode->SetIconScale(WrappedIconScale);
    _mergeNode->AddNodeUp(_transform);
    if (const auto& clip = animation.DefaultClip()) {
        if (auto object = GetSceneObject()) clip->Sample(*object, 0);
    }
}

void Bubble::Break() {
    auto& bubble = self();
    auto& animation = anim();
    if (!_mergeNode) throw engine::NullReferenceException("Bubble " + Name() + " wraps no item");
    animation.Play();
    _mergeNode->RecoverIconScale();
    const auto& clip = animation.DefaultClip();
    // Without a default clip the delay is 0. The wrap number is captured now, so a later Init
    // makes it stale.
    TransformTweenEx::DoDelay(bubble, clip ? clip->Length() : 0)
        .SetOnComplete(WhileAlive(*this, [wrap = _wraps](Bubble& b) {
            if (b._wraps == wrap) b.OnAnimEnd();
        }));
}

void Bubble::Clean() {
    self().SetParent(nullptr, true);
    forget();
}

void Bubble::OnAnimEnd() {
    if (_gridIcon) setLocalY(*_gridIcon, 0);
    auto item = _mergeNode;
    forget();
    if (item) item->RecoverIconScale();
    // Emptied before the call, so a callback that wraps a new item with this bubble keeps the
    // callback Init has just stored.
    if (auto done = std::exchange(_onBreakEnd, nullptr)) done();
}

void Bubble::forget() {
    _mergeNode = nullptr;
    _gridIcon = nullptr;
}

void Bubble::OnFrame() {
    if (!_transform) return;
    const float s = std::sin(2 * engine::Time::TimeSinceStart());
    setLocalY(*_transform, -BobAmplitude * s);
    // The sine runs from -1 to 1, so the width goes from 1.475 to 1.525 while the height stays
    // 1.5; one cycle takes pi, about 3.14 s.
    _transform->SetLocalScale({BaseScale + BreathAmplitude * s, BaseScale, 1});
    if (_gridIcon) setLocalY(*_gridIcon, -BobAmplitude * s);
}

}  // namespace Game
