#pragma once

#include <functional>

#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"

namespace Game {

// A floating marker under a cell or any object: "show" over a looping "idle" (layer 1), leaving with
// "hide", whose end event `OnAnimEnd` takes it away. `OnFadeOut` hears every return to hidden.
class NormalTip : public engine::Component {
public:
    // At the tip's current local z.
    void Show(const engine::Ref<engine::Transform>& parent, float x, float y);
    void ShowXYZ(const engine::Ref<engine::Transform>& parent, float x, float y, float z);
    // With `fadeOut` the tip goes when its clip says so; without, at once.
    void Hide(bool fadeOut);

    // The end of the hiding clip: inactive, detached (local placement kept), then OnHide.
    virtual void OnAnimEnd();
    virtual void PlayShow();
    virtual void OnAwake();
    virtual void PlayHide();
    virtual void OnHide();

    engine::Ref<engine::LegacyAnimation> Anim;
    std::function<void()> OnFadeOut;

    // "NormalTip" with its clips ("Anim"); once is enough.
    static void RegisterAuthoredTypes();

protected:
    void OnCreate() override;
    engine::LegacyAnimation& anim() const;
    engine::AnimationState& stateOf(const char* name) const;

    engine::Ref<engine::Transform> _transform;
};

// The merge tip: a tip in every respect.
class MergeTip : public NormalTip {};

}  // namespace Game
