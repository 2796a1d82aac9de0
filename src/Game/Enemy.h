#pragma once

#include "Engine/Core/Object.h"
#include "Game/Ragdoll/KillableRagdoll.h"

#include <memory>

namespace Engine
{
class Prefab;
class Transform;
} // namespace Engine

namespace Game
{

class EnemyMovement;

enum class EnemyIdleState
{
    Idle = 1,
    Idle2 = 2,
    Sit = 3,
};

/// An armed person in a chunk. It turns aggressive when the camera's progress through its chunk
/// reaches the attention fraction and fires once at the shoot fraction.
class Enemy : public Ragdoll::KillableRagdoll
{
    SPIRE_COMPONENT_BODY(Enemy)

  public:
    float AttentionPercent() const { return _attentionPercent; }
    float ShootPercent() const { return _shootPercent; }
    EnemyIdleState IdleState() const { return _idleState; }
    const std::shared_ptr<const Engine::Prefab>& WeaponPrefab() const { return _weaponPrefab; }
    Engine::Transform* WeaponParent() const { return _weaponParent.Get(); }
    /// Walk settings on the same object, or null.
    EnemyMovement* MovementConfig() const;

  private:
    std::shared_ptr<const Engine::Prefab> _exclamationMarkPrefab;
    float _attentionPercent = 0.0f;
    float _shootPercent = 0.0f;
    EnemyIdleState _idleState = EnemyIdleState::Idle;
    Engine::Ref<Engine::Transform> _weaponParent;
    std::shared_ptr<const Engine::Prefab> _weaponPrefab;
    bool _isKillByGravity = true;
    float _exclamationMarkDelay = 0.1f;
};

} // namespace Game
