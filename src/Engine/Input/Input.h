#pragma once

#include "Engine/Input/KeyCode.h"
#include "Engine/Input/Touch.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>
#include <span>

namespace Engine
{

/// This frame's touches, mouse and keys. Positions are pixels from the bottom-left of the screen.
///
/// Everything that presses arrives as a pointer: the mouse's left button, a finger of a touch
/// screen, a scripted or injected tap. Each pressed pointer is a Touch (so the mouse acts as a
/// finger on desktop), and the first finger down also drives the mouse state (so code that reads
/// the mouse works on a phone). A press and a release that land in the same frame are spread over
/// two frames: the touch is Began in one frame and Ended in the next, never lost.
///
/// Pointer ids. A Touch's fingerId is the pointer's one id, the same in Touches(), in
/// EventSystem::ProcessPointer and IsPointerOverUi, and in PointerEventData::pointerId. Every
/// press takes the lowest id no pressed pointer holds (0 when nothing else is down) and keeps it
/// until its touch ends, whatever its source:
///   - the mouse's left button: the lowest free id, so 0 on a desktop with no touch screen;
///   - a touch screen's finger: the lowest free id; the screen's own finger number only pairs the
///     finger's press, moves and release (it is the backend `source`, never seen by game code);
///   - a scripted tap (--script, ScriptedInput) and InjectTap: the lowest free id;
///   - InjectTouchDown(handle, ...): the lowest free id; `handle` only pairs the press with its
///     moves and release.
/// So no source has a fixed id: ask about the touch at hand, IsPointerOverUi(touch.fingerId).
class Input
{
  public:
    static constexpr int MaxTouches = 10;

    static int TouchCount();
    /// Index in [0, TouchCount()).
    static const Touch& GetTouch(int index);
    static std::span<const Touch> Touches();
    static bool TouchSupported() { return true; }
    /// When off, only the first finger down is reported.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Pixels from the bottom-left; z is always 0.
    static Vector3 MousePosition();
    /// Wheel movement this frame (y: away from the user is positive).
    static Vector2 MouseScrollDelta();
    /// 0 left (or the first finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Feeding. Events queue up and take effect at the start of the next frame, in order.

    /// A quick press and release at one position: Began next frame, Ended the frame after.
    /// The autoplay bot and the tests' HeadlessGame::Tap use this, the real input path.
    static void InjectTap(Vector2 position);
    /// A press held until InjectTouchUp with the same handle (drags). Handles are the caller's
    /// own and pair the events only; the touch gets a fingerId like any press.
    static void InjectTouchDown(int handle, Vector2 position);
    static void InjectTouchMove(int handle, Vector2 position);
    static void InjectTouchUp(int handle, Vector2 position);

    // Backend side. `source` pairs a press with its moves and release: MouseSource, or a touch
    // screen's own finger number. It is not a pointer id (see above).
    static constexpr int64_t MouseSource = -1;
    static void QueuePointerDown(int64_t source, Vector2 position);
    static void QueuePointerMove(int64_t source, Vector2 position);
    static void QueuePointerUp(int64_t source, Vector2 position);
    /// Every pressed pointer is canceled (focus lost).
    static void QueueCancelAll();
    /// Mouse movement with no button held (hover), and the right and middle buttons.
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool down, Vector2 position);
    static void QueueScroll(Vector2 delta);
    static void QueueKey(KeyCode key, bool down);

    /// Starts a frame: retires ended touches, then applies the queued events. `deltaSeconds` is
    /// the frame's real time. Called by the input service before anything reads input.
    static void BeginFrame(float deltaSeconds);
    /// Forgets every touch, button, key and queued event.
    static void Reset();
};

} // namespace Engine
