/*
 * Gives layout groups their shared measuring, fitting and placing steps. Place() pins a child's
 * anchors together, so a later LayoutSize() reads its sizeDelta and not its current rectangle.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Content/ComponentRegistry.h"

#include <algorithm>

namespace Engine
{

SPIRE_COMPONENT(LayoutGroup, padding, childAlignment, fitToContent)

void LayoutGroup::OnEnable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Attach(this);
}

void LayoutGroup::OnDisable()
{
    if (auto* rect = GetComponent<RectTransform>())
        rect->Detach(this);
}

Vector2 LayoutGroup::LayoutSize(RectTransform& element)
{
    // An axis with split anchors stretches with the parent, so its size comes from the rectangle
    // last laid out.
    Vector2 size{element.anchorMin.x == element.anchorMax.x ? element.sizeDelta.x : element._rect.width,
                 element.anchorMin.y == element.anchorMax.y ? element.sizeDelta.y : element._rect.height};
    LayoutGroup* group = element._layoutGroup;
    if (group && group->fitToContent)
    {
        Vector2 preferred = group->PreferredSize(element);
        if (group->FitsAxis(0))
            size.x = preferred.x;
        if (group->FitsAxis(1))
            size.y = preferred.y;
    }
    return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

void LayoutGroup::FitToContent(RectTransform& self, const Rect& parentRect)
{
    const Vector2 preferred = PreferredSize(self);
    // The anchors already supply this much: with a span of 400 and a preferred width of 300,
    // sizeDelta.x becomes -100.
    const Vector2 span = Vector2::Scale(parentRect.Size(), self.anchorMax - self.anchorMin);
    if (FitsAxis(0))
        self.sizeDelta.x = preferred.x - span.x;
    if (FitsAxis(1))
        self.sizeDelta.y = preferred.y - span.y;
}

void LayoutGroup::Place(RectTransform& child, float left, float top, Vector2 size)
{
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // Size 100x40 at left 10, top 20 with a centred pivot gives (60, -40).
    child.anchoredPosition = {left + size.x * child.pivot.x, -(top + size.y * (1.0f - child.pivot.y))};
}

} // namespace Engine
