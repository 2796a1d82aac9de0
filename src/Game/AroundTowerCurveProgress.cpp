/*
 * Measures how far the camera rig has turned around a round pattern, using bounds cached by
 * RecalculateBounds; without a rig or bounds the stored percent is returned.
 */
#include "Game/AroundTowerCurveProgress.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternController.h"

namespace Game
{

SPIRE_COMPONENT(AroundTowerCurveProgress)

void AroundTowerCurveProgress::RecalculateBounds()
{
    const PatternController* pattern = _currentPattern.Get();
    _bounds = pattern ? pattern->GetComponent<PatternBounds::RoundPatternBounds>() : nullptr;
}

float AroundTowerCurveProgress::GetPatternPercent()
{
    const Engine::Transform* rig = CameraRig();
    const PatternBounds::RoundPatternBounds* bounds = _bounds.Get();
    if (!rig || !bounds)
        return _patternPercent;
    // From the tower's axis out to the rig, level with the floor.
    Engine::Vector3 v = -rig->Forward().Normalized();
    v.y = 0.0f;
    const float a = Engine::Vector3::Angle(v, bounds->PatternStartDirection().Normalized());
    const Engine::Vector3 right = bounds->GetTransform().Right().Normalized();
    // Angle gives only 0 to 180, so the side of the right axis picks the half: 90 degrees gives
    // 0.25 on the negative side, 0.75 on the other.
    return Engine::Vector3::Dot(v, right) < 0.0f ? a / 360.0f : (360.0f - a) / 360.0f;
}

} // namespace Game
