#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/Pool/IPoolItem.h"

#include <vector>

namespace Engine
{
class ParticleSystem;
}

namespace Game::Pool
{

/// A pooled effect that goes back to the pool `_lifeTime` seconds of game time after it was spawned.
class PoolItemTime : public Engine::Component, public IPoolItem
{
    SPIRE_COMPONENT_BODY(PoolItemTime)

  public:
    PoolItemType GetPoolItemType() const override { return _poolItemType; }
    void SetPoolItemType(PoolItemType type) override { _poolItemType = type; }
    Engine::GameObject& GetPoolObject() override { return GetGameObject(); }
    void PrepareSpawn() override;
    void ReturnToPool() override;

    void Update() override;

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float seconds) { _lifeTime = seconds; }

  protected:
    float _lifeTime = 1.0f;
    float _lifeTimer = 0.0f;
    PoolItemType _poolItemType = PoolItemType::BulletHit;
};

/// A pooled particle effect: each of `_particleSystems` emits one particle on spawn, and they are
/// cleared when the item goes back after `_lifeTime` seconds of game time.
class PoolItemParticleSystem final : public PoolItemTime
{
    SPIRE_COMPONENT_BODY(PoolItemParticleSystem)

  public:
    void PrepareSpawn() override;
    void ReturnToPool() override;

  private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
};

} // namespace Game::Pool
