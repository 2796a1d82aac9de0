#pragma once

#include "Engine/Math/Vector2.h"

namespace Engine
{

/// What a pointer event carries. Positions are screen pixels from the bottom-left.
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position{};
    /// Since the previous event of this pointer.
    Vector2 delta{};
    Vector2 pressPosition{};
    bool dragging = false;
};

/// Implemented by components that react to the pointer (Button, ScrollRect). The EventSystem sends
/// press events to the nearest handler above the hit graphic that handles presses, and drag events
/// to the nearest one that handles drags.
class IPointerHandler
{
  public:
    virtual ~IPointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    /// The pressing pointer went up (or the press was taken over by a drag).
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Up over the same handler it went down on, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// The pressing pointer moved onto or off this handler.
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}

    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace Engine
