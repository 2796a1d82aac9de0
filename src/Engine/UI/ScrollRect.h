#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/PointerHandler.h"
#include "Engine/UI/UiEnums.h"

namespace Engine
{

class RectTransform;

/// A scroll view: dragging moves `content` (a child of `viewport`) inside the viewport, with
/// inertia and an elastic or hard stop at the edges. Runs on real time, so slow motion does not
/// slow the UI. Put a RectMask on the viewport to clip the content.
class ScrollRect final : public Component, public IPointerHandler
{
    SPIRE_COMPONENT_BODY(ScrollRect)

  public:
    Ref<RectTransform> content;
    /// This object's rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    /// Seconds an elastic overshoot takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    /// Canvas units per second.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    /// 0 shows the start (left / bottom), 1 the end (right / top), per axis.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    bool IsDragging() const { return _dragging; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void OnDisable() override;
    void Update() override;

  private:
    struct Bounds
    {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    bool GetBounds(Bounds& out) const;
    /// How far content must move to sit within the viewport, after a move by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    bool ScreenToViewport(Vector2 screen, Vector2& local) const;
    RectTransform* ViewRect() const;

    bool _dragging = false;
    Vector2 _pointerStart{};
    Vector2 _contentStart{};
    Vector2 _velocity{};
    Vector2 _previousPosition{};
    bool _hasPrevious = false;
};

} // namespace Engine
