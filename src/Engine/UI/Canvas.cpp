/*
 * Lays out a UI tree in one top-down pass. Layout sizes the root to the screen, LayoutNode places
 * each rectangle against its parent's, FinishNode caches its matrix, corners and inherited group
 * and clip state, and LayoutChildren descends. A parent has to be finished before its children,
 * which read its rectangle and build on its Transform. A canvas found below another one does not
 * register or start a pass; the outer canvas lays it out as an ordinary node.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

SPIRE_COMPONENT(Canvas, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor,
                sortingOrder, worldCamera)

namespace
{
Rect IntersectRects(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int g_registrations = 0;
} // namespace

// Unusable settings or sizes fall back to 1, because the results are divided by this factor.
float Canvas::ComputeScaleFactor(Vector2 screen) const
{
    if (uiScaleMode == UiScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode)
    {
        // For a 1440x1920 screen and a 1080x1920 reference the ratios are 1.33 and 1. Expand takes
        // 1, so the canvas is 1440x1920 units and the reference area fits; Shrink takes 1.33 and
        // leaves 1080x1440.
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // In log space, so that halfway between a 2x wider and a 2x taller screen is 1x.
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // With ratios 2 and 0.5 and t = 0.25 the exponent is 0.75 - 0.25 = 0.5, a factor of
            // about 1.41.
            return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
        }
    }
}

Vector2 Canvas::Size() const
{
    if (const auto* rect = GetComponent<RectTransform>())
        return rect->Size();
    return UiSystem::ScreenSize() / _scale;
}

void Canvas::OnEnable()
{
    GameObject* parent = GetGameObject().ParentObject();
    // The search starts at the parent, since one from this object would find this very canvas.
    _root = !(parent && parent->GetComponentInParent<Canvas>());
    _registration = ++g_registrations;
    if (_root)
        UiSystem::Register(this);
}

void Canvas::OnDisable()
{
    UiSystem::Unregister(this);
    _drawables.clear();
}

void Canvas::LateUpdate()
{
    if (_root)
        Layout();
}

void Canvas::Layout()
{
    // Cleared before the early return, so a canvas that cannot be laid out offers nothing to draw.
    _drawables.clear();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !_root)
        return;
    const Vector2 screen = UiSystem::ScreenSize();
    _scale = ComputeScaleFactor(screen);

    Transform& t = GetTransform();
    const Vector3 position{screen.x * 0.5f, screen.y * 0.5f, t.LocalPosition().z};
    if (!(t.LocalPosition() == position))
        t.SetLocalPosition(position);
    const Vector3 scale{_scale, _scale, 1.0f};
    if (!(t.LocalScale() == scale))
        t.SetLocalScale(scale);

    // A 2160x3840 screen at scale 2 gives 1080x1920 units, running from -540 to 540 across.
    const Vector2 size = screen / _scale;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    rect->sizeDelta = size;
    rect->_rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    rect->_hasLayout = false; // the canvas places itself; nothing to carry over
    FinishNode(*rect, Context{});
}

void Canvas::LayoutNode(RectTransform& rect, const Rect& parentRect, const Context& parent)
{
    // Comes before the size is worked out, so that what it changes on `rect` counts in this pass.
    if (LayoutGroup* group = rect._layoutGroup; group && group->fitToContent)
        group->FitToContent(rect, parentRect);

    Transform& t = rect.GetTransform();
    const Vector3 current = t.LocalPosition();
    if (rect._hasLayout)
    {
        // Someone moved the Transform since the last layout: that is a move of the anchored position.
        const float dx = current.x - rect._lastWritten.x, dy = current.y - rect._lastWritten.y;
        if (dx != 0.0f || dy != 0.0f)
            rect.anchoredPosition += Vector2{dx, dy};
    }

    const Vector2 pMin = parentRect.Min(), pSize = parentRect.Size();
    // Parent x from -100 to 100 with anchors 0.25 and 0.75 gives -50 and 50. A sizeDelta of 20
    // makes the width 120, and a pivot of 0.5 puts the pivot point at 0, plus the anchored
    // position.
    const Vector2 aMin = pMin + Vector2::Scale(pSize, rect.anchorMin);
    const Vector2 aMax = pMin + Vector2::Scale(pSize, rect.anchorMax);
    Vector2 size = (aMax - aMin) + rect.sizeDelta;
    size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    const Vector2 pivotPoint = aMin + Vector2::Scale(aMax - aMin, rect.pivot) + rect.anchoredPosition;
    rect._rect = Rect(-size.x * rect.pivot.x, -size.y * rect.pivot.y, size.x, size.y);

    // The animated offset goes into the Transform alone. `_lastWritten` includes it, so the next
    // pass does not mistake it for an outside move and add it to the anchored position.
    const Vector3 desired{pivotPoint.x + rect._animatedOffset.x, pivotPoint.y + rect._animatedOffset.y, current.z};
    if (!(desired == current))
        t.SetLocalPosition(desired);
    rect._lastWritten = t.LocalPosition();
    rect._layoutAnchoredPosition = rect.anchoredPosition;
    rect._hasLayout = true;
    FinishNode(rect, parent);
}

// Needs the node's final Transform and `_rect`, so it runs last for the node itself and first for
// its subtree.
void Canvas::FinishNode(RectTransform& rect, const Context& parent)
{
    const Matrix4x4& m = rect.GetTransform().LocalToWorldMatrix();
    rect._a = m(0, 0);
    rect._b = m(0, 1);
    rect._tx = m(0, 3);
    rect._c = m(1, 0);
    rect._d = m(1, 1);
    rect._ty = m(1, 3);
    const Rect& r = rect._rect;
    rect._corners = {rect.LocalPointToScreen({r.XMin(), r.YMin()}), rect.LocalPointToScreen({r.XMin(), r.YMax()}),
                     rect.LocalPointToScreen({r.XMax(), r.YMax()}), rect.LocalPointToScreen({r.XMax(), r.YMin()})};
    if (rect._canvas.Get() != this)
        rect._canvas = Ref<Canvas>(this);

    // A copy, so a group affects this node and those below it but not its siblings. Alphas
    // multiply: 0.5 inside 0.5 gives 0.25.
    Context context = parent;
    if (const CanvasGroup* group = rect._group)
    {
        context.alpha *= group->EffectiveAlpha();
        context.interactable = context.interactable && group->interactable;
        context.blocksRaycasts = context.blocksRaycasts && group->blocksRaycasts;
    }
    rect._groupAlpha = context.alpha;
    rect._groupInteractable = context.interactable;
    rect._blocksRaycasts = context.blocksRaycasts;
    // Taken from the parent, so a mask clips what is below it and not its own graphic.
    rect._clipped = parent.clipped;
    rect._clipRect = parent.clip;
    // Added before the children, which therefore draw on top.
    if (rect._graphic)
        _drawables.push_back(&rect);
    if (rect._mask)
    {
        const Rect own = rect.ScreenRect();
        context.clip = parent.clipped ? IntersectRects(parent.clip, own) : own;
        context.clipped = true;
    }
    LayoutChildren(rect, context);
}

void Canvas::LayoutChildren(RectTransform& rect, const Context& context)
{
    // Runs before the children are placed, so that what it sets on them takes effect in this pass.
    if (rect._layoutGroup)
        rect._layoutGroup->Arrange(rect);
    rect.ForEachChildRect([&](RectTransform& child) { LayoutNode(child, rect._rect, context); });
}

} // namespace Engine
