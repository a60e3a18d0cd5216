#pragma once

#include "game/board/cd_node.h"
#include "game/scene/effect_anims.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/ref.h"

namespace Game {

// A pooled speed-up effect: the recycled clip effect with a progress bar and a particle system.
class CDSpeed : public EffectAnimHandlerRecycle {
public:
    engine::Ref<CDNode> cdNode;
    engine::Ref<engine::ParticleSystem> particle;

    // The clip effect's play, then the particles (child systems too).
    void Play() override;
    // Stops the particles emitting first (live ones finish), then the clip effect's stop with its
    // end report, so a replay started from the report keeps its particles.
    void Stop() override;
    void SetCD(float percent);

private:
    engine::ParticleSystem& particles() const;
};

}  // namespace Game
