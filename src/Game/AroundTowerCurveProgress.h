#pragma once

#include "Engine/Core/Object.h"
#include "Game/CurveProgress.h"

namespace Game
{

namespace PatternBounds
{
class RoundPatternBounds;
}

/// Progress through a tower floor: the angle the rig has turned about the tower since the
/// floor's start direction, as a fraction of a full turn.
class AroundTowerCurveProgress final : public CurveProgress
{
    SPIRE_COMPONENT_BODY(AroundTowerCurveProgress)

  protected:
    void RecalculateBounds() override;
    float GetPatternPercent() override;

  private:
    Engine::Ref<PatternBounds::RoundPatternBounds> _bounds;
};

} // namespace Game
