/*
 * Counts down a pooled object's life and hands it back when the time is up. The particle version
 * emits after the base has activated the object and clears its particles before the base returns
 * it.
 */
#include "Game/Pool/PoolItemTime.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Pool/PoolManager.h"

namespace Game::Pool
{

SPIRE_COMPONENT(PoolItemTime, _lifeTime)
SPIRE_COMPONENT_EXTENDS(PoolItemParticleSystem, PoolItemTime, _particleSystems)

void PoolItemTime::PrepareSpawn()
{
    // Refilled on every spawn, because a reused object comes back with its timer spent.
    _lifeTimer = _lifeTime;
    GetGameObject().SetActive(true);
}

void PoolItemTime::ReturnToPool()
{
    GetGameObject().SetActive(false);
    PoolManager::ReturnToPool(*this);
}

void PoolItemTime::Update()
{
    // The return is a virtual call, so a particle item clears its systems first.
    _lifeTimer -= Engine::Time::DeltaTime();
    if (_lifeTimer <= 0.0f)
        ReturnToPool();
}

void PoolItemParticleSystem::PrepareSpawn()
{
    PoolItemTime::PrepareSpawn();
    for (const auto& system : _particleSystems)
        if (Engine::ParticleSystem* particles = system.Get())
            particles->Emit(1);
}

void PoolItemParticleSystem::ReturnToPool()
{
    for (const auto& system : _particleSystems)
        if (Engine::ParticleSystem* particles = system.Get())
            particles->Clear();
    PoolItemTime::ReturnToPool();
}

} // namespace Game::Pool
