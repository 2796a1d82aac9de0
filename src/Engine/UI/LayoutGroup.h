#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiEnums.h"

namespace Engine
{

/// Arranges the active children of its object: it sets their anchors (to its top-left corner),
/// anchored positions and sizes each layout, so children of a group are placed by the group, not
/// by their own values. With fitToContent the group's own size follows its content along the
/// axis it stacks (a scroll view's content).
class LayoutGroup : public Component
{
    SPIRE_COMPONENT_BODY(LayoutGroup)

  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitToContent = false;

    /// Places the children inside `self`'s laid-out rectangle.
    virtual void Arrange(RectTransform& self) = 0;
    /// The size the content needs, padding included.
    virtual Vector2 PreferredSize(RectTransform& self) = 0;
    /// Whether fitToContent sizes this axis (0 x, 1 y).
    virtual bool FitsAxis(int axis) const = 0;
    /// Sets `self`'s size delta so it fits its content (before `self` is laid out).
    void FitToContent(RectTransform& self, const Rect& parentRect);

    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The size an element takes in a layout: its own size, or its content's when it is itself a
    /// fitting group.
    static Vector2 LayoutSize(RectTransform& element);
    /// Puts `child`'s top-left corner `left`/`top` units in from `self`'s top-left corner.
    static void Place(RectTransform& child, float left, float top, Vector2 size);
    static const Rect& RectOf(const RectTransform& rect) { return rect._rect; }

    /// Calls f(RectTransform&) for each child the group arranges, in order.
    template <class F> static void ForEachChild(RectTransform& self, F&& f) { self.ForEachChildRect(f); }
    static int CountChildren(RectTransform& self)
    {
        int n = 0;
        ForEachChild(self, [&](RectTransform&) { ++n; });
        return n;
    }
};

} // namespace Engine
