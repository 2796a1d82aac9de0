/*
 * Converts a building's local X limits to world X and places the path start between them.
 */
#include "Game/PatternBounds/StraightPatternBounds.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"

namespace Game::PatternBounds
{

SPIRE_COMPONENT(StraightPatternBounds, patternMinBound, patternMaxBound, patternStart)

float StraightPatternBounds::PatternMinBound() const
{
    return GetTransform().TransformPoint({patternMinBound, 0.0f, 0.0f}).x;
}

float StraightPatternBounds::PatternMaxBound() const
{
    return GetTransform().TransformPoint({patternMaxBound, 0.0f, 0.0f}).x;
}

float StraightPatternBounds::PatternStart() const
{
    // World bounds of 10 and 20 with a patternStart of 0.25 give 12.5; a patternStart of 1.5 gives
    // 20.
    return Engine::Mathf::Lerp(PatternMinBound(), PatternMaxBound(), Engine::Mathf::Clamp01(patternStart));
}

} // namespace Game::PatternBounds
