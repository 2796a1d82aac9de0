#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/AnimationCurve.h"

#include <vector>

namespace Game
{

class Enemy;
class PatternController;

/// A stretch of a chunk's camera path that plays slow motion while its enemies (the enemies below
/// it) are alive. `segmentStart` >= `segmentEnd` wraps around the start of the chunk.
class PathSegment final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(PathSegment)

  public:
    float segmentStart = 0.0f;
    float segmentEnd = 1.0f;
    /// Time scale over the progress through the stretch (0 to 1).
    Engine::AnimationCurve timeCurve;
    /// Seconds of the return to normal speed.
    float restoreTime = 0.1f;

    /// The chunk was activated: enemies left out at the current difficulty are deactivated and
    /// dropped; returns how many.
    int SegmentPatternStarted();

    const std::vector<Engine::Ref<Enemy>>& Enemies() const { return _segmentEnemies; }
    float SegmentStart() const { return segmentStart; }
    float SegmentEnd() const { return segmentEnd; }
    const Engine::AnimationCurve& TimeCurve() const { return timeCurve; }
    float RealStart() const { return _realStart; }
    float SegmentLength() const { return _segmentLength; }

    /// Finds the chunk and the enemies; runs at Start, or earlier when the chunk asks first.
    void Setup();

    void Start() override { Setup(); }
    bool WantsUpdates() const override { return false; }

  private:
    std::vector<Engine::Ref<Enemy>> _segmentEnemies;
    Engine::Ref<PatternController> _pattern;
    float _realStart = 0.0f;
    float _segmentLength = 1.0f;
    bool _setUp = false;
};

} // namespace Game
