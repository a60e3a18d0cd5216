/*
 * Does colour arithmetic in floats and converts to and from bytes. Color's operators treat alpha
 * like the other components and do not clamp, so results may leave [0, 1] until Color8::From
 * brings them back into range.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Linear colour with components in [0, 1] (not clamped while stored).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Transparent() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    // t is not clamped: 0 gives x, 1 gives y, and 2 goes as far again beyond y.
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
};

// 8-bit colour; conversions round to the nearest step and clamp.
struct Color8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Color8&) const = default;

    static Color8 From(Color c) {
        // Clamping comes before the byte cast, which would wrap larger values: 1.5 gives 255,
        // while 0.5 gives 127.5 and rounds to 128.
        auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
