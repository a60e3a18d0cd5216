#pragma once

#include "game/board/merge_node.h"
#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_animation_asset.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// Shows that an item produces: switches its effect object on and loops the item's clip named like
// that object, in step with every other item playing it, on the producer effects' clip layer.
class ProducerEffect : public engine::Behaviour {
public:
    static constexpr int ClipLayer = 2;

    engine::Ref<Game::MergeNode> MergeNode;
    engine::Ref<engine::SceneObject> Effect;

    // The authored components "ProducerEffect", "AutoProducerEffect", "ProducerEffectWithFrame" and
    // "AutoProducerEffectWithFrame".
    static void RegisterAuthoredTypes();

    void PlayEffect();
    void StopEffect();
    // Hides the effect; the item's reset has already stopped its clips and emptied the controller.
    virtual void ResetNode();
    virtual void ChangeFrameAnim() {}
    virtual void ChangeFrameAnim(engine::Ref<Tovik::FrameAnimationAsset> asset) { (void)asset; }
    virtual void ResetDefaultAnim() {}

    // The item clip the effect plays, chosen at creation by the effect object's name; null before,
    // and once the clip is no longer one of the item's.
    engine::AnimationState* EffectState() const;

protected:
    // Joins the item's reset, then finds the clip and puts it on the effects' layer.
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    engine::AnimationState& effectState() const;
    AnimationController& controller() const;

    engine::AnimationState* _effectState = nullptr;
    // The component that owns the state: the state lives while it does.
    engine::Ref<engine::LegacyAnimation> _effectAnim;
};

class AutoProducerEffect : public ProducerEffect {};

// The frame variants, the same on two branches of the class tree: the effect's frame animation shows
// `defaultAnimation` from creation, or an asset a script picks, and is neither started nor stopped.
template <class Effect>
class WithFrameAnimation : public Effect {
public:
    using Branch = Effect;
    engine::Ref<Tovik::FrameAnimation> frameAnimation;
    engine::Ref<Tovik::FrameAnimationAsset> defaultAnimation;

    using ProducerEffect::ChangeFrameAnim;
    void ChangeFrameAnim(engine::Ref<Tovik::FrameAnimationAsset> asset) override { show(std::move(asset)); }
    void ResetDefaultAnim() override { show(defaultAnimation); }

private:
    void show(engine::Ref<Tovik::FrameAnimationAsset> asset) {
        if (!frameAnimation)
            throw engine::NullReferenceException("the producer effect " + this->Name() + " has no frameAnimation");
        frameAnimation->AnimationAsset = std::move(asset);
    }
};

class ProducerEffectWithFrame : public WithFrameAnimation<ProducerEffect> {
protected:
    // Shows the default through ResetDefaultAnim.
    void OnCreate() override;
};

class AutoProducerEffectWithFrame : public WithFrameAnimation<AutoProducerEffect> {
protected:
    // Shows the default through ChangeFrameAnim.
    void OnCreate() override;
};

}  // namespace Game
