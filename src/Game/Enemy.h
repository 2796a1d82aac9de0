#pragma once

#include "Engine/Content/JsonFwd.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Game/EnemyBehaviours/AggressiveBehavior.h"
#include "Game/EnemyBehaviours/IdleBehavior.h"
#include "Game/EnemyBehaviours/MoveBehaviour.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Generic/StateMachine.h"

#include <memory>

namespace Engine
{
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Game
{

class EnemyMovement;
namespace Shooters
{
class WeaponData;
}

enum class EnemyIdleState
{
    Idle = 1,
    Idle2 = 2,
    Sit = 3,
};

/// A chunk-progress fraction an author sets: content outside 0..1 is refused naming the field.
struct ProgressFraction
{
    float value = 0.0f;
};

/// An enemy's gun model: a prefab whose root carries a WeaponData; content that names none, or a
/// model without one, is refused naming the field.
struct EnemyWeaponPrefab
{
    std::shared_ptr<const Engine::Prefab> prefab;
};

/// An armed person in a chunk. It turns aggressive when the camera's progress through its chunk
/// reaches the attention fraction and fires once at the shoot fraction.
class Enemy : public Ragdoll::KillableRagdoll
{
    SPIRE_COMPONENT_BODY(Enemy)

  public:
    /// The mark's height above the enemy's feet.
    static constexpr float ExclamationPosY = 1.8f;
    /// Game seconds after the shot before the chunk logic counts it as made.
    static constexpr float ShotSettleTime = 0.3f;

    Enemy();
    ~Enemy() override;

    float AttentionPercent() const { return _attentionPercent.value; }
    float ShootPercent() const { return _shootPercent.value; }
    void SetAttentionPercent(float fraction) { _attentionPercent.value = fraction; }
    void SetShootPercent(float fraction) { _shootPercent.value = fraction; }
    EnemyIdleState IdleState() const { return _idleState; }
    const std::shared_ptr<const Engine::Prefab>& WeaponPrefab() const { return _weaponPrefab.prefab; }
    Engine::Transform* WeaponParent() const { return _weaponParent.Get(); }
    /// Walk settings on the same object, or null.
    EnemyMovement* MovementConfig() const { return _movementConfig.Get(); }
    /// The created gun model's data, or null.
    Shooters::WeaponData* Weapon() const { return _weaponData.Get(); }
    /// The created gun model, or null.
    Engine::GameObject* WeaponModel() const { return _weaponModel.Get(); }
    /// The mark shown now, or null.
    Engine::GameObject* ExclamationMark() const { return _exclamationMarkGo.Get(); }
    Generic::StateMachine& StateMachine() { return _stateMachine; }

    /// Fired, and more than ShotSettleTime game seconds ago.
    bool IsShotMade() const;
    /// Fired at all (however recently).
    bool HasFired() const { return _isShotMade; }
    /// Fires the enemy's one bullet at the player's head (none without a player), plays the shot.
    void ShootPlayer();
    /// Replaces any mark shown with a new one after the mark delay (game time), while alive.
    void ShowExclamationMark();
    /// Raises the gun ("Aim").
    void AimAnimation();

    /// Behaviour states ask for the next state through these.
    void ChangeToIdle() { _stateMachine.ChangeState(&_idleBehavior); }
    void ChangeToMove() { _stateMachine.ChangeState(&_moveBehaviour); }
    void ChangeToAggressive() { _stateMachine.ChangeState(&_aggressiveBehavior); }

    void Awake() override;
    void Start() override;
    void Update() override;
    bool WantsUpdates() const override { return true; }

    void EnableAnimation(bool isEnable) override;
    void Activate() override;
    void OnKilled(Engine::Vector3 position, Engine::Collider* target) override;
    void OnHeadShot(Engine::Vector3 position) override;
    void Kill(bool isExplosion) override;

  private:
    Engine::Routine ExclamationMarkAfterDelay();
    void DestroyExclamationMark();
    void ApplyIdleState();

    std::shared_ptr<const Engine::Prefab> _exclamationMarkPrefab;
    ProgressFraction _attentionPercent;
    ProgressFraction _shootPercent;
    EnemyIdleState _idleState = EnemyIdleState::Idle;
    Engine::Ref<Engine::Transform> _weaponParent;
    EnemyWeaponPrefab _weaponPrefab;
    bool _isKillByGravity = true;
    float _exclamationMarkDelay = 0.1f;
    bool _isShotMade = false;
    float _shotMadeTime = 0.0f;
    Engine::Ref<Engine::GameObject> _exclamationMarkGo;
    Generic::StateMachine _stateMachine;
    Engine::Ref<EnemyMovement> _movementConfig;
    Engine::Ref<Shooters::WeaponData> _weaponData;
    Engine::Ref<Engine::GameObject> _weaponModel;
    Engine::RoutineHandle _markRoutine;

    // The machine's states live with the enemy; entering one starts it afresh.
    EnemyBehaviors::IdleBehavior _idleBehavior;
    EnemyBehaviors::MoveBehaviour _moveBehaviour;
    EnemyBehaviors::AggressiveBehavior _aggressiveBehavior;
};

} // namespace Game

namespace Engine
{
template <class T> struct FieldCodec;

template <> struct FieldCodec<Game::ProgressFraction>
{
    static void Read(const Json& json, Game::ProgressFraction& out);
    static void Write(Json& json, Game::ProgressFraction value);
};
template <> struct FieldCodec<Game::EnemyWeaponPrefab>
{
    static void Read(const Json& json, Game::EnemyWeaponPrefab& out);
    static void Write(Json& json, const Game::EnemyWeaponPrefab& value);
};
} // namespace Engine
