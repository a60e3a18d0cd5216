#pragma once

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"

namespace ui {

// What a UI tween holds: a number, a 2-, 3- or 4-vector or a colour, in up to four floats (x, y, z,
// w; a colour's r, g, b, a). Components a tween does not use stay 0.
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr TweenValue Of(float v) { return {v, 0, 0, 0}; }
    static constexpr TweenValue Of(engine::Vector2 v) { return {v.x, v.y, 0, 0}; }
    static constexpr TweenValue Of(engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }
    static constexpr TweenValue Of(engine::Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr TweenValue Of(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

    constexpr engine::Vector2 Vec2() const { return {x, y}; }
    constexpr engine::Vector3 Vec3() const { return {x, y, z}; }
    constexpr engine::Vector4 Vec4() const { return {x, y, z, w}; }
    constexpr engine::Color AsColor() const { return {x, y, z, w}; }
    // Component 0..3; anything else reads 0.
    constexpr float Get(int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : i == 3 ? w : 0; }
    constexpr bool operator==(const TweenValue&) const = default;
};

}  // namespace ui
