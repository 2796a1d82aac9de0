/*
 * Measures how far the camera rig has moved along x through a straight pattern, using bounds
 * cached by RecalculateBounds; without a rig or bounds the stored percent is returned.
 */
#include "Game/BetweenBuildingsCurveProgress.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Game/PatternBounds/StraightPatternBounds.h"
#include "Game/PatternController.h"

namespace Game
{

SPIRE_COMPONENT(BetweenBuildingsCurveProgress)

void BetweenBuildingsCurveProgress::RecalculateBounds()
{
    const PatternController* pattern = _currentPattern.Get();
    _bounds = pattern ? pattern->GetComponent<PatternBounds::StraightPatternBounds>() : nullptr;
}

float BetweenBuildingsCurveProgress::GetPatternPercent()
{
    const Engine::Transform* rig = CameraRig();
    const PatternBounds::StraightPatternBounds* bounds = _bounds.Get();
    if (!rig || !bounds)
        return _patternPercent;
    const float start = bounds->PatternStart();
    const float length = bounds->PatternMaxBound() - start;
    // A building with no length is passed as soon as the rig reaches its start.
    if (!(length > 0.0f))
        return rig->Position().x >= start ? 1.0f : 0.0f;
    // Start 10, far bound 30 and the rig at 15 give 5 / 20 = 0.25; positions outside the pattern
    // clamp to 0 or 1.
    return Engine::Mathf::Clamp01((rig->Position().x - start) / length);
}

} // namespace Game
