/*
 * Hooks a drawable to its object's RectTransform while enabled and works out its final colour. The
 * two tints are stored apart, so a button and an animator cannot overwrite each other.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine
{

SPIRE_COMPONENT(Graphic, color, raycastTarget, raycastPadding)

Color Graphic::DrawColor(Color base, const RectTransform& rect) const
{
    Color c = base * _stateTint * _animatedTint;
    c.a *= rect.GroupAlpha();
    return c;
}

void Graphic::OnEnable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Attach(this);
}

void Graphic::OnDisable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Detach(this);
}

} // namespace Engine
