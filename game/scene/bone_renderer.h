#pragma once

#include "runtime/engine/component.h"

// A marker that edited scenes carry; it has no behaviour.
class BoneRenderer : public engine::Component {
public:
    static void RegisterAuthoredType();

protected:
    bool takesFrameCallbacks() const override { return false; }
};
