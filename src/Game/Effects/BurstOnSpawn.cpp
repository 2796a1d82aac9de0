/*
 * Ties a list of particle systems to the active state of their object; null references are
 * skipped.
 */
#include "Game/Effects/BurstOnSpawn.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/ParticleSystem.h"

namespace Game::Effects
{

SPIRE_COMPONENT(BurstOnSpawn, _particleSystems)

void BurstOnSpawn::OnEnable()
{
    for (const auto& system : _particleSystems)
        if (Engine::ParticleSystem* particles = system.Get())
        {
            // Stopping first makes a system that is still playing start over.
            particles->Stop(true);
            particles->Play();
        }
}

void BurstOnSpawn::OnDisable()
{
    for (const auto& system : _particleSystems)
        if (Engine::ParticleSystem* particles = system.Get())
            particles->Stop(true);
}

} // namespace Game::Effects
