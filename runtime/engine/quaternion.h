#pragma once

#include "runtime/engine/vector.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are degrees, applied about z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion FromEuler(Vector3 degrees);
    static Quaternion FromEuler(float x, float y, float z) { return FromEuler(Vector3{x, y, z}); }
    static Quaternion FromAxisAngle(float degrees, Vector3 axis);
    // The rotation that turns the forward axis onto `forward`, keeping `up` as near to up as possible.
    static Quaternion Facing(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
