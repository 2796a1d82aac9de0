/*
 * Turns raw pointer samples into press, click, enter, exit and drag calls. ProcessPointer picks
 * the pointer's slot, raycasts the freshly laid out canvases, climbs from the topmost graphic to a
 * component that takes the press or drag, and advances the slot's state by phase. All state sits
 * in one process-wide EventState. A press must open with Began; the later phases call no handler
 * for a pointer that is not pressed.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

#include <array>
#include <cstdint>

namespace Engine
{
namespace
{
constexpr int kMaxPointers = 16;

// Press and drag are separate handlers because a button inside a scroll view takes the press while
// the view takes the drag. `inside` is what the press handler was last told; `overUi` is the
// result of the latest sample, pressed or not.
struct PointerState
{
    bool used = false;
    int id = 0;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool inside = false;
    bool overUi = false;
    Vector2 position{};
    Vector2 pressPosition{};
    Ref<IPointerHandler> press;
    Ref<IPointerHandler> drag;
    uint64_t lastUse = 0;
};

struct EventState
{
    std::array<PointerState, kMaxPointers> pointers{};
    float dragThreshold = 10.0f;
    bool enabled = true;
    uint64_t clock = 0;
};

EventState& Events()
{
    // Created on first use and never freed, so it stays valid during static destruction.
    static EventState* state = new EventState();
    return *state;
}

PointerState* FindPointer(int id)
{
    for (PointerState& p : Events().pointers)
        if (p.used && p.id == id)
            return &p;
    return nullptr;
}

PointerState& Slot(int id)
{
    EventState& s = Events();
    if (PointerState* p = FindPointer(id))
        return *p;
    // A free slot, else the pointer unused the longest that is not pressed.
    PointerState* pick = nullptr;
    for (PointerState& p : s.pointers)
    {
        if (!p.used)
        {
            pick = &p;
            break;
        }
        // Pressed pointers are passed over, since recycling one would lose its press. Only when
        // all sixteen slots are pressed is the first one taken over.
        if (!p.pressed && (!pick || p.lastUse < pick->lastUse))
            pick = &p;
    }
    if (!pick)
        pick = &s.pointers[0];
    *pick = PointerState{};
    pick->used = true;
    pick->id = id;
    return *pick;
}

/// The nearest component at or above the hit graphic (up to its root canvas) that takes presses
/// (or drags).
IPointerHandler* FindHandler(const UiRaycastHit& hit, bool drag)
{
    if (!hit.graphic || !hit.canvas)
        return nullptr;
    const GameObject* stop = &hit.canvas->GetGameObject();
    for (const GameObject* go = &hit.graphic->GetGameObject(); go; go = go->ParentObject())
    {
        for (const auto& c : go->Components())
        {
            if (!c->IsActiveAndEnabled())
                continue;
            // The interface is not a base of Component, so finding it takes a dynamic_cast.
            if (auto* handler = dynamic_cast<IPointerHandler*>(c.get()))
                if (drag ? handler->HandlesDrag() : handler->HandlesPress())
                    return handler;
        }
        // Tested after the search, so components on the canvas object itself can handle the event
        // too.
        if (go == stop)
            break;
    }
    return nullptr;
}
} // namespace

// Writes hits front to back, by walking canvases and drawables from last to first, and stops once
// `out` is full. A span of one therefore yields just the topmost graphic.
int EventSystem::RaycastAll(Vector2 p, std::span<UiRaycastHit> out)
{
    UiSystem::LayoutAll();
    int count = 0;
    const auto& canvases = UiSystem::Canvases();
    // The test reads the index before the decrement, so three canvases are visited as 2, 1, 0 and
    // the unsigned index does not wrap inside the loop.
    for (size_t ci = canvases.size(); ci-- > 0 && count < static_cast<int>(out.size());)
    {
        Canvas* canvas = canvases[ci];
        const auto& drawables = canvas->Drawables();
        for (size_t i = drawables.size(); i-- > 0 && count < static_cast<int>(out.size());)
        {
            RectTransform* rect = drawables[i];
            Graphic* graphic = rect->AttachedGraphic();
            if (!graphic || !graphic->raycastTarget || !rect->BlocksRaycasts())
                continue;
            if (rect->IsClipped() && !rect->ClipRect().Contains(p))
                continue;
            if (!rect->ContainsScreenPoint(p, graphic->raycastPadding))
                continue;
            out[static_cast<size_t>(count++)] = {graphic, rect, canvas};
        }
    }
    return count;
}

Graphic* EventSystem::Raycast(Vector2 screenPosition)
{
    std::array<UiRaycastHit, 1> hit{};
    return RaycastAll(screenPosition, hit) > 0 ? hit[0].graphic : nullptr;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPosition)
{
    return Events().enabled && Raycast(screenPosition) != nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId)
{
    // Answers from the pointer's last processed sample without a new raycast; an id with no slot
    // is not over the UI.
    const PointerState* p = FindPointer(pointerId);
    return Events().enabled && p && p->overUi;
}

void EventSystem::ProcessPointer(int pointerId, Vector2 position, TouchPhase phase)
{
    EventState& s = Events();
    if (!s.enabled)
        return;
    PointerState& p = Slot(pointerId);
    p.lastUse = ++s.clock;

    // Only the topmost graphic counts: one with no handler at or above it still blocks a button
    // behind it.
    std::array<UiRaycastHit, 1> hits{};
    const bool hit = RaycastAll(position, hits) > 0;
    p.overUi = hit;
    IPointerHandler* under = hit ? FindHandler(hits[0], false) : nullptr;

    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    // Has to be read before the stored position is replaced. An unpressed pointer reports no
    // movement.
    data.delta = p.pressed ? position - p.position : Vector2{};
    p.position = position;

    // Order matters: up, then click, then end of drag, and only then is the slot cleared. The
    // press handler is fetched again before the click because OnPointerUp may have destroyed it.
    auto release = [&](bool click) {
        data.pressPosition = p.pressPosition;
        data.dragging = p.dragging;
        if (IPointerHandler* press = p.press.Get())
        {
            press->OnPointerUp(data);
            if (click && p.eligibleForClick && under == press)
                if (IPointerHandler* still = p.press.Get())
                    still->OnPointerClick(data);
        }
        if (p.dragging)
            if (IPointerHandler* drag = p.drag.Get())
                drag->OnEndDrag(data);
        p.pressed = false;
        p.dragging = false;
        p.eligibleForClick = false;
        p.press.Reset();
        p.drag.Reset();
    };

    switch (phase)
    {
        case TouchPhase::Began: {
            if (p.pressed)
                release(false); // its end never arrived
            p.pressed = true;
            p.dragging = false;
            p.eligibleForClick = true;
            p.pressPosition = position;
            p.press = Ref<IPointerHandler>(under);
            p.drag = Ref<IPointerHandler>(hit ? FindHandler(hits[0], true) : nullptr);
            // The press counts as the first entry, so OnPointerEnter is sent only after an exit.
            p.inside = under != nullptr;
            data.pressPosition = position;
            if (IPointerHandler* press = p.press.Get())
                press->OnPointerDown(data);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (!p.pressed)
                break;
            data.pressPosition = p.pressPosition;
            if (IPointerHandler* press = p.press.Get())
            {
                bool inside = under == press;
                if (inside != p.inside)
                {
                    p.inside = inside;
                    if (inside)
                        press->OnPointerEnter(data);
                    else
                        press->OnPointerExit(data);
                }
            }
            IPointerHandler* drag = p.drag.Get();
            // The threshold is inclusive: with 10 pixels, a press at (100, 100) becomes a drag at
            // (106, 108), exactly 10 away.
            if (!p.dragging && drag && Vector2::Distance(position, p.pressPosition) >= s.dragThreshold)
            {
                p.dragging = true;
                data.dragging = true;
                // A drag takes the pointer: the press it started with will not click.
                if (IPointerHandler* press = p.press.Get(); press && press != drag)
                {
                    press->OnPointerUp(data);
                    p.press.Reset();
                }
                // Also covers a handler that takes both: it keeps its press and gets OnPointerUp
                // at the release, but no click.
                p.eligibleForClick = false;
                drag->OnBeginDrag(data);
            }
            data.dragging = p.dragging;
            // The sample that begins a drag can also send the first OnDrag, whose delta is the
            // latest step and not the whole way from the press. The handler is fetched again in
            // case OnBeginDrag destroyed it.
            if (p.dragging && (data.delta.x != 0.0f || data.delta.y != 0.0f))
                if (IPointerHandler* d = p.drag.Get())
                    d->OnDrag(data);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Canceled lets go in the same way but without a click.
            if (p.pressed)
                release(phase == TouchPhase::Ended);
            break;
    }
}

float EventSystem::DragThreshold()
{
    return Events().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels)
{
    Events().dragThreshold = pixels;
}

bool EventSystem::Enabled()
{
    return Events().enabled;
}

void EventSystem::SetEnabled(bool enabled)
{
    EventState& s = Events();
    s.enabled = enabled;
    // Held presses and drags are dropped without calling their handlers.
    if (!enabled)
        for (PointerState& p : s.pointers)
            p = PointerState{};
}

void EventSystem::Reset()
{
    // These values repeat the defaults in EventState and have to change together with them.
    EventState& s = Events();
    s.pointers = {};
    s.dragThreshold = 10.0f;
    s.enabled = true;
    s.clock = 0;
}

} // namespace Engine
