/*
 * Attaches the group to the RectTransform on the same object for as long as it is enabled; an
 * object without one is left alone.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine
{

SPIRE_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts)

void CanvasGroup::OnEnable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Attach(this);
}

void CanvasGroup::OnDisable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Detach(this);
}

} // namespace Engine
