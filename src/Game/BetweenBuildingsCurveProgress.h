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

  protected:
    void RecalculateBounds() override;
    float GetPatternPercent() override;

  private:
    Engine::Ref<PatternBounds::StraightPatternBounds> _bounds;
};

} // namespace Game
