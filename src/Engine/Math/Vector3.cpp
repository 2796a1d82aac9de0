/*
 * Supplies the three-dimensional operations that need branches or trigonometry. Very short inputs
 * are caught before a division, so they give zero, the input or a linear blend instead of NaN.
 */
#include "Engine/Math/Vector3.h"

namespace Engine
{

Vector3 Vector3::Normalized() const
{
    const float mag = Magnitude();
    if (mag > 1e-5f)
        return *this / mag;
    return Zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 delta = target - current;
    const float dist = delta.Magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f)
        return target;
    return current + delta * (maxDistanceDelta / dist);
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    // Only a vanishing input is rejected. The vectors need not be unit length, since both atan2
    // arguments scale by the same product of lengths.
    if (from.SqrMagnitude() < 1e-30f || to.SqrMagnitude() < 1e-30f)
        return 0.0f;
    // atan2 keeps precision at tiny and near-180 angles where acos of the dot does not.
    const float sinPart = Cross(from, to).Magnitude();
    return std::atan2(sinPart, Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float angle = Angle(from, to);
    // Turning Forward to Right gives a cross product of +Y, so about Up the angle is +90 and about
    // Down it is -90. A zero dot, as for parallel vectors, keeps the positive sign.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-30f)
        return Zero();
    // Dividing by the squared length lets onNormal have any length.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal)
{
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal)
{
    // Needs a unit normal: (1, -1, 0) off Up has dot -1 and becomes (1, 1, 0).
    return direction - normal * (2.0f * Dot(direction, normal));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength)
        return v;
    return v * (maxLength / Mathf::Sqrt(sqr));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    t = Mathf::Clamp01(t);
    const float magA = a.Magnitude();
    const float magB = b.Magnitude();
    // Without a direction at one end there is nothing to rotate.
    if (magA < 1e-5f || magB < 1e-5f)
        return LerpUnclamped(a, b, t);

    const Vector3 dirA = a / magA;
    const Vector3 dirB = b / magB;
    const float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // The part of dirB at right angles to dirA. Its length is the sine of the angle between them,
    // which is why theta is taken before perp is replaced or normalized below.
    Vector3 perp = dirB - dirA * dot;
    const float theta = std::atan2(perp.Magnitude(), dot) * t;
    if (perp.SqrMagnitude() < 1e-12f)
    {
        if (dot > 0.0f)
            return LerpUnclamped(a, b, t);
        // Opposite directions: any perpendicular is a shortest path; prefer one in the horizontal plane.
        perp = Cross(Vector3::Up(), dirA);
        // Up crossed with a vertical dirA is zero as well, so Right takes over.
        if (perp.SqrMagnitude() < 1e-12f)
            perp = Cross(Vector3::Right(), dirA);
    }
    perp /= perp.Magnitude();
    const Vector3 dir = dirA * std::cos(theta) + perp * std::sin(theta);
    // Length blends apart from direction: from length 2 along Right to length 4 along Up, t = 0.5
    // gives length 3 at 45 degrees.
    return dir * (magA + (magB - magA) * t);
}

} // namespace Engine
