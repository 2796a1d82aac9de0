#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector3.h"

namespace Game
{

/// Makes an enemy walk to a destination once the camera's progress through the chunk reaches
/// `movementStart`.
class EnemyMovement final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(EnemyMovement)

  public:
    /// Chunk progress at which the walk starts.
    float movementStart = 0.0f;
    /// Seconds the walk takes.
    float movementTime = 1.0f;
    /// World position walked to; only x and z are used.
    Engine::Vector3 destinationPoint{};
    /// Facing at the end of the walk, as a fraction of a full turn.
    float endPointDirection = 0.0f;

    bool WantsUpdates() const override { return false; }
};

} // namespace Game
