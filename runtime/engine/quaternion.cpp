/*
 * Builds, combines and reads back rotations held as quaternions, taking and giving degrees but
 * working in radians. FromEuler multiplies three FromAxisAngle turns, and EulerAngles undoes that
 * product by reading rotation matrix entries out of the quaternion. Facing builds three
 * perpendicular axes, which fromBasis turns into a quaternion. Slerp and the product with a vector
 * need unit length and do not check it, while Angle and EulerAngles normalize their input.
 */
#include "runtime/engine/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -30 becomes 330 by the added turn. A tiny negative such as -1e-9 rounds
// to exactly 360 in that sum, and the last line makes it 0 to keep the range [0, 360).
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one component, picked to be well away from zero. A half
    // turn about y (m00 = m22 = -1, m11 = 1) has trace -1 and w = 0, so it takes the m11 branch
    // with s = 4 and y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::FromAxisAngle(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromEuler(Vector3 d) {
    return FromAxisAngle(d.y, Vector3::Up()) * FromAxisAngle(d.x, Vector3::Right()) * FromAxisAngle(d.z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine just past 1, where asin gives NaN. The result lies in -90..90, so
    // FromEuler(120, 0, 0) reads back as about (60, 180, 180), the same rotation.
    const float ex = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float ey, ez;
    if (std::fabs(m12) < 0.99999f) {
        ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: z and y turn about the same axis, so z takes none of it.
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::Facing(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.LengthSquared() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.LengthSquared() == 0) {
        // Forward is parallel to up: any side axis will do.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f).Normalized();
        r = Vector3::Cross(r, f).Normalized();
    }
    return fromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close rotations make sin(theta) nearly 0, so a normalized straight blend replaces the
    // divisions below. It also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995f) {
        const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle, and its sign carries no meaning. A quarter
    // turn gives 0.7071, so 45 degrees, doubled to 90.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2 * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n == 0) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

// The right factor acts first: (a * b) * v equals a * (b * v).
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
