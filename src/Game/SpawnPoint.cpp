/*
 * The target point supplies only the pose; `parent` decides what the new object hangs under, and
 * the two need not be related.
 */
#include "Game/SpawnPoint.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Game
{

Engine::GameObject* SpawnPoint::Spawn(Engine::Transform& parent) const
{
    const Engine::Transform* point = _targetPoint.Get();
    if (!point || !_targetPrefab)
        return nullptr;
    return &Engine::Instantiate(*_targetPrefab, point->Position(), point->Rotation(), &parent);
}

} // namespace Game
