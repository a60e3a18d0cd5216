#pragma once

#include "runtime/engine/behaviour.h"

namespace Tovik {

class IModule {
public:
    virtual ~IModule() = default;
    virtual void Init() = 0;
    virtual void Step() = 0;
    virtual void Destroy() = 0;
};

// A module that lives on a scene object; it adds nothing to the interface.
class ModuleBase : public engine::Behaviour, public IModule {
public:
    void Init() override = 0;
    void Step() override = 0;
    void Destroy() override = 0;
};

}  // namespace Tovik
