#pragma once

#include "runtime/engine/behaviour.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/ref.h"

// Shows a pooled effect as already under way: each enabling advances `particle` by `startTime`
// seconds (children included, without a restart) and plays it.
class ParticleContinue : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;
    float startTime = 0;

    static void RegisterAuthoredType();

protected:
    void OnEnabled() override;
    bool takesFrameCallbacks() const override { return false; }
};
