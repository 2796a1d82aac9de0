/*
 * Switches between a lit and a dark object so that one shows while the other hides; either may be
 * missing, and the flag is kept regardless.
 */
#include "UI/Elements/ScrollPaginationPoint.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"

namespace UI::Elements
{

SPIRE_COMPONENT(ScrollPaginationPoint, _onState, _offState)

void ScrollPaginationPoint::SetState(bool on)
{
    _on = on;
    if (Engine::GameObject* lit = _onState.Get())
        lit->SetActive(on);
    if (Engine::GameObject* dark = _offState.Get())
        dark->SetActive(!on);
}

} // namespace UI::Elements
