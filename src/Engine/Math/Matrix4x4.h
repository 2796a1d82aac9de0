#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

/// Column-major 4x4 matrix acting on column vectors: m(row, col), p' = M * p.
struct Matrix4x4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    /// Left-handed perspective projection to clip space with z in [-1, 1]; fov is vertical, degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-camera matrix for a camera at `eye` looking along +Z of `rotation`.
    static Matrix4x4 LookAtView(Vector3 eye, Quaternion rotation);

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    /// Full transform with perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform (ignores the projective row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    /// Scale along the matrix's own axes (lengths of the first three columns).
    Vector3 LossyScale() const;
    /// Rotation part of an orthogonal (possibly scaled) matrix.
    Quaternion Rotation() const;
    /// Element-wise, within a tolerance relative to each element's magnitude.
    bool operator==(const Matrix4x4& o) const;
};

} // namespace Engine
