#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class ParticleSystem;
}

namespace Game::Configs::CustomizeScreenAdapters
{

/// The stand a customization preview sits on: a burst of stars greets a newly shown item.
class BallHolder final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BallHolder)

  public:
    void PlayStars();

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::ParticleSystem> _stars;
};

} // namespace Game::Configs::CustomizeScreenAdapters
