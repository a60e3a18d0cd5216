/*
 * Advances a particle system and then plays it whenever the component is enabled.
 */
#include "game/scene/particle_continue.h"

#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"

void ParticleContinue::RegisterAuthoredType() {
    engine::AuthoredData::Component<ParticleContinue>("ParticleContinue")
        .Field("particle", &ParticleContinue::particle)
        .Field("startTime", &ParticleContinue::startTime);
}

void ParticleContinue::OnEnabled() {
    if (!particle.Alive()) throw engine::NullReferenceException("the particle continuation has no particle");
    // Must precede Play, so that playback carries on from the advanced state, two seconds further
    // for a startTime of 2.
    particle->Simulate(startTime, true, false);
    particle->Play(true);
}
