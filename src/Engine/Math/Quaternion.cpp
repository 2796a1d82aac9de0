#include "Engine/Math/Quaternion.h"

namespace Engine
{

namespace
{

// Rotation whose columns are the given orthonormal basis (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f)
{
    // m(row, col): column 0 = r, column 1 = u, column 2 = f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Pick the largest diagonal term to divide by, so the square root never sees a tiny value.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(float degrees)
{
    const float r = Mathf::Repeat(degrees, 360.0f);
    // Round-off just below a full turn reads better as 0.
    return r > 360.0f - 1e-4f ? 0.0f : r;
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f)
        return Identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f)
    {
        // Forward along up (or no up given): the shortest turn from +Z still looks the right way.
        return FromToRotation(Vector3::Forward(), f);
    }
    r /= r.Magnitude();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return Identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f)
    {
        // Half turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Up(), a);
        if (axis.SqrMagnitude() < 1e-12f)
            axis = Vector3::Cross(Vector3::Right(), a);
        axis /= axis.Magnitude();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float n = Dot(q, q);
    if (n == 0.0f)
        return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    // Take the short way round: q and -q are the same rotation.
    if (d < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    if (d < 0.9995f)
    {
        const float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    const float d = Mathf::Min(Mathf::Abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    if (d > 1.0f - 1e-6f)
        return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const
{
    const Quaternion q = Normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that pin down each angle.
    const float sinX = 2.0f * (q.x * q.w - q.y * q.z); // -m12
    const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float xRad = std::atan2(sinX, cosX);
    float yRad = 0.0f;
    float zRad = 0.0f;
    if (cosX > 1e-4f)
    {
        const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        yRad = std::atan2(m02, m22);
        zRad = std::atan2(m10, m11);
    }
    else
    {
        // Pitched straight up or down: yaw and roll turn about the same axis. Put it all in yaw.
        const float m20 = 2.0f * (q.x * q.z - q.y * q.w);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        yRad = std::atan2(-m20, m00);
    }
    return {WrapDegrees(xRad * Mathf::Rad2Deg), WrapDegrees(yRad * Mathf::Rad2Deg), WrapDegrees(zRad * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const
{
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f)
        return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(Quaternion o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + w*t + u x t, with t = 2 (u x v); the expanded form of q v q*.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(Quaternion o) const
{
    return Mathf::Abs(Dot(*this, o)) > 1.0f - 1e-6f;
}

} // namespace Engine
