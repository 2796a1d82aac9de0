#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector3.h"
#include "Game/PatternBounds/IPatternDebug.h"

namespace Game::PatternBounds
{

/// Where the camera's path through a tower floor starts, as a direction from the tower's axis.
class RoundPatternBounds final : public Engine::Component, public IPatternDebug
{
    SPIRE_COMPONENT_BODY(RoundPatternBounds)

  public:
    /// Degrees added to the start when the floor is not the first of the level.
    float secondChunkAdditionalDegree = 0.0f;
    /// Fraction of a full turn from the root's forward direction.
    float patternStartDirection = 0.0f;

    /// The root's forward turned about the vertical by -360 * patternStartDirection degrees.
    Engine::Vector3 PatternStartDirection() const;
    /// PatternStartDirection turned further by -secondChunkAdditionalDegree degrees.
    Engine::Vector3 NonFirstPatterStart() const;

    bool WantsUpdates() const override { return false; }
};

} // namespace Game::PatternBounds
