/*
 * Rectangles in float and whole-number units, kept as a lower corner and a size, with the upper
 * edges computed on demand.
 */
#pragma once

#include <cstdint>

#include "runtime/engine/vector.h"

namespace engine {

// A rectangle from its lower corner (x, y) with its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Top() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // Lower edges inclusive, upper edges exclusive.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Top(); }
    constexpr bool operator==(const Rect&) const = default;
};

struct IntRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;

    constexpr std::int32_t Right() const { return x + width; }
    constexpr std::int32_t Top() const { return y + height; }
    // The upper edges are outside, so rectangles side by side share no point: x = 2 with width 3
    // holds columns 2, 3 and 4. A zero or negative size holds nothing.
    constexpr bool Contains(Int2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Top(); }
    constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace engine
