/*
 * Grows and queries an axis-aligned box stored as centre and half size. The tests work on minimum
 * and maximum corners derived from those, and Encapsulate converts back through SetMinMax.
 */
#include "Engine/Math/Geometry.h"

#include <utility>

namespace Engine
{

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point)
{
    // The current box counts even at zero size: a default Bounds given (4, 0, 0) spans x from 0 to
    // 4, not the point alone.
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const Vector3 otherLo = other.Min();
    const Vector3 otherHi = other.Max();
    // Boxes that merely touch count as intersecting.
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (Mathf::Abs(d) < 1e-12f)
        {
            // Parallel to this slab: either always inside it or never.
            if (o < lo[axis] || o > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // A negative direction reaches the high face first, so the two are swapped to keep t0 as
        // the entry.
        if (t0 > t1)
            std::swap(t0, t1);
        // The ray is in the box where the slab intervals overlap: [2, 6] and [3, 5] leave [3, 5].
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar)
            return false;
    }
    // The box lies wholly behind the origin.
    if (tFar < 0.0f)
        return false;
    // tNear is negative when the ray starts inside. On a miss, distance is left untouched.
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 point) const
{
    return (ClosestPoint(point) - point).SqrMagnitude();
}

} // namespace Engine
