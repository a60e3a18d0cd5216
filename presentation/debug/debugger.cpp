#include "presentation/debug/debugger.h"

#include "runtime/engine/log.h"

namespace Tovik {

void Debugger::Log(std::string_view message, const engine::Object* context) {
    if (Enable) engine::Log::Info(message, context);
}

void Debugger::LogWarning(std::string_view message, const engine::Object* context) {
    if (Enable) engine::Log::Warning(message, context);
}

void Debugger::LogError(std::string_view message, const engine::Object* context) {
    if (Enable) engine::Log::Error(message, context);
}

void Debugger::LogException(const std::exception& exception, const engine::Object* context) {
    if (Enable) engine::Log::Exception(exception, context);
}

void Debugger::LogAssertion(std::string_view, const engine::Object*) {}

}  // namespace Tovik
