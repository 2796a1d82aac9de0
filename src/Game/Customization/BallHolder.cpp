/*
 * Starts the star particle system that the component refers to, and does nothing when that
 * reference is empty.
 */
#include "Game/Customization/BallHolder.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/ParticleSystem.h"

namespace Game::Configs::CustomizeScreenAdapters
{

SPIRE_COMPONENT(BallHolder, _stars)

void BallHolder::PlayStars()
{
    if (Engine::ParticleSystem* stars = _stars.Get())
        stars->Play();
}

} // namespace Game::Configs::CustomizeScreenAdapters
