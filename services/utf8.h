#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tovik {

// Text conversions for the services. Malformed input never fails: each bad sequence becomes U+FFFD,
// as a standard decoder does (one replacement per maximal invalid subpart).
namespace Utf8 {

bool IsValid(std::span<const std::uint8_t> bytes);

// The bytes as UTF-8 text, malformed sequences replaced.
std::string Decode(std::span<const std::uint8_t> bytes);
inline std::string Decode(std::string_view text) {
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// UTF-16 or UTF-32 code units read from bytes in the given order, as UTF-8; lone surrogates, values
// outside Unicode and a trailing partial unit are replaced.
std::string FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian);
std::string FromUtf32(std::span<const std::uint8_t> bytes, bool bigEndian);

void Append(std::string& out, char32_t codePoint);

}  // namespace Utf8

}  // namespace Tovik
