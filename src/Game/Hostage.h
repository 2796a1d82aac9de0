#pragma once

#include "Engine/Core/Object.h"
#include "Game/Ragdoll/KillableRagdoll.h"

namespace Engine
{
class GameObject;
class Renderer;
} // namespace Engine

namespace Game
{

/// An unarmed person in a chunk; killing one loses the level.
class Hostage : public Ragdoll::KillableRagdoll
{
    SPIRE_COMPONENT_BODY(Hostage)

  public:
    Engine::GameObject* HelpBanner() const { return _helpBanner.Get(); }

  private:
    Engine::Ref<Engine::GameObject> _helpBanner;
    Engine::Ref<Engine::Renderer> _eyesRenderer;
    Engine::Ref<Engine::Renderer> _hairRenderer;
};

} // namespace Game
