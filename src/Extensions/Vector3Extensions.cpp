/*
 * Builds changed copies of vectors passed by value, so the caller's own stay unchanged.
 */
#include "Extensions/Vector3Extensions.h"

#include "Engine/Math/Mathf.h"

namespace Extensions
{

Engine::Vector3 Vector3Extensions::SetX(Engine::Vector3 v, float x)
{
    return {x, v.y, v.z};
}

Engine::Vector3 Vector3Extensions::SetY(Engine::Vector3 v, float y)
{
    return {v.x, y, v.z};
}

Engine::Vector3 Vector3Extensions::SetZ(Engine::Vector3 v, float z)
{
    return {v.x, v.y, z};
}

Engine::Vector3 Vector3Extensions::Lerp(Engine::Vector3 v, Engine::Vector3 other, float t)
{
    t = Engine::Mathf::Clamp01(t);
    // From 2 to 10 at t = 0.25 gives 2 + 8 * 0.25 = 4.
    return {v.x + (other.x - v.x) * t, v.y + (other.y - v.y) * t, v.z + (other.z - v.z) * t};
}

} // namespace Extensions
