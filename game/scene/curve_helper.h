#pragma once

#include "runtime/engine/vector.h"

namespace Game {

// Bézier curves as pure functions; `t` is not clamped.
class CurveHelper {
public:
    CurveHelper() = default;

    static engine::Vector2 Bezier3(engine::Vector2 startPos, engine::Vector2 controlPos1, engine::Vector2 controlPos2,
                                   engine::Vector2 endPos, float t);
    static float Bezier3(float c1, float c2, float c3, float c4, float t);
    static float Bezier2(float startPos, float controlPos1, float endPos, float t);
};

}  // namespace Game
