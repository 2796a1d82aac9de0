/*
 * Collects input events in a queue and once a frame turns them into the touch, mouse and key state
 * the game reads. The Queue and Inject methods only append to the queue; BeginFrame clears the
 * last frame's edges, then sends the events in order through Apply, which picks the helper that
 * changes the state. All of it works on one shared InputState, so the getters give the same
 * answers until the next BeginFrame or Reset. A release that arrives in the frame of its press is
 * moved to a second list, which becomes the queue of the following frame.
 */
#include "Engine/Input/Input.h"

#include <array>
#include <cassert>
#include <vector>

namespace Engine
{
namespace
{
enum class EventKind
{
    PointerDown,
    PointerMove,
    PointerUp,
    CancelAll,
    MouseMove,
    MouseButton,
    Scroll,
    Key,
};

struct InputEvent
{
    EventKind kind = EventKind::PointerMove;
    int64_t pointer = 0;
    // Carries the wheel movement, not a place, when the kind is Scroll.
    Vector2 position{};
    int button = 0;
    bool down = false;
    KeyCode key = KeyCode::None;
};

// Injected pointers live far above any id a touch screen hands out.
constexpr int64_t kInjectedBase = int64_t(1) << 40;
// Means "no pointer" in primary and in EventPointer's result. It must differ from every real
// source, and MouseSource already takes -1.
constexpr int64_t kNoPointer = INT64_MIN;
constexpr int kMouseButtons = 3;
// Reserved up front to avoid early reallocations. It is not a limit: both vectors grow past 256
// events.
constexpr size_t kQueueCapacity = 256;

struct InputState
{
    std::array<Touch, Input::MaxTouches> touches{};
    // Runs parallel to touches: pointers[i] is the source behind touches[i], and only the first
    // touchCount entries of both count. Whatever moves an entry in one array must move it in the
    // other.
    std::array<int64_t, Input::MaxTouches> pointers{};
    int touchCount = 0;
    // The finger that also drives the mouse state. It is chosen only when a finger lands on an
    // empty touch list, so a second finger does not take over when the first one lifts.
    int64_t primary = kNoPointer;
    bool multiTouch = true;

    Vector2 mouse{};
    Vector2 scroll{};
    std::array<bool, kMouseButtons> buttonHeld{};
    std::array<bool, kMouseButtons> buttonDown{};
    std::array<bool, kMouseButtons> buttonUp{};

    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyUp{};

    std::vector<InputEvent> queue;
    // Events held back for the following frame. BeginFrame swaps it with queue, so both buffers
    // keep their storage.
    std::vector<InputEvent> next;
    // Pointers whose events wait for the next frame (their press landed in this one).
    std::array<int64_t, 16> deferred{};
    int deferredCount = 0;
    int64_t nextInjected = kInjectedBase;
    float frameDelta = 0.0f;

