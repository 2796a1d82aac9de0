#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <vector>

namespace Engine
{
class ParticleSystem;
}

namespace Game::Effects
{

/// Restarts `_particleSystems` each time its object becomes active, so the bursts of a pooled
/// effect go off on every spawn, not only the first (the pool item alone emits one particle per
/// system). They stop and clear when the object is put away.
class BurstOnSpawn final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BurstOnSpawn)

  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
};

} // namespace Game::Effects
