#pragma once

#include "runtime/ui/object.h"

namespace ui {

// A named rectangle that gathers siblings for layout and visibility; it draws nothing itself.
class Group : public Object {
public:
    Group() = default;
    bool HitTestLocal(engine::Vector2) const override { return false; }
};

}  // namespace ui
