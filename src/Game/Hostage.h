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

/// An unarmed person in a chunk with a help sign over the head; killing one loses the level.
class Hostage : public Ragdoll::KillableRagdoll
{
    SPIRE_COMPONENT_BODY(Hostage)

  public:
    Engine::GameObject* HelpBanner() const { return _helpBanner.Get(); }

    void Awake() override;
    void Activate() override;
    /// Also takes the sign down and tells the bus (HostageDownEvent).
    void Kill(bool isExplosion) override;

  private:
    void SetFaceShown(bool shown);

    Engine::Ref<Engine::GameObject> _helpBanner;
    Engine::Ref<Engine::Renderer> _eyesRenderer;
    Engine::Ref<Engine::Renderer> _hairRenderer;
};

} // namespace Game
