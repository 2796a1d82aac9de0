/*
 * Supplies Vector2's out-of-line operations, guarding the normalizing, the stepping and the angle
 * against vectors with no usable length.
 */
#include "Engine/Math/Vector2.h"

namespace Engine
{

Vector2 Vector2::Normalized() const
{
    const float mag = Magnitude();
    if (mag > 1e-5f)
        return *this / mag;
    return Zero();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta)
{
    const Vector2 delta = target - current;
    const float dist = delta.Magnitude();
    // The zero test matters when maxDelta is negative, where the division below would be by zero.
    // From (0, 0) to (3, 4) with maxDelta 2 the factor is 2/5, giving (1.2, 1.6).
    if (dist <= maxDelta || dist == 0.0f)
        return target;
    return current + delta * (maxDelta / dist);
}

float Vector2::Angle(Vector2 from, Vector2 to)
{
    if (from.SqrMagnitude() < 1e-30f || to.SqrMagnitude() < 1e-30f)
        return 0.0f;
    // atan2 keeps precision at tiny and near-180 angles where acos of the dot does not.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

} // namespace Engine
