#pragma once

#include "presentation/animation/frame_animation.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace Game {

// A speed marker on its own: its object is shown while its frame animation plays.
class AssistorSpeed : public engine::Behaviour {
public:
    engine::Ref<Tovik::FrameAnimation> FrameAnimation;

    // Nothing at all while the frame animation plays; otherwise shows the object and starts it.
    void PlayAnimation();
    // Stops the frame animation (back to its first frame when it ran) and hides the object.
    void StopAnimation();

protected:
    bool takesFrameCallbacks() const override { return false; }

private:
    Tovik::FrameAnimation& frameAnimation() const;
};

}  // namespace Game
