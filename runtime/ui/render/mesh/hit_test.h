#pragma once

#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"

namespace ui {

// Whether a point of an object (its local coordinates, y down) lies on what it shows; `contentRect` is
// the object's rectangle.
class IHitTest {
public:
    virtual ~IHitTest() = default;
    virtual bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const = 0;
};

}  // namespace ui
