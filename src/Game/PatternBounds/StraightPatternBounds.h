#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Game/PatternBounds/IPatternDebug.h"

namespace Game::PatternBounds
{

/// The stretch of street a building covers, as local X bounds, and where the camera's path
/// through it starts.
class StraightPatternBounds final : public Engine::Component, public IPatternDebug
{
    SPIRE_COMPONENT_BODY(StraightPatternBounds)

  public:
    float patternMinBound = -5.0f;
    float patternMaxBound = 5.0f;
    /// Fraction from the min to the max bound; clamped to 0..1 when read.
    float patternStart = 0.0f;

    /// World X of the local point (patternMinBound, 0, 0).
    float PatternMinBound() const;
    float PatternMaxBound() const;
    float PatternStart() const;

    bool WantsUpdates() const override { return false; }
};

} // namespace Game::PatternBounds
