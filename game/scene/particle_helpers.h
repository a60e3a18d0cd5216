#pragma once

#include <functional>

#include "runtime/engine/component.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// Destroys a particle effect's object once it has run: `destroyTime` seconds after its start, the
// system's duration + 1 for a negative time, never for one below -9. Holds the time used once
// started.
class ParticleController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;
    float destroyTime = -1;

    void _destroy();

protected:
    void OnStart() override;
};

// Hands the end of the particle system on the same object to the scripts (the system's stop action
// must call back).
class ParticleSystemStopped : public engine::Component, public engine::ParticleStopReceiver {
public:
    std::function<void(engine::Ref<engine::SceneObject>)> OnStop;

    void OnParticleSystemStopped() override;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

// Tells the scripts when its object is destroyed.
class DestroyControl : public engine::Component {
public:
    // Replaces the stored action; null clears it.
    void SetComplete(std::function<void()> action) { _action = std::move(action); }

protected:
    void OnDestruction() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    std::function<void()> _action;
};

void RegisterParticleHelperAuthoredTypes();

}  // namespace Game
