/*
 * Small vector types with float or 32-bit integer components, passed and returned by value.
 * Arithmetic works component by component and yields a new vector; the compound operators are
 * built on the plain ones and assign the result back. Lengths, distances and normalising rest on
 * the same sums of squares, and nothing here allocates or throws.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Plain value types; they cross into scripts by byte copy, so keep them standard-layout and trivial.
struct Vector2 {
    // The initialisers make a default-constructed vector the zero vector.
    float x = 0, y = 0;

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, with no tolerance: results that differ by rounding are unequal,
    // and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from 0 to 10, t = 0.25 gives 2.5 and t = 2 runs on to 20.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    // Enough for comparing lengths, and spares the square root.
    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    Vector3 Normalized() const {
        const float m = Length();
        // A vector of length 1e-6 or less has no dependable direction and becomes zero, which also
        // avoids dividing by 0. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8), so callers must
        // allow for a zero result as well as a unit one.
        return m > 1e-6f ? *this / m : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: swapping a and b flips the sign. Right cross Up gives (0, 0, 1), which is
    // Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product.
    static constexpr Vector3 Multiply(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

// Whole-number components add and subtract exactly, but signed overflow is undefined, so callers
// must keep results within 32 bits.
struct Int2 {
    std::int32_t x = 0, y = 0;

    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Int2&) const = default;
};

struct Int3 {
    std::int32_t x = 0, y = 0, z = 0;

    constexpr Int3 operator+(Int3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Int3 operator-(Int3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Int3&) const = default;
};

// Lets the factor stand on the left as well; the member operators only take it on the right.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
