#pragma once

#include "runtime/engine/exception.h"

namespace Tovik {

// The framework's exception for programming errors; the message is kept unchanged.
class TovikException : public engine::Exception {
public:
    explicit TovikException(std::string message) : engine::Exception(std::move(message)) {}
    TovikException(std::string message, std::exception_ptr inner)
        : engine::Exception(std::move(message), std::move(inner)) {}
    const char* TypeName() const noexcept override { return "TovikException"; }
};

}  // namespace Tovik
