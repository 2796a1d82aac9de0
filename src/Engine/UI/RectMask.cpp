/*
 * Registers the mask with the RectTransform on its own object while enabled, and withdraws it when
 * disabled.
 */
#include "Engine/UI/RectMask.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine
{

SPIRE_COMPONENT(RectMask)

void RectMask::OnEnable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Attach(this);
}

void RectMask::OnDisable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Detach(this);
}

} // namespace Engine
