#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Pool/IPoolItem.h"
#include "Game/Pool/PoolItemType.h"

#include <array>

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class BombInfo;
}

namespace Game::Bullets
{

/// A pooled player bullet. It flies straight at constant velocity for at most a second and, each
/// frame, ray casts the segment it just travelled instead of relying on physics contacts: hard
/// geometry stops it, characters, explosives and soft interactive objects in front of that are
/// handled without stopping it, and nothing behind it is touched.
class BulletController final : public Engine::Component, public Pool::IPoolItem
{
    SPIRE_COMPONENT_BODY(BulletController)

  public:
    /// Hits the pass-through cast handles per frame; more in one frame's travel are not reported.
    static constexpr int kMaxPassThroughHits = 5;
    static constexpr float kLifeTime = 1.0f;

    /// Arms the bullet with the current bomb (the explosive bullet booster).
    void MakeExplodable();
    /// Faces along `velocity` (world units per second) and keeps it with the impulse for hits.
    void Init(Engine::Vector3 velocity, float impulse);

    bool IsExplodable() const { return _isExplodable; }
    const Configs::BombInfo* BombInfo() const { return _bombInfo; }
    bool Dead() const { return _isDead; }
    /// True until the bullet kills a living character or sets off an explosive.
    bool Miss() const { return _miss; }
    void SetMiss(bool miss) { _miss = miss; }
    Engine::Vector3 Velocity() const { return _velocity; }
    float Impulse() const { return _impulse; }
    float LifeTime() const { return _lifeTime; }

    Pool::PoolItemType GetPoolItemType() const override { return _poolItemType; }
    void SetPoolItemType(Pool::PoolItemType type) override { _poolItemType = type; }
    Engine::GameObject& GetPoolObject() override { return GetGameObject(); }
    void PrepareSpawn() override;
    void ReturnToPool() override;

    /// While the camera moves between chunks, characters cannot be shot; walls still stop bullets.
    static bool CharacterHitsPaused() { return characterHitsPaused; }
    static void SetCharacterHitsPaused(bool paused) { characterHitsPaused = paused; }

    void Awake() override;
    void Update() override;

  private:
    void HitObject(const Engine::RaycastHit& hit, Engine::Vector3 direction, bool withDeath);
    void HitCharacter(const Engine::RaycastHit& hit, Engine::Vector3 direction);
    void Die();

    Pool::PoolItemType _hitEffect = Pool::PoolItemType::BulletHit;
    Engine::Ref<Engine::GameObject> _body;
    Engine::Ref<Engine::ParticleSystem> _trail;
    float _afterDeatTime = 0.3f;

    bool _isExplodable = false;
    const Configs::BombInfo* _bombInfo = nullptr;
    Engine::Vector3 _velocity{};
    float _impulse = 0.0f;
    Engine::Transform* _transform = nullptr;
    std::array<Engine::RaycastHit, kMaxPassThroughHits> _tempHits{};
    float _lifeTime = kLifeTime;
    bool _isDead = false;
    bool _miss = true;
    Pool::PoolItemType _poolItemType = Pool::PoolItemType::PlayerPistolBullet;

    static inline bool characterHitsPaused = false;
};

} // namespace Game::Bullets
