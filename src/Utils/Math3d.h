#pragma once

#include "Engine/Math/Vector3.h"

/// Small vector helpers for gameplay code.
class Math3d
{
  public:
    /// The part of `vector` lying in the plane through the origin with normal `planeNormal`.
    /// `planeNormal` must be of unit length (it is not normalised here).
    static Engine::Vector3 ProjectVectorOnPlane(Engine::Vector3 planeNormal, Engine::Vector3 vector);
};
