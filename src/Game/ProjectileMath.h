#pragma once

#include "Engine/Math/Vector3.h"

namespace Game
{

/// Ballistics of thrown objects (no drag).
class ProjectileMath
{
  public:
    static constexpr float MinThrowAngle = 10.0f;
    static constexpr float MaxThrowAngle = 45.0f;

    /// Degrees above the horizontal to throw from `ballPosition` at `otherPosition`: 10 for a
    /// target 2.2 or more below the ball, 45 for one 3.8 or more above it, linear in between.
    static float GetThrowAngleBetweenObjects(Engine::Vector3 ballPosition, Engine::Vector3 otherPosition);

    /// The launch speed that lands a projectile thrown at `angle` (radians above the horizontal)
    /// at horizontal `distance`, `yOffset` being minus the target's height above the launch
    /// point, under `gravity` (a magnitude). Not finite when the target cannot be reached at
    /// that angle (too high above a steep enough line).
    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
};

} // namespace Game
