#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace crypto {

// HMAC-SHA-256 of the message under the key.
std::array<std::uint8_t, 32> KeyedHash(std::string_view key, std::string_view message);

}  // namespace crypto
