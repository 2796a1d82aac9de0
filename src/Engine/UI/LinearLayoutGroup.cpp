/*
 * Measures and places a row or column of children with one shared algorithm, in which _vertical
 * decides which component of a size is the stacking axis. PreferredSize adds the children up to
 * say how much room the content needs, while Arrange works the other way, dividing or aligning
 * inside the rectangle the group already has. Arrange therefore needs that rectangle to be laid
 * out first.
 */
#include "Engine/UI/LinearLayoutGroup.h"

#include "Engine/Content/ComponentRegistry.h"

#include <algorithm>

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(HorizontalOrVerticalLayoutGroup, LayoutGroup, spacing, childControlWidth, childControlHeight)
SPIRE_COMPONENT_EXTENDS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
SPIRE_COMPONENT_EXTENDS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

namespace
{
float& Main(Vector2& v, bool vertical)
{
    return vertical ? v.y : v.x;
}
float& CrossAxis(Vector2& v, bool vertical)
{
    return vertical ? v.x : v.y;
}
} // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self)
{
    float main = 0.0f, cross = 0.0f;
    int n = 0;
    ForEachChild(self, [&](RectTransform& child) {
        Vector2 size = LayoutSize(child);
        main += Main(size, _vertical);
        cross = std::max(cross, CrossAxis(size, _vertical));
        ++n;
    });
    // Gaps lie only between children: three children have two, and the max stops an empty group
    // from subtracting one.
    main += spacing * static_cast<float>(std::max(n - 1, 0));
    Vector2 result = _vertical ? Vector2{cross, main} : Vector2{main, cross};
    result.x += padding.left + padding.right;
    result.y += padding.top + padding.bottom;
    return result;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self)
{
    const int n = CountChildren(self);
    // An empty group would otherwise divide by zero in the equal share below.
    if (n == 0)
        return;
    const Rect& r = RectOf(self);
    Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const bool controlMain = _vertical ? childControlHeight : childControlWidth;
    const bool controlCross = _vertical ? childControlWidth : childControlHeight;
    const float gaps = spacing * static_cast<float>(n - 1);
    // Three children in 300 units with spacing 15 get (300 - 30) / 3 = 90 each; when the gaps
    // alone exceed the room, the share stops at 0 instead of going negative.
    const float shared = std::max((Main(inner, _vertical) - gaps) / static_cast<float>(n), 0.0f);

    float total = gaps;
    if (controlMain)
        total += shared * static_cast<float>(n);
    else
        ForEachChild(self, [&](RectTransform& child) {
            Vector2 size = LayoutSize(child);
            total += Main(size, _vertical);
        });

    // Along the stack the block of children is aligned as a whole; across it each child is.
    const float alongFraction = _vertical ? 1.0f - AnchorY(childAlignment) : AnchorX(childAlignment);
    const float acrossFraction = _vertical ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    // Children totalling 180 in 300 units leave 120, so a fraction of 0.5 starts the stack at 60.
    // Content larger than the room makes this negative, and the stack then sticks out before the
    // padding.
    float cursor = (Main(inner, _vertical) - total) * alongFraction;
    ForEachChild(self, [&](RectTransform& child) {
        Vector2 size = LayoutSize(child);
        if (controlMain)
            Main(size, _vertical) = shared;
        if (controlCross)
            CrossAxis(size, _vertical) = std::max(CrossAxis(inner, _vertical), 0.0f);
        const float across = (CrossAxis(inner, _vertical) - CrossAxis(size, _vertical)) * acrossFraction;
        if (_vertical)
            Place(child, padding.left + across, padding.top + cursor, size);
        else
            Place(child, padding.left + cursor, padding.top + across, size);
        cursor += Main(size, _vertical) + spacing;
    });
}

} // namespace Engine
