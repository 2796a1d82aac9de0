/*
 * Keeps the progress value for a concrete tracker, which supplies the measuring through
 * GetPatternPercent. UpdateProgress stores the value and readers get the stored one, so it changes
 * once per step.
 */
#include "Game/CurveProgress.h"

#include "Engine/Core/Transform.h"
#include "Game/PatternController.h"
#include "SceneLinks.h"

namespace Game
{

void CurveProgress::SetCurrentPattern(PatternController* pattern)
{
    _currentPattern = pattern;
    RecalculateBounds();
}

void CurveProgress::SetInTransition(bool inTransition)
{
    _inTransition = inTransition;
    // Cleared on leaving a transition as well, so the old chunk's fraction cannot show before the
    // next update.
    _patternPercent = 0.0f;
}

void CurveProgress::UpdateProgress()
{
    const PatternController* pattern = _currentPattern.Get();
    if (pattern && !pattern->isInactivePattern && !_inTransition)
        _patternPercent = GetPatternPercent();
}

Engine::Transform* CurveProgress::CameraRig() const
{
    return _cameraRig.Get() ? _cameraRig.Get() : SceneLinks::MainCameraHolder.Get();
}

std::optional<float> CurveProgress::CurrentChunkProgress()
{
    const CurveProgress* tracker = SceneLinks::CurveProgress.Get();
    if (!tracker)
        return std::nullopt;
    return tracker->PatternPercent();
}

} // namespace Game
