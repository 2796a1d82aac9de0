#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

#include <optional>

namespace Game
{

class PatternController;

/// Tracks how far the camera rig has come through the current chunk, as a fraction 0 to 1. One
/// per fight, published as SceneLinks::CurveProgress while the fight runs.
class CurveProgress : public Engine::Component
{
  public:
    PatternController* CurrentPattern() const { return _currentPattern.Get(); }
    /// Also recalculates the bounds.
    void SetCurrentPattern(PatternController* pattern);
    /// Reads 0 while in transition.
    float PatternPercent() const { return _inTransition ? 0.0f : _patternPercent; }
    bool InTransition() const { return _inTransition; }
    /// Also resets the progress to 0.
    void SetInTransition(bool inTransition);

    /// The tracker step: reads the progress when the current chunk is set, active and no
    /// transition runs. The game controller calls it at the start of its frame step.
    void UpdateProgress();

    /// The chunk progress the fight rules read: none without a published tracker, 0 during a
    /// transition, else the tracker's progress.
    static std::optional<float> CurrentChunkProgress();

    /// The rig to measure; without one, the main camera's holder.
    void SetCameraRig(Engine::Transform* rig) { _cameraRig = rig; }
    Engine::Transform* CameraRig() const;

    bool WantsUpdates() const override { return false; }

  protected:
    virtual void RecalculateBounds() {}
    virtual float GetPatternPercent() = 0;

    Engine::Ref<PatternController> _currentPattern;
    Engine::Ref<Engine::Transform> _cameraRig;
    float _patternPercent = 0.0f;
    bool _inTransition = false;
};

} // namespace Game
