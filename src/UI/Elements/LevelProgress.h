#pragma once

#include "Engine/Core/Object.h"

#include <memory>
#include <vector>

namespace Engine
{
class Prefab;
class Transform;
} // namespace Engine

namespace UI::Elements
{

class ProgressPoint;

/// The level bar's row of progress points: one per chunk, the first `Progress` of them filled.
class LevelProgress
{
  public:
    LevelProgress(Engine::Transform* progressParent, std::shared_ptr<const Engine::Prefab> progressPointPrefab);

    /// Replaces the row with `count` empty points.
    void Setup(int count);
    /// Point i is filled exactly when i < count (animated).
    void SetProgress(int count);
    void SetProgressNoAnimations(int count);

    int Progress() const { return _progress; }
    int ProgressPoints() const { return static_cast<int>(_progressPoints.size()); }
    ProgressPoint* Point(int index) const;

  private:
    Engine::Ref<Engine::Transform> _progressParent;
    std::shared_ptr<const Engine::Prefab> _progressPointPrefab;
    std::vector<Engine::Ref<ProgressPoint>> _progressPoints;
    int _progress = 0;
};

} // namespace UI::Elements
