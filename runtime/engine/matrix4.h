#pragma once

#include "runtime/engine/quaternion.h"
#include "runtime/engine/vector.h"

namespace engine {

// 4x4 matrix stored column by column: m[column * 4 + row]. Points are column vectors (M * p).
struct Matrix4 {
    float m[16] = {};

    static Matrix4 Identity();
    static Matrix4 Translate(Vector3 t);
    static Matrix4 Rotate(Quaternion q);
    static Matrix4 Scale(Vector3 s);
    // Translation * rotation * scale.
    static Matrix4 Compose(Vector3 t, Quaternion q, Vector3 s);
    // Right-handed view space looking down -z; depth maps to [-1, 1].
    static Matrix4 Perspective(float fovDegrees, float aspect, float near, float far);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float near, float far);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }
    Vector4 Row(int row) const { return {At(row, 0), At(row, 1), At(row, 2), At(row, 3)}; }
    Vector4 Column(int column) const { return {At(0, column), At(1, column), At(2, column), At(3, column)}; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4& o) const;

    // Full projective transform of a point (divides by w).
    Vector3 ProjectPoint(Vector3 p) const;
    // Affine transform of a point, ignoring the projective row.
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 TransformVector(Vector3 v) const;

    Matrix4 Transposed() const;
    // The inverse; a singular matrix gives the zero matrix.
    Matrix4 Inverse() const;
    float Determinant() const;
    bool IsIdentity() const { return *this == Identity(); }
};

}  // namespace engine
