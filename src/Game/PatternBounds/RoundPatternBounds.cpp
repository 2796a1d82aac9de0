/*
 * Computes the direction in which the camera path starts on a tower floor.
 */
#include "Game/PatternBounds/RoundPatternBounds.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"

namespace Game::PatternBounds
{

SPIRE_COMPONENT(RoundPatternBounds, secondChunkAdditionalDegree, patternStartDirection)

Engine::Vector3 RoundPatternBounds::PatternStartDirection() const
{
    return Engine::Quaternion::AngleAxis(-360.0f * patternStartDirection, Engine::Vector3::Up()) *
           GetTransform().Forward();
}

Engine::Vector3 RoundPatternBounds::NonFirstPatterStart() const
{
    // Both turns share the vertical axis, so their angles add up: a patternStartDirection of 0.25
    // and 30 extra degrees give -120.
    return Engine::Quaternion::AngleAxis(-secondChunkAdditionalDegree, Engine::Vector3::Up()) * PatternStartDirection();
}

} // namespace Game::PatternBounds
