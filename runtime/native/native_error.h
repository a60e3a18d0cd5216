#pragma once

#include "runtime/engine/exception.h"

namespace native {

// Raised by a native call that failed on the native side.
class NativeCallError : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "NativeCallError"; }
};

}  // namespace native
