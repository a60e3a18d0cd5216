#pragma once

#include "runtime/engine/component.h"

namespace Tovik {

// The component that hosts the capture tasks: the start-up component, which sets itself here when it
// is created. Unset, deferred captures fail with a null-reference error.
struct CaptureTaskHost {
    static engine::Ref<engine::Component> Instance;
};

}  // namespace Tovik
