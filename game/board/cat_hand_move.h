#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"

namespace Game {

class CatHandControl;

// The guide hand's move loop: a one-shot touch at the origin, then a wait, a glide to the target and
// a wait, again and again. The touch's completion (heard by the owner) and the glide's sequence
// advance it.
class CatHandMove {
public:
    CatHandMove(CatHandControl& owner, float rootZ);

    void NextMoveStep();
    // Back before the first step; a running glide is killed without its completion.
    void Reset();
    void ResetMoveStep() { _moveStep = -1; }

    float duration = 1;
    engine::Vector3 targetPosition;

private:
    void playTouch();
    void playMove();

    std::int32_t _moveStep = -1;
    std::array<std::function<void()>, 2> _steps;
    CatHandControl& _catHandControl;
    tween::Sequence _tween;
};

}  // namespace Game
