#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/AnimationCurve.h"

namespace Game
{

/// On a chunk's root: time scale as a function of the camera's progress through the chunk.
class RotationTimeScaler final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(RotationTimeScaler)

  public:
    Engine::AnimationCurve timeScale;

    bool WantsUpdates() const override { return false; }
};

} // namespace Game
