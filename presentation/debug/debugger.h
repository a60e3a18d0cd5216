#pragma once

#include <exception>
#include <string_view>

namespace engine {
class Object;
}

namespace Tovik {

// The framework's one switch for its own diagnostic output, over the engine log.
class Debugger {
public:
    static inline bool Enable = true;

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    // Never logs, whatever Enable holds.
    static void LogAssertion(std::string_view message, const engine::Object* context = nullptr);
};

}  // namespace Tovik
