#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ScriptBindings {

// A script's ArrayBuffer or null, as the services take byte arrays.
inline std::optional<std::span<const std::uint8_t>> BytesArgument(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return std::span<const std::uint8_t>(*bytes);
}

}  // namespace ScriptBindings