    InputState()
    {
        queue.reserve(kQueueCapacity);
        next.reserve(kQueueCapacity);
    }
};

// The state is built on first use, so it is ready even if a static initializer elsewhere queues
// input.
InputState& InputGlobals()
{
    static InputState state;
    return state;
}

void Push(const InputEvent& e)
{
    InputGlobals().queue.push_back(e);
}

int FindTouch(int64_t pointer)
{
    InputState& s = InputGlobals();
    for (int i = 0; i < s.touchCount; ++i)
        if (s.pointers[static_cast<size_t>(i)] == pointer)
            return i;
    return -1;
}

// A touch that ended this frame keeps its id until BeginFrame retires it. With ids 0, 1 and 2 in
// the list, the next press gets 3; once 1 is retired, it gets 1. The search ends because at most
// MaxTouches ids are in use.
int LowestFreeFingerId()
{
    InputState& s = InputGlobals();
    for (int id = 0;; ++id)
    {
        bool used = false;
        for (int i = 0; i < s.touchCount && !used; ++i)
            used = s.touches[static_cast<size_t>(i)].fingerId == id;
        if (!used)
            return id;
    }
}

bool IsDeferred(int64_t pointer)
{
    InputState& s = InputGlobals();
    for (int i = 0; i < s.deferredCount; ++i)
        if (s.deferred[static_cast<size_t>(i)] == pointer)
            return true;
    return false;
}

// Writes to next and not to queue, because BeginFrame is iterating over queue at that moment and
// an append could invalidate its iterators.
void Defer(const InputEvent& e)
{
    InputState& s = InputGlobals();
    if (!IsDeferred(e.pointer) && s.deferredCount < static_cast<int>(s.deferred.size()))
        s.deferred[static_cast<size_t>(s.deferredCount++)] = e.pointer;
    s.next.push_back(e);
}

bool DrivesMouse(int64_t pointer)
{
    return pointer == Input::MouseSource || pointer == InputGlobals().primary;
}

void PressButton(int button, Vector2 position)
{
    InputState& s = InputGlobals();
    auto b = static_cast<size_t>(button);
    s.mouse = position;
    // The mouse and the primary finger can both press button 0. The second press moves the
    // position but must not report another down edge.
    if (s.buttonHeld[b])
        return;
    s.buttonHeld[b] = true;
    s.buttonDown[b] = true;
}

void ReleaseButton(int button, Vector2 position)
{
    InputState& s = InputGlobals();
    auto b = static_cast<size_t>(button);
    s.mouse = position;
    if (!s.buttonHeld[b])
        return;
    s.buttonHeld[b] = false;
    s.buttonUp[b] = true;
}

void ApplyDown(const InputEvent& e)
{
    InputState& s = InputGlobals();
    if (FindTouch(e.pointer) >= 0)
        return;
    // A press that does not fit is dropped whole. Its later moves and release find no entry in
    // FindTouch, so they create no touch either.
    if (s.touchCount == Input::MaxTouches || (!s.multiTouch && s.touchCount > 0))
        return;
    // Must run before touchCount grows and before DrivesMouse below, which reads primary to decide
    // whether this press also presses button 0.
    if (s.touchCount == 0 && e.pointer != Input::MouseSource)
        s.primary = e.pointer;
    // Taken before touchCount grows; otherwise the search would also count the new slot, which
    // still holds an old fingerId.
    const int fingerId = LowestFreeFingerId();
    auto i = static_cast<size_t>(s.touchCount++);
    Touch& t = s.touches[i];
    t = Touch{};
    t.fingerId = fingerId;
    t.position = e.position;
    t.rawPosition = e.position;
    t.deltaTime = s.frameDelta;
    t.phase = TouchPhase::Began;
    s.pointers[i] = e.pointer;
    if (DrivesMouse(e.pointer))
        PressButton(0, e.position);
}

void ApplyMove(const InputEvent& e)
{
    InputState& s = InputGlobals();
    int i = FindTouch(e.pointer);
    // Done before the touch lookup, so the mouse position follows MouseSource even when no button
    // is down and there is no touch.
    if (DrivesMouse(e.pointer))
        s.mouse = e.position;
    if (i < 0)
        return;
    Touch& t = s.touches[static_cast<size_t>(i)];
    // An event without real movement leaves the touch Stationary and lets its deltaTime go on
    // growing.
    if (t.position == e.position)
        return;
    // Adds up, since several moves can arrive in one frame: x going 10 to 14 to 20 gives a delta
    // of 4 + 6 = 10.
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
    t.deltaTime = s.frameDelta;
    // Began is left alone, so a press followed by a move in the same frame is still seen as a
    // press.
    if (t.phase == TouchPhase::Stationary)
        t.phase = TouchPhase::Moved;
}

// Only marks the touch. It stays in the list for the rest of the frame so the game can see the
// final phase, and the next BeginFrame removes it.
void ApplyEnd(int index, Vector2 position, TouchPhase phase)
{
    InputState& s = InputGlobals();
    Touch& t = s.touches[static_cast<size_t>(index)];
    int64_t pointer = s.pointers[static_cast<size_t>(index)];
    t.deltaPosition += position - t.position;
    t.position = position;
    t.deltaTime = s.frameDelta;
    t.phase = phase;
    // Has to come before primary is cleared, or the primary finger would no longer count as
    // driving the mouse and button 0 would stay held.
    if (DrivesMouse(pointer))
        ReleaseButton(0, position);
    if (pointer == s.primary)
        s.primary = kNoPointer;
}

void Apply(const InputEvent& e)
{
    InputState& s = InputGlobals();
    switch (e.kind)
    {
        case EventKind::PointerDown:
            ApplyDown(e);
            break;
        case EventKind::PointerMove:
            ApplyMove(e);
            break;
        case EventKind::PointerUp: {
            int i = FindTouch(e.pointer);
            if (i < 0)
                break;
            // Ending the touch now would overwrite Began before the game had read it. For a tap
            // applied in frame 10, the touch is Began in 10, Ended in 11 and gone in 12.
            if (s.touches[static_cast<size_t>(i)].phase == TouchPhase::Began)
            {
                Defer(e);
                break;
            }
            // button 1 marks a cancel that had to wait for its touch's second frame.
            ApplyEnd(i, e.position, e.button == 1 ? TouchPhase::Canceled : TouchPhase::Ended);
            break;
        }
        case EventKind::CancelAll:
            for (int i = 0; i < s.touchCount; ++i)
            {
                Touch& t = s.touches[static_cast<size_t>(i)];
                // The same wait applies to a cancel: a touch that began this frame is canceled in
                // the next one, at the position it has now.
                if (t.phase == TouchPhase::Began)
                {
                    InputEvent cancel{EventKind::PointerUp, s.pointers[static_cast<size_t>(i)], t.position};
                    cancel.button = 1;
                    Defer(cancel);
                }
                else if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                    ApplyEnd(i, t.position, TouchPhase::Canceled);
            }
            break;
        case EventKind::MouseMove:
            s.mouse = e.position;
            break;
        case EventKind::MouseButton: {
            auto b = static_cast<size_t>(e.button);
            if (!e.down && s.buttonDown[b])
            {
                Defer(e);
                break;
            }
            if (e.down)
                PressButton(e.button, e.position);
            else
                ReleaseButton(e.button, e.position);
            break;
        }
        case EventKind::Scroll:
            // Summed because several wheel events can arrive in one frame; BeginFrame sets it back
            // to zero.
            s.scroll += e.position;
            break;
        case EventKind::Key: {
            auto k = static_cast<size_t>(e.key);
            // Repeated downs while the key is held change nothing, so keyDown marks only the
            // first.
            if (e.down && !s.keyHeld[k])
            {
                s.keyHeld[k] = true;
                s.keyDown[k] = true;
            }
            else if (!e.down && s.keyHeld[k])
            {
                if (s.keyDown[k])
                {
                    Defer(e);
                    break;
                }
                s.keyHeld[k] = false;
                s.keyUp[k] = true;
            }
            break;
        }
    }
}

// CancelAll, MouseMove and Scroll belong to no single pointer, so BeginFrame applies them at once
// even while other events wait.
int64_t EventPointer(const InputEvent& e)
{
    switch (e.kind)
    {
        case EventKind::PointerDown:
        case EventKind::PointerMove:
        case EventKind::PointerUp:
            return e.pointer;
        case EventKind::MouseButton:
            return -100 - e.button;
        case EventKind::Key:
            return -1000 - static_cast<int64_t>(e.key);
        default:
            return kNoPointer;
    }
}

// Handles start from 2^39 and taps count up from 2^40, so a small handle never pairs with a tap:
// handle 3 becomes 2^39 + 3.
int64_t InjectedPointer(int handle)
{
    return kInjectedBase / 2 + handle;
}
} // namespace

int Input::TouchCount()
{
    return InputGlobals().touchCount;
}

// The reference points into the shared array, and the next BeginFrame may put another touch in
// that slot. Copy the Touch to keep it longer.
const Touch& Input::GetTouch(int index)
{
    assert(index >= 0 && index < InputGlobals().touchCount);
    return InputGlobals().touches[static_cast<size_t>(index)];
}

std::span<const Touch> Input::Touches()
{
    return {InputGlobals().touches.data(), static_cast<size_t>(InputGlobals().touchCount)};
}

bool Input::MultiTouchEnabled()
{
    return InputGlobals().multiTouch;
}

// Checked only when a press arrives; touches already down stay when this is turned off.
void Input::SetMultiTouchEnabled(bool enabled)
{
    InputGlobals().multiTouch = enabled;
}

Vector3 Input::MousePosition()
{
    return Vector3(InputGlobals().mouse);
}

Vector2 Input::MouseScrollDelta()
{
    return InputGlobals().scroll;
}

bool Input::GetMouseButton(int button)
{
    return button >= 0 && button < kMouseButtons && InputGlobals().buttonHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button)
{
    return button >= 0 && button < kMouseButtons && InputGlobals().buttonDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button)
{
    return button >= 0 && button < kMouseButtons && InputGlobals().buttonUp[static_cast<size_t>(button)];
}

bool Input::GetKey(KeyCode key)
{
    return InputGlobals().keyHeld[static_cast<size_t>(key)];
}

bool Input::GetKeyDown(KeyCode key)
{
    return InputGlobals().keyDown[static_cast<size_t>(key)];
}

bool Input::GetKeyUp(KeyCode key)
{
    return InputGlobals().keyUp[static_cast<size_t>(key)];
}

// Each tap takes a fresh source, so two taps queued for one frame become two separate touches.
void Input::InjectTap(Vector2 position)
{
    int64_t pointer = InputGlobals().nextInjected++;
    QueuePointerDown(pointer, position);
    QueuePointerUp(pointer, position);
}

void Input::InjectTouchDown(int handle, Vector2 position)
{
    QueuePointerDown(InjectedPointer(handle), position);
}

void Input::InjectTouchMove(int handle, Vector2 position)
{
    QueuePointerMove(InjectedPointer(handle), position);
}

void Input::InjectTouchUp(int handle, Vector2 position)
{
    QueuePointerUp(InjectedPointer(handle), position);
}

void Input::QueuePointerDown(int64_t source, Vector2 position)
{
    Push({EventKind::PointerDown, source, position});
}

void Input::QueuePointerMove(int64_t source, Vector2 position)
{
    Push({EventKind::PointerMove, source, position});
}

void Input::QueuePointerUp(int64_t source, Vector2 position)
{
    Push({EventKind::PointerUp, source, position});
}

void Input::QueueCancelAll()
{
    Push({EventKind::CancelAll});
}

void Input::QueueMouseMove(Vector2 position)
{
    Push({EventKind::MouseMove, MouseSource, position});
}

void Input::QueueMouseButton(int button, bool down, Vector2 position)
{
    // The left button takes the pointer path, which is what makes it a Touch; ApplyDown and
    // ApplyEnd then set button 0.
    if (button == 0)
    {
        if (down)
            QueuePointerDown(MouseSource, position);
        else
            QueuePointerUp(MouseSource, position);
        return;
    }
    // Apply indexes the button arrays without a check of its own, so bad numbers have to stop
    // here.
    if (button < 0 || button >= kMouseButtons)
        return;
    InputEvent e{EventKind::MouseButton, MouseSource, position};
    e.button = button;
    e.down = down;
    Push(e);
}

void Input::QueueScroll(Vector2 delta)
{
    Push({EventKind::Scroll, MouseSource, delta});
}

void Input::QueueKey(KeyCode key, bool down)
{
    if (key == KeyCode::None || key >= KeyCode::Count)
        return;
    InputEvent e{EventKind::Key};
    e.key = key;
    e.down = down;
    Push(e);
}

void Input::BeginFrame(float deltaSeconds)
{
    InputState& s = InputGlobals();

    // Retire what ended last frame; the rest is stationary until an event says otherwise.
    int kept = 0;
    // Closes the gaps in place and keeps the order. kept never passes i, so no entry is
    // overwritten before it has been read.
    for (int i = 0; i < s.touchCount; ++i)
    {
        auto from = static_cast<size_t>(i);
        TouchPhase phase = s.touches[from].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            continue;
        auto to = static_cast<size_t>(kept++);
        s.touches[to] = s.touches[from];
        s.pointers[to] = s.pointers[from];
        Touch& t = s.touches[to];
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::Zero();
        // Time builds up while nothing changes: at 0.02 s a frame, a new touch reads 0.02, then
        // 0.04 and 0.06 while still, and a move sets it back to 0.02.
        t.deltaTime += deltaSeconds;
    }
    s.touchCount = kept;
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = Vector2::Zero();

    // Set before the loop, because the Apply helpers copy it into the touches they change.
    s.frameDelta = deltaSeconds;
    s.deferredCount = 0;
    s.next.clear();
    for (const InputEvent& e : s.queue)
    {
        int64_t pointer = EventPointer(e);
        // Once a touch's release is waiting, its later events line up behind it, so they cannot
        // overtake it.
        if (pointer != kNoPointer && IsDeferred(pointer))
        {
            s.next.push_back(e);
            continue;
        }
        Apply(e);
    }
    // What waits runs first next frame, ahead of anything queued meanwhile.
    s.queue.swap(s.next);
    s.next.clear();
}

// Touches and buttons vanish without an Ended phase or an up edge. nextInjected keeps counting,
// which is harmless as it only has to be unique.
void Input::Reset()
{
    InputState& s = InputGlobals();
    s.touchCount = 0;
    s.primary = kNoPointer;
    s.multiTouch = true;
    s.mouse = Vector2::Zero();
    s.scroll = Vector2::Zero();
    s.buttonHeld.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.queue.clear();
    s.next.clear();
    s.deferredCount = 0;
}

} // namespace Engine
