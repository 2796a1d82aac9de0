#pragma once

#include "Engine/Math/Vector3.h"

namespace Extensions
{

/// Copies of a vector with one component replaced, and a clamped blend.
struct Vector3Extensions
{
    static Engine::Vector3 SetX(Engine::Vector3 v, float x);
    static Engine::Vector3 SetY(Engine::Vector3 v, float y);
    static Engine::Vector3 SetZ(Engine::Vector3 v, float z);
    /// Component-wise from `v` (t = 0) to `other` (t = 1); t is clamped to [0, 1].
    static Engine::Vector3 Lerp(Engine::Vector3 v, Engine::Vector3 other, float t);
};

} // namespace Extensions
