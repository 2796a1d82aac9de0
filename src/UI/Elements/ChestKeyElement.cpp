/*
 * Shows a chest key slot as filled or empty by switching two objects in opposition, and reads the
 * state back from the filled one instead of keeping a flag.
 */
#include "UI/Elements/ChestKeyElement.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"

namespace UI::Elements
{

SPIRE_COMPONENT(ChestKeyElement, _active, _inactive)

void ChestKeyElement::Enable(bool isEnable)
{
    if (Engine::GameObject* active = _active.Get())
        active->SetActive(isEnable);
    if (Engine::GameObject* inactive = _inactive.Get())
        inactive->SetActive(!isEnable);
}

// Without a filled image the slot reads as not enabled, even after Enable(true).
bool ChestKeyElement::IsEnabled() const
{
    const Engine::GameObject* active = _active.Get();
    return active && active->ActiveSelf();
}

Engine::Transform* ChestKeyElement::ChildTransform() const
{
    Engine::GameObject* active = _active.Get();
    return active ? &active->GetTransform() : nullptr;
}

} // namespace UI::Elements
