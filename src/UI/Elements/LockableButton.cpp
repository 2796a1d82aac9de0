/*
 * Switches a menu button between its locked and open looks, and sets whether it can be pressed to
 * match.
 */
#include "UI/Elements/LockableButton.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"

namespace UI::Elements
{

SPIRE_COMPONENT(LockableButton, _lock, _text, _icon)

void LockableButton::Awake()
{
    _button = GetComponent<Engine::Button>();
}

// Looks the button up on first use and keeps it, so SetLocked also works before Awake has run; the
// cached reference is mutable for this reason.
Engine::Button* LockableButton::Button() const
{
    if (!_button)
        _button = GetComponent<Engine::Button>();
    return _button.Get();
}

void LockableButton::SetLocked(bool locked)
{
    _locked = locked;
    if (Engine::Button* button = Button())
        button->interactable = !locked;
    if (Engine::GameObject* lock = _lock.Get())
        lock->SetActive(locked);
    if (Engine::GameObject* icon = _icon.Get())
        icon->SetActive(!locked);
    if (Engine::GameObject* text = _text.Get())
        text->SetActive(!locked);
}

} // namespace UI::Elements
