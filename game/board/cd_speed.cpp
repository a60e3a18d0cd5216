/*
 * Runs a particle system alongside the inherited clip effect and forwards the progress fraction to
 * the CDNode, throwing when the reference it needs is missing.
 */
#include "game/board/cd_speed.h"

#include "runtime/engine/exception.h"

namespace Game {

engine::ParticleSystem& CDSpeed::particles() const {
    if (!particle) throw engine::NullReferenceException("CDSpeed " + Name() + " has no particle");
    return *particle;
}

void CDSpeed::Play() {
    // Fetched first, so a missing particle throws before the clip effect starts.
    auto& system = particles();
    EffectAnimHandlerRecycle::Play();
    system.Play(true);
}

void CDSpeed::Stop() {
    particles().Stop(true);
    EffectAnimHandlerRecycle::Stop();
}

void CDSpeed::SetCD(float percent) {
    if (!cdNode) throw engine::NullReferenceException("CDSpeed " + Name() + " has no cdNode");
    cdNode->SetCD(percent);
}

}  // namespace Game
