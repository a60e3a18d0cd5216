#pragma once

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

// Holds a skeleton at one alpha: after every frame's updates, so an alpha that an animation wrote
// never reaches the screen. The first value comes from the template (0 when it sets none).
class SkeletonAlpha : public engine::Behaviour {
public:
    engine::Ref<skeleton::SkeletonAnimation> skeleton;

    // Stored even while the skeleton is not built yet.
    void SetAlpha(float value);
    void SyncAlpha();

    float Alpha() const { return _alpha; }

    static void RegisterAuthoredType();

protected:
    void OnLateFrame() override;

private:
    skeleton::SkeletonAnimation& animation() const;

    float _alpha = 0;
};

}  // namespace Game
