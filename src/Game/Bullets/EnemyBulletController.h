#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Enemy.h"
#include "Game/Pool/IPoolItem.h"
#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game::Bullets
{

/// An enemy's bullet: aimed ahead of the moving camera rig at the player's head, flies straight for
/// at most a second. Each frame it casts the segment it just travelled: an active shield reflects
/// it, the player's collider kills the player, hard geometry stops it.
class EnemyBulletController final : public Engine::Component, public Pool::IPoolItem
{
    SPIRE_COMPONENT_BODY(EnemyBulletController)

  public:
    static constexpr float kLifeTime = 1.0f;
    /// How far ahead of a fresh bullet a shield is looked for.
    static constexpr float kShieldTestDistance = 40.0f;

    /// Raised by every enemy bullet that reaches the player, dead or alive, with that bullet.
    static inline Engine::Event<EnemyBulletController&> EnemyBulletCollidePlayer;

    /// Called right after the bullet is spawned at the gun's muzzle: aims at `target` led by the
    /// rig's sideways speed, offers the shot to the shield and to the kill camera.
    void Init(float speed, Engine::Transform* target, Enemy* enemy);

    /// The enemy that fired, or null once it is gone.
    Enemy* GetEnemy() const { return _shootEnemy.Get(); }
    Engine::Vector3 Velocity() const { return _velocity; }
    float LifeTime() const { return _lifeTime; }
    /// Whether Init's shot raised a shield, so the kill camera was offered its shield variant.
    bool BlockedByShield() const { return _blockedByShield; }

    Pool::PoolItemType GetPoolItemType() const override { return _poolItemType; }
    void SetPoolItemType(Pool::PoolItemType type) override { _poolItemType = type; }
    Engine::GameObject& GetPoolObject() override { return GetGameObject(); }
    void PrepareSpawn() override;
    void ReturnToPool() override;

    void Awake() override;
    void Update() override;

  private:
    void KillPlayer(const Engine::RaycastHit& hit, Engine::Vector3 direction);

    /// Cleared when the bullet goes back, so a reused bullet starts without old trail particles.
    Engine::Ref<Engine::ParticleSystem> _trail;

    Engine::Transform* _transform = nullptr;
    Engine::Vector3 _velocity{};
    Engine::Ref<Enemy> _shootEnemy;
    float _lifeTime = kLifeTime;
    bool _blockedByShield = false;
    Pool::PoolItemType _poolItemType = Pool::PoolItemType::EnemyPistolBullet;
};

} // namespace Game::Bullets
