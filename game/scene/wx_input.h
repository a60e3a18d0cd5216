#pragma once

#include "runtime/engine/component.h"

namespace Game {

// Marks the start-up object once the resources are loaded; it does nothing.
class WXInput : public engine::Component {
protected:
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game
