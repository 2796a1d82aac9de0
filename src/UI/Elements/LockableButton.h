#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Button;
class GameObject;
} // namespace Engine

namespace UI::Elements
{

/// A bottom-row menu button that opens with the player's level: while locked it shows its lock
/// instead of its icon and label and cannot be pressed.
class LockableButton final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(LockableButton)

  public:
    void SetLocked(bool locked);
    bool IsLocked() const { return _locked; }
    /// The button on the same object.
    Engine::Button* Button() const;

    void Awake() override;
    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<Engine::GameObject> _lock;
    Engine::Ref<Engine::GameObject> _text;
    Engine::Ref<Engine::GameObject> _icon;
    mutable Engine::Ref<Engine::Button> _button;
    bool _locked = false;
};

} // namespace UI::Elements
