#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/board/animation_controller.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/color.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"

namespace Game {

// The view of one merge-board item: its clip animation, the icon root that carries the icon, the
// registry of its looping clips and the reset hook its overlays join. It plays every motion the item
// makes on the board; scripts decide when, it fixes how. Variants say how the icon is drawn.
//
// Tweens are tied to the transform they move, so killing that transform's tweens stops them, and
// killing never runs a completion. Apart from RecoverIconScale and a re-aimed push, every tween is
// only created: it runs when the tweening package's auto-play default is on.
class MergeNode : public engine::Behaviour {
public:
    // The transform of the icon itself (not the icon root).
    virtual engine::Ref<engine::Transform> IconTransform() const = 0;
    // Shows the icon at an asset address.
    virtual void SetIcon(const std::string& icon) = 0;
    virtual void SetIconColor(engine::Color color) = 0;
    // Puts the icon back to rest; the fifth step of ResetNode.
    virtual void ResetIcon() = 0;
    // Puts the icon's renderers on a sorting layer (by id).
    virtual void SetIconLayer(int layer) = 0;

    // Stops everything, puts the item back to rest (its position stays) and runs OnReset last.
    void ResetNode();
    // Stops the current move and the current drop without their callbacks.
    void StopMove();
    // Glides to a local position (depth kept) in its city-block distance / 1200 s, 0.3..0.6 s.
    void MoveTo(float x, float y, std::function<void()> callback);
    // A newly produced item flies to (x, y) squashing and stretching while its icon hops:
    // `dropCallback` hears the position at 0.45 s, `endCallback` runs at 0.9 s.
    void Drop(float scale, float x, float y, std::function<void(float, float)> dropCallback,
              std::function<void()> endCallback);
    // Glides from where it is to the target in 0.2 s, then back to the origin in 0.15 s.
    void PushShake(float originX, float originY, float targetX, float targetY);
    // Shakes around `originPos` by the offset `targetPos` with a scale pulse, at depth 0.
    void PlayShake(engine::Vector2 originPos, engine::Vector2 targetPos, engine::Vector3 targetScale, float time,
                   float delay, std::function<void()> complete);
    // Pops in from a fifth of its size.
    void PlayShow(std::function<void()> callback = nullptr);
    // Shrinks away when merged.
    void PlayMerge(std::function<void()> callback);
    // Flies to a point (depth 0) while shrinking to nothing.
    void PlayDestroy(engine::Vector2 targetPos, float time, std::function<void()> complete);
    // Replays "click" from its start.
    void Click();
    void SetMergeTip(bool show);
    void SetIconScale(float scale);
    void RecoverIconScale();
    // Overlays in front of (z -0.5) or behind (z 0.5) the item, keeping their local values.
    void AddNodeUp(const engine::Ref<engine::Transform>& node);
    void AddNodeBottom(const engine::Ref<engine::Transform>& node);
    // Back to the scene root, keeping its world placement.
    void RemoveNode(const engine::Ref<engine::Transform>& node);
    void DragStart();
    void DragEnd();

    // The item templates' authored components "MergeNodeSprite", "MergeNodeSpInOut",
    // "MergeProducerNode", "MergeNodeSkeleton" and "MergeNodeProducerSkeleton", with the fields
    // "Anim", "IconRoot", "Icon" (and "Status"), and the loaders and animation they refer to.
    static void RegisterAuthoredTypes();

    // Joins the reset hook after the handlers already there (overlays call this once, when created).
    void AddOnReset(std::function<void()> handler);

    engine::Ref<engine::LegacyAnimation> Anim;
    engine::Ref<engine::Transform> IconRoot;
    std::function<void()> OnReset;
    std::shared_ptr<AnimationController> AnimCtrl;

    // Whether a drop counts as in progress (from Drop until StopMove; completing does not end it).
    bool DropInProgress() const { return !_tweenDropMove.IsNull(); }

protected:
    // Builds AnimCtrl and finds "click" (layer 4) and "merge_tip" (layer 3); variants call it first.
    void OnCreate() override;
    // Every enable replays the registered loops at the engine's clock.
    void OnEnabled() override;
    // Kills the push glides.
    void OnDestruction() override;
    bool takesFrameCallbacks() const override { return false; }

    // The state of `name` in Anim; throws naming the clip when the template lacks it.
    engine::AnimationState& findState(const char* name) const;
    engine::LegacyAnimation& anim() const;
    // A state found by a creation hook, while it is still one of the animation found then; throws
    // naming the clip otherwise.
    engine::AnimationState& need(engine::AnimationState* state, const char* name) const;
    // AnimCtrl, or an error when a script cleared it.
    AnimationController& controller() const;
    // The producer variants' idle loop: "idle_producer" on layer 1, through the registry at the clock.
    engine::AnimationState& findProducerIdle() const;
    void playProducerIdle(engine::AnimationState* state) const;
    void stopProducerIdle(engine::AnimationState* state) const;

private:
    engine::Transform& self() const;
    engine::Transform& iconRoot() const;

    tween::Tweener _tweenShakeTarget;
    tween::Tweener _tweenShakeOrigin;
    tween::Tweener _tweenMove;
    tween::Sequence _tweenDropSequence1;
    tween::Tweener _tweenDropDelay;
    tween::Tweener _tweenDropMove;
    engine::AnimationState* _clickState = nullptr;
    engine::AnimationState* _mergeTipState = nullptr;
    // Anim as the creation hook found it: the owner of the states above and the variants' own.
    engine::Ref<engine::LegacyAnimation> _createdAnim;
};

}  // namespace Game
