#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Core/Object.h"

#include <memory>

namespace Engine
{
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Game
{

/// An extra object a chunk creates when it initialises: `_targetPrefab` at `_targetPoint`.
struct SpawnPoint
{
    Engine::Ref<Engine::Transform> _targetPoint;
    std::shared_ptr<const Engine::Prefab> _targetPrefab;

    /// Creates the template at the target point's world position and rotation under `parent`;
    /// null when either is missing.
    Engine::GameObject* Spawn(Engine::Transform& parent) const;
};

SPIRE_RECORD(SpawnPoint, _targetPoint, _targetPrefab)

} // namespace Game
