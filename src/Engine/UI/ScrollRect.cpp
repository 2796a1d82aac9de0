/*
 * Moves a content rectangle within a viewport by dragging, gliding and springing back, by writing
 * the content's anchoredPosition. The drag handlers place the content directly while _dragging is
 * set, and Update meanwhile samples its speed into _velocity. Once the drag ends, Update uses that
 * velocity to glide, or pulls the content back to an edge. Both paths get their edge correction
 * from CalculateOffset, which relies on GetBounds to express view and content in the viewport's
 * space.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>

namespace Engine
{

SPIRE_COMPONENT(ScrollRect, content, viewport, horizontal, vertical, movementType, elasticity, inertia,
                decelerationRate)

namespace
{
// Dampens an overshoot so that it grows ever more slowly and stays below viewSize. Pulling 100
// past the edge of a 400 view gives (1 - 1 / 1.1375) * 400, about 48.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

float& Axis(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace

RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* v = viewport.Get())
        return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& out) const
{
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    // Before the content's first layout its screen corners mean nothing, so callers get no bounds
    // and apply no limits.
    if (!view || !c || !c->_hasLayout)
        return false;
    const Rect& vr = view->GetRect();
    out.viewMin = vr.Min();
    out.viewMax = vr.Max();
    Vector2 a, b;
    // Opposite corners, bottom-left and top-right, are enough to span the content; Min and Max
    // below restore their order if a flip swapped them.
    if (!view->ScreenPointToLocalPoint(c->ScreenCorners()[0], a) ||
        !view->ScreenPointToLocalPoint(c->ScreenCorners()[2], b))
        return false;
    // The content may have moved since it was laid out.
    const Vector2 shift = c->anchoredPosition - c->_layoutAnchoredPosition;
    out.contentMin = Vector2::Min(a, b) + shift;
    out.contentMax = Vector2::Max(a, b) + shift;
    return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset{};
    Bounds b;
    if (movementType == ScrollMovementType::Unrestricted || !GetBounds(b))
        return offset;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (axis == 0 ? !horizontal : !vertical)
            continue;
        // Bounds already include the content's current position, so `delta` must be relative to
        // that. With a view of 0..100 and content that would reach 20..320, the offset is -20.
        const float lo = Axis(b.contentMin, axis) + Axis(delta, axis);
        const float hi = Axis(b.contentMax, axis) + Axis(delta, axis);
        const float viewLo = Axis(b.viewMin, axis), viewHi = Axis(b.viewMax, axis);
        float& o = Axis(offset, axis);
        if (hi - lo <= viewHi - viewLo)
            o = axis == 0 ? viewLo - lo : viewHi - hi; // short content sits at the start (left / top)
        else if (lo > viewLo)
            o = viewLo - lo;
        else if (hi < viewHi)
            o = viewHi - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored)
{
    RectTransform* c = content.Get();
    if (!c)
        return;
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!horizontal)
        anchored.x = c->anchoredPosition.x;
    if (!vertical)
        anchored.y = c->anchoredPosition.y;
    c->anchoredPosition = anchored;
}

bool ScrollRect::ScreenToViewport(Vector2 screen, Vector2& local) const
{
    RectTransform* view = ViewRect();
    return view && view->ScreenPointToLocalPoint(screen, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data)
{
    // From where the finger went down, so the content stays under it despite the drag threshold.
    if (!content || !ScreenToViewport(data.pressPosition, _pointerStart))
        return;
    _contentStart = content->anchoredPosition;
    _velocity = {};
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    Vector2 local;
    if (!_dragging || !content || !ScreenToViewport(data.position, local))
        return;
    // The target is rebuilt from the drag's start each time; adding to the current position would
    // apply the rubber band again to an already damped overshoot.
    Vector2 target = _contentStart + (local - _pointerStart);
    const Vector2 offset = CalculateOffset(target - content->anchoredPosition);
    Bounds b;
    const bool hasBounds = GetBounds(b);
    for (int axis = 0; axis < 2; ++axis)
    {
        float o = Axis(offset, axis);
        if (o == 0.0f)
            continue;
        if (movementType == ScrollMovementType::Clamped)
            Axis(target, axis) += o;
        else if (movementType == ScrollMovementType::Elastic && hasBounds)
            Axis(target, axis) += o - RubberDelta(o, Axis(b.viewMax, axis) - Axis(b.viewMin, axis));
    }
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(const PointerEventData&)
{
    // _velocity is kept, as the next Update glides on with it.
    _dragging = false;
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = {};
    // Without this, the first drag sample after enabling again would count movement from before as
    // speed.
    _hasPrevious = false;
}

void ScrollRect::Update()
{
    RectTransform* c = content.Get();
    const float dt = Time::UnscaledDeltaTime();
    // A zero time step would also divide by zero where the drag speed is measured.
    if (!c || dt <= 0.0f)
        return;
    Vector2 position = c->anchoredPosition;
    if (!_dragging)
    {
        const Vector2 offset = CalculateOffset({});
        for (int axis = 0; axis < 2; ++axis)
        {
            if (axis == 0 ? !horizontal : !vertical)
            {
                Axis(_velocity, axis) = 0.0f;
                continue;
            }
            float& v = Axis(_velocity, axis);
            float& p = Axis(position, axis);
            const float o = Axis(offset, axis);
            if (movementType == ScrollMovementType::Elastic && o != 0.0f)
            {
                // While past an edge the spring replaces the glide, starting from the current
                // velocity so that the motion does not jump.
                p = Mathf::SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
            }
            else if (inertia)
            {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
                p += v * dt;
            }
            else
                v = 0.0f;
        }
        if (movementType == ScrollMovementType::Clamped)
        {
            // Measured again after the glide step, so that the step cannot carry the content past
            // the edge; the axis that hit it loses its speed.
            const Vector2 over = CalculateOffset(position - c->anchoredPosition);
            position += over;
            if (over.x != 0.0f)
                _velocity.x = 0.0f;
            if (over.y != 0.0f)
                _velocity.y = 0.0f;
        }
        if (!(position == c->anchoredPosition))
            SetContentPosition(position);
    }
    else if (inertia && _hasPrevious)
    {
        // Follow the finger's speed, smoothed over a few frames, so a flick keeps going.
        const Vector2 measured = (position - _previousPosition) / dt;
        // At a dt of 0.02 the velocity moves 20% of the way to the measured speed, so one uneven
        // frame has little effect.
        _velocity = Vector2::Lerp(_velocity, measured, dt * 10.0f);
    }
    // Stored when not dragging too, so a new drag is measured from the latest position.
    _previousPosition = c->anchoredPosition;
    _hasPrevious = true;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    Bounds b;
    if (!GetBounds(b))
        return {};
    Vector2 n{};
    for (int axis = 0; axis < 2; ++axis)
    {
        float range =
            (Axis(b.contentMax, axis) - Axis(b.contentMin, axis)) - (Axis(b.viewMax, axis) - Axis(b.viewMin, axis));
        // Content at -100..300 in a view of 0..200 has a range of 200 and gives 100 / 200 = 0.5;
        // content that fits has no range and gives 0.
        Axis(n, axis) = range > 0.0f ? (Axis(b.viewMin, axis) - Axis(b.contentMin, axis)) / range : 0.0f;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    Bounds b;
    RectTransform* c = content.Get();
    if (!c || !GetBounds(b))
        return;
    Vector2 anchored = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis)
    {
        float range =
            (Axis(b.contentMax, axis) - Axis(b.contentMin, axis)) - (Axis(b.viewMax, axis) - Axis(b.viewMin, axis));
        if (range <= 0.0f)
            continue;
        // The inverse of NormalizedPosition: with a range of 200 and a view starting at 0, 0.25
        // wants the content's low edge at -50, and the position shifts by the difference.
        float desiredMin = Axis(b.viewMin, axis) - Mathf::Clamp01(Axis(position, axis)) * range;
        Axis(anchored, axis) += desiredMin - Axis(b.contentMin, axis);
    }
    // Written directly rather than through SetContentPosition, so it also moves an axis that is
    // switched off for dragging.
    c->anchoredPosition = anchored;
    _velocity = {};
}

} // namespace Engine
