/*
 * Builds, combines, applies and inverts 4x4 transforms for column vectors. In a product the right
 * operand acts first: (A * B) * v equals A * (B * v). Most code addresses elements through At(row,
 * column); Identity, the comparison and the inversion code index the column-by-column storage
 * directly.
 */
#include "runtime/engine/matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    // Element (i, i) sits at i * 4 + i, hence steps of 5.
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

Matrix4 Matrix4::Translate(Vector3 t) {
    Matrix4 r = Identity();
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Rotate(Quaternion q) {
    // The formulas below give a rotation only for a unit quaternion. With z = 2 and the rest 0,
    // the first element would be 1 - 2 * 4 = -7 instead of -1.
    q = q.Normalized();
    Matrix4 r = Identity();
    r.At(0, 0) = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.At(0, 1) = 2 * (q.x * q.y - q.w * q.z);
    r.At(0, 2) = 2 * (q.x * q.z + q.w * q.y);
    r.At(1, 0) = 2 * (q.x * q.y + q.w * q.z);
    r.At(1, 1) = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.At(1, 2) = 2 * (q.y * q.z - q.w * q.x);
    r.At(2, 0) = 2 * (q.x * q.z - q.w * q.y);
    r.At(2, 1) = 2 * (q.y * q.z + q.w * q.x);
    r.At(2, 2) = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    // Starts from zeros, not the identity, so the last diagonal element has to be set as well.
    Matrix4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    r.At(3, 3) = 1;
    return r;
}

Matrix4 Matrix4::Compose(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotate(q);
    // Scaling the columns of the rotation equals Rotate(q) * Scale(s) without a full product. The
    // translation is written afterwards into the last column, so it is neither rotated nor scaled.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovDegrees, float aspect, float near, float far) {
    // Degrees times pi / 360 is half the angle in radians: 90 degrees gives tan(45°) = 1, so f =
    // 1. The angle is the vertical one, since only x is divided by the aspect.
    const float f = 1.0f / std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 these two are -2 and -3. A point at z = -1 gets depth (2 - 3) / 1 =
    // -1, one at z = -3 gets (6 - 3) / 3 = 1. Near and far must differ.
    r.At(2, 2) = (far + near) / (near - far);
    r.At(2, 3) = 2 * far * near / (near - far);
    // Makes w equal to -z, the distance in front of the viewer, by which ProjectPoint then
    // divides.
    r.At(3, 2) = -1;
    return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float near, float far) {
    Matrix4 r = Identity();
    // Each axis is scaled to a length of 2 and then shifted. With left 0 and right 800, x = 400
    // gives 0.0025 * 400 - 1 = 0. Opposite bounds must differ, or the division is by zero.
    r.At(0, 0) = 2 / (right - left);
    r.At(1, 1) = 2 / (top - bottom);
    // The minus turns the view direction -z into growing depth: z = -near gives -1 and z = -far
    // gives 1.
    r.At(2, 2) = -2 / (far - near);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(far + near) / (far - near);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vector4 Matrix4::operator*(Vector4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

bool Matrix4::operator==(const Matrix4& o) const {
    // Exact comparison without tolerance, so a matrix that is the identity but for rounding fails
    // IsIdentity, and one holding a NaN does not even equal itself.
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

Vector3 Matrix4::ProjectPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // A point with w = 0 has no finite projection; it comes out as the zero vector instead of
    // dividing by zero.
    const float w = r.w != 0 ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
    // Leaves w out, so it agrees with ProjectPoint only where the bottom row is 0, 0, 0, 1;
    // perspective matrices need ProjectPoint.
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4::TransformVector(Vector3 v) const {
    // The last column is left out: directions and offsets turn and scale but do not move.
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.At(col, row) = At(row, col);
    return r;
}

namespace {

// Cofactors of the 16 elements, in storage order; works for either storage order.
void cofactors(const float* a, float* inv) {
    // The results land transposed (the adjugate), so dividing them by the determinant gives the
    // inverse. `inv` must not overlap `a`, as later lines still read elements that earlier ones
    // would have overwritten.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    // Signs alternate like a chessboard: the sum starts with a minus where row + column is odd, as
    // for 1, 4 and 11.
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

float Matrix4::Determinant() const {
    float inv[16];
    cofactors(m, inv);
    // Expands along the first column. For Scale(2, 3, 4), inv[0] is 3 * 4 * 1 = 12 and the other
    // terms vanish, giving 2 * 12 = 24.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

Matrix4 Matrix4::Inverse() const {
    Matrix4 r;
    cofactors(m, r.m);
    // The same sum as Determinant, repeated here because the cofactors are already at hand.
    const float det = m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
    // Only an exact zero counts as singular; a tiny determinant goes on and yields very large
    // elements.
    if (det == 0) return Matrix4{};
    // For Scale(2, 3, 4) the first element becomes 12 / 24 = 0.5.
    for (float& v : r.m) v /= det;
    return r;
}

}  // namespace engine
