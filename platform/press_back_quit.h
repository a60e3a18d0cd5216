#pragma once

#include "runtime/engine/behaviour.h"

namespace Tovik {

// Leaves the game on a second press of Back within 2 seconds of game time; the first press shows a tip.
class PressBackQuit : public engine::Behaviour {
public:
    float PressBackTime() const { return _pressBackTime; }

protected:
    void OnFrame() override;

private:
    float _pressBackTime = 0;
};

}  // namespace Tovik
