#pragma once

#include "runtime/engine/component.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// The feature-unlock effect: a "show" part and an "idle" part, each an object with its particles.
// Both parts may be active at once; Reset puts both away.
class FunctionUnlock : public engine::Component {
public:
    void PlayShow();
    void PlayIdle();
    // Idle part first, then the show part; stopped particles finish their lives.
    void Reset();

    // Set by the template.
    engine::Ref<engine::SceneObject> nodeShow;
    engine::Ref<engine::ParticleSystem> showParticle;
    engine::Ref<engine::SceneObject> nodeIdle;
    engine::Ref<engine::ParticleSystem> idleParticle;

    static void RegisterAuthoredType();

protected:
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game
