#pragma once

#include "presentation/bars/sprite_bar.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace Game {

// Holds the world-space fill bar of a cooldown or speed-up overlay.
class CDNode : public engine::Behaviour {
public:
    engine::Ref<Tovik::SpriteBar> Bar;

    // The authored component "CDNode".
    static void RegisterAuthoredTypes();

    // The fraction goes to the bar as given; the bar clamps it when it draws.
    void SetCD(float percent);

protected:
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game
