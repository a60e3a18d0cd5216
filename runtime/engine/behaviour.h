#pragma once

#include "runtime/engine/component.h"

namespace engine {

// A component that can be switched on and off. Switched off it gets no frame updates; switching
// it on again calls enable again.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

protected:
    bool enabledSelf() const override { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace engine
