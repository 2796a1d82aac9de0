/*
 * Builds, combines and applies 4x4 transforms for column vectors, so in A * B the right-hand
 * matrix acts first. The builders start from the identity that a new Matrix4x4 holds and write
 * just the cells that differ. Element access goes through (row, col), which hides the column-major
 * storage; Inverse instead hands the raw array to glm, and the equality test walks it directly.
 */
#include "Engine/Math/Matrix4x4.h"

#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Engine
{

// Both are 16 column-major floats, so the storage copies straight across.
static_assert(sizeof(glm::mat4) == sizeof(float) * 16);

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    // The formulas below hold for unit quaternions, so the input is normalised first; a zero
    // quaternion becomes the identity.
    q = q.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // A 90 degree turn about Y has y = w = 0.7071, so yy and wy are 0.5: this cell becomes 0 and
    // (0, 2) becomes 1, which sends +Z to +X.
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s)
{
    // Same as Translate(t) * Rotate(r) * Scale(s), without the two full products.
    Matrix4x4 m = Rotate(r);
    for (int row = 0; row < 3; ++row)
    {
        // Scaling on the right multiplies whole columns, so it acts along the object's own axes
        // before the rotation. The translation column is written afterwards and stays unscaled.
        m(row, 0) *= s.x;
        m(row, 1) *= s.y;
        m(row, 2) *= s.z;
    }
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar)
{
    // Cotangent of half the vertical angle: 90 degrees gives 1, and narrower angles magnify more.
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Chosen so that depth after the divide by w runs from -1 to 1. With near 1 and far 3 the
    // terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Clip w is the view-space distance along +Z.
    r(3, 2) = 1.0f;
    // Clears the identity's 1, which would otherwise be added to w.
    r(3, 3) = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0: left 0 and right 800
    // give 0.0025 and -1, so x = 800 lands on 1. The bottom row stays 0, 0, 0, 1, so w remains 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The translation acts first and moves the eye to the origin; the inverse rotation then turns the
// camera's forward onto +Z. With the eye at (0, 0, -10) and no rotation, the world origin ends up
// at z = 10.
Matrix4x4 Matrix4x4::LookAtView(Vector3 eye, Quaternion rotation)
{
    // Inverse of a rigid TRS: transpose the rotation, then undo the translation in rotated space.
    return Rotate(Quaternion::Inverse(rotation.Normalized())) * Translate(-eye);
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
    {
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, col);
            // Results go into a separate matrix because later sums still read the operands' old
            // cells.
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 r = *this * Vector4(p, 1.0f);
    // w == 0 is a point at infinity; return it undivided rather than as inf/NaN.
    if (r.w == 0.0f)
        return static_cast<Vector3>(r);
    return Vector3{r.x, r.y, r.z} / r.w;
}

// Matches MultiplyPoint when the bottom row is 0, 0, 0, 1, as TRS leaves it. A Perspective matrix
// needs MultiplyPoint for its divide.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    const Matrix4x4& a = *this;
    // The fourth column is left out, so translation has no effect on directions.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const
{
    glm::mat4 g;
    std::memcpy(&g[0][0], m, sizeof(m));
    // The matrix must be invertible: a zero scale on one axis makes the determinant zero, and the
    // result is then unusable.
    const glm::mat4 inv = glm::inverse(g);
    Matrix4x4 r;
    std::memcpy(r.m, &inv[0][0], sizeof(r.m));
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = (*this)(col, row);
    return r;
}

Vector3 Matrix4x4::LossyScale() const
{
    // Lengths lose the sign, so a scale of -2 reads back as 2.
    return {static_cast<Vector3>(GetColumn(0)).Magnitude(), static_cast<Vector3>(GetColumn(1)).Magnitude(),
            static_cast<Vector3>(GetColumn(2)).Magnitude()};
}

// The right column is not read but rebuilt from the other two, so a mirrored X axis does not show
// in the result.
Quaternion Matrix4x4::Rotation() const
{
    // Scale drops out: only the directions of the forward and up columns matter.
    return Quaternion::LookRotation(static_cast<Vector3>(GetColumn(2)), static_cast<Vector3>(GetColumn(1)));
}

bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    for (int i = 0; i < 16; ++i)
    {
        // The floor of 1 makes the tolerance absolute for small elements: 1e-5 up to magnitude 1,
        // but 0.01 at 1000.
        const float scale = Mathf::Max(1.0f, Mathf::Max(Mathf::Abs(m[i]), Mathf::Abs(o.m[i])));
        if (Mathf::Abs(m[i] - o.m[i]) > 1e-5f * scale)
            return false;
    }
    return true;
}

} // namespace Engine
