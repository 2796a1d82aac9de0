#pragma once

#include "Engine/Input/Touch.h"
#include "Engine/Math/Vector2.h"

#include <span>

namespace Engine
{

class Canvas;
class Graphic;
class RectTransform;

struct UiRaycastHit
{
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
};

/// Routes pointers to the UI: hit tests the canvases (topmost raycast target first), presses and
/// clicks buttons, hands drags to scroll views, and answers whether a pointer is over the UI so the
/// game does not also act on a tap meant for a button. Fed one pointer event at a time, by the
/// input layer or by tests.
///
/// A pointer id is a Touch's fingerId: the mouse, fingers, scripted and injected taps all share
/// that one id space (Input.h says which id each gets). No source has a fixed id, so ask about
/// the touch at hand: `EventSystem::IsPointerOverUi(touch.fingerId)`.
class EventSystem
{
  public:
    /// One pointer event: a touch's fingerId, its screen position in pixels and its phase.
    static void ProcessPointer(int pointerId, Vector2 screenPosition, TouchPhase phase);
    /// True when the pointer's last event (still true for the event that lifted it, until the next
    /// press) was over a raycast target.
    static bool IsPointerOverUi(int pointerId);
    /// True when a raycast target lies under this screen point now.
    static bool IsPointerOverUi(Vector2 screenPosition);

    /// The topmost raycast target under the point, or null. Lays the canvases out first.
    static Graphic* Raycast(Vector2 screenPosition);
    /// Every raycast target under the point, topmost first; returns how many were written.
    static int RaycastAll(Vector2 screenPosition, std::span<UiRaycastHit> out);

    /// How far (pixels) a press must move before it becomes a drag.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);
    /// While disabled, pointers are ignored (and not over UI).
    static bool Enabled();
    static void SetEnabled(bool enabled);

    /// Forgets every pointer (a new run, tests).
    static void Reset();
};

} // namespace Engine
