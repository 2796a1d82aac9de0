#include "Game/ProjectileMath.h"

#include "Engine/Math/Mathf.h"

#include <cmath>

namespace Game
{

float ProjectileMath::GetThrowAngleBetweenObjects(Engine::Vector3 ballPosition, Engine::Vector3 otherPosition)
{
    // Higher targets get a steeper lob so the bomb comes down on them rather than into the wall.
    const float t = Engine::Mathf::Clamp01((otherPosition.y - ballPosition.y + 2.2f) / 6.0f);
    return MinThrowAngle + (MaxThrowAngle - MinThrowAngle) * t;
}

float ProjectileMath::LaunchSpeed(float distance, float yOffset, float gravity, float angle)
{
    return std::sqrt(gravity * distance * distance) /
           (std::sqrt(std::cos(angle)) *
            std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle)));
}

} // namespace Game
