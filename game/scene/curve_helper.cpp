/*
 * Evaluates quadratic and cubic Bézier curves from their polynomial form; the vector version runs
 * the scalar cubic once for each axis with the same t.
 */
#include "game/scene/curve_helper.h"

namespace Game {

engine::Vector2 CurveHelper::Bezier3(engine::Vector2 startPos, engine::Vector2 controlPos1, engine::Vector2 controlPos2,
                                     engine::Vector2 endPos, float t) {
    return {Bezier3(startPos.x, controlPos1.x, controlPos2.x, endPos.x, t),
            Bezier3(startPos.y, controlPos1.y, controlPos2.y, endPos.y, t)};
}

// The curve starts at c1 for t = 0 and ends at c4 for t = 1. At t = 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8, so 0, 0, 8, 8 gives 3 + 1 = 4.
float CurveHelper::Bezier3(float c1, float c2, float c3, float c4, float t) {
    const float u = 1 - t;
    return u * u * u * c1 + 3 * t * u * u * c2 + 3 * t * t * u * c3 + t * t * t * c4;
}

// The control value pulls the curve without being reached: 0, 10, 0 at t = 0.5 gives 2 * 0.25 * 10
// = 5.
float CurveHelper::Bezier2(float startPos, float controlPos1, float endPos, float t) {
    const float u = 1 - t;
    return u * u * startPos + 2 * t * u * controlPos1 + t * t * endPos;
}

}  // namespace Game
