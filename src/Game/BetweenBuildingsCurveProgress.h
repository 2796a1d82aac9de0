#pragma once

#include "Engine/Core/Object.h"
#include "Game/CurveProgress.h"

namespace Game
{

namespace PatternBounds
{
class StraightPatternBounds;
}

/// Progress past a street building: how far along the street the rig has come from the
/// building's start, clamped to 0..1.
class BetweenBuildingsCurveProgress final : public CurveProgress
{
    SPIRE_COMPONENT_BODY(BetweenBuildingsCurveProgress)

  public:
    /// The rig to measure; without one, the main camera's holder.
    void SetCameraRig(Engine::Transform* rig) { _cameraRig = rig; }

  protected:
    void RecalculateBounds() override;
    float GetPatternPercent() override;

  private:
    Engine::Ref<Engine::Transform> _cameraRig;
    Engine::Ref<PatternBounds::StraightPatternBounds> _bounds;
};

} // namespace Game
