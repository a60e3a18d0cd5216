#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"

namespace Tovik {

// One-byte tag in front of a tagged value.
enum class ValueType : std::uint8_t {
    Null = 0,
    Bool = 1,
    SByte = 2,
    UByte = 3,
    Int16 = 4,
    UInt16 = 5,
    Int32 = 6,
    UInt32 = 7,
    Float = 8,
    Double = 9,
    String = 10,
    Array1 = 11,
    Array2 = 12,
    Vec2 = 13,
    Color = 14,
    Size = 15,
};

// The tag's name, or its number when it has none.
std::string ValueTypeName(ValueType type);

namespace BufferFormat {

constexpr std::int32_t kMaxStringBytes = 65535;
constexpr std::int32_t kMaxStringTableEntries = 65535;

// r + (g << 8) + (b << 16) + (a << 24).
constexpr std::uint32_t Pack(engine::Color8 c) {
    return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) | (std::uint32_t(c.a) << 24);
}
constexpr engine::Color8 Unpack8(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// Clamped to 0..1, scaled to 255, rounded to nearest with ties to even.
inline std::uint8_t ToByteChannel(float channel) {
    float clamped = std::clamp(channel, 0.0f, 1.0f);
    if (!(clamped == clamped)) clamped = 0;  // NaN
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}
inline engine::Color8 ToColor8(engine::Color c) {
    return {ToByteChannel(c.r), ToByteChannel(c.g), ToByteChannel(c.b), ToByteChannel(c.a)};
}
inline engine::Color ToColor(engine::Color8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

template <typename U>
constexpr U ByteSwapIf(U value, bool swap) {
    if (!swap) return value;
    if constexpr (sizeof(U) == 1) {
        return value;
    } else if constexpr (sizeof(U) == 2) {
        return static_cast<U>(__builtin_bswap16(value));
    } else if constexpr (sizeof(U) == 4) {
        return static_cast<U>(__builtin_bswap32(value));
    } else {
        return static_cast<U>(__builtin_bswap64(value));
    }
}

// Whether values of the given byte order must be swapped on this machine.
constexpr bool NeedsSwap(bool littleEndian) { return littleEndian != (std::endian::native == std::endian::little); }

}  // namespace BufferFormat

}  // namespace Tovik
