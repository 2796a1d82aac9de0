#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace UI::Elements
{

/// One chest key slot: the key image when filled, the empty slot image when not.
class ChestKeyElement final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ChestKeyElement)

  public:
    void Enable(bool isEnable);
    bool IsEnabled() const;
    /// The filled key's transform (where a collected key flies to).
    Engine::Transform* ChildTransform() const;

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::GameObject> _active;
    Engine::Ref<Engine::GameObject> _inactive;
};

} // namespace UI::Elements
