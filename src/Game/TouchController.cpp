#include "Game/TouchController.h"

#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/UI/EventSystem.h"

#include <algorithm>

using namespace Engine;

namespace Game
{

namespace
{
Vector3 ToScreenPoint(Vector2 position)
{
    return {position.x, position.y, 0.0f};
}

// The mouse's button is one of the frame's touches: ask about that pointer, so that a press which
// began on a control still counts as on it in the frame that lifts it, even when the click has
// just hidden the control.
bool MouseOverUi(Vector3 mouse)
{
    const Vector2 position{mouse.x, mouse.y};
    for (const Touch& touch : Input::Touches())
        if (touch.position == position)
            return EventSystem::IsPointerOverUi(touch.fingerId);
    return EventSystem::IsPointerOverUi(position);
}
} // namespace

TouchController::TouchController(bool isMobile) : _isMobile(isMobile)
{
    const float clickDistance = 0.01f * static_cast<float>(std::min(Screen::Height(), Screen::Width()));
    _clickThreshold = clickDistance * clickDistance;
}

void TouchController::Update()
{
    if (_isMobile)
        UpdateTouches();
    else
        UpdateMouse();
}

void TouchController::UpdateTouches()
{
    if (!_isTouch)
    {
        // Several touches beginning in one frame each begin; the last one stays tracked.
        for (const Touch& touch : Input::Touches())
        {
            if (touch.phase != TouchPhase::Began || EventSystem::IsPointerOverUi(touch.fingerId))
                continue;
            _isTouch = true;
            _currentFingerId = touch.fingerId;
            const Vector3 position = ToScreenPoint(touch.position);
            TouchBegin(position);
            RaiseTouch(position);
        }
        return;
    }

    // Any touch listed after the tracked finger clears the tracking: only the tracked finger sets it
    // again, so a second finger that comes later in the list ends the hold.
    for (const Touch& touch : Input::Touches())
    {
        _isTouch = false;
        if (touch.fingerId != _currentFingerId)
            continue;
        const Vector3 position = ToScreenPoint(touch.position);
        switch (touch.phase)
        {
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                TouchEnd(position);
                break;
            case TouchPhase::Stationary:
                _isTouch = true;
                RaiseTouch(position);
                break;
            case TouchPhase::Moved:
                _isTouch = true;
                TouchMoved(ToScreenPoint(touch.deltaPosition));
                CheckClickDistance(position);
                RaiseTouch(position);
                break;
            case TouchPhase::Began:
                break;
        }
    }
}

void TouchController::UpdateMouse()
{
    const Vector3 position = Input::MousePosition();
    if (MouseOverUi(position))
        return;
    if (Input::GetMouseButtonDown(0))
    {
        _oldMousePosition = position;
        TouchBegin(position);
        RaiseTouch(position);
    }
    else if (Input::GetMouseButton(0))
    {
        const Vector3 delta = position - _oldMousePosition;
        _oldMousePosition = position;
        TouchMoved(delta);
        RaiseTouch(position);
        CheckClickDistance(_oldMousePosition);
    }
    else if (Input::GetMouseButtonUp(0))
    {
        TouchEnd(position);
    }
}

void TouchController::TouchBegin(Vector3 position)
{
    if (!_isEnabled)
        return;
    _touchBeginPosition = position;
    _isClick = true;
    OnTouchBegin.Invoke(position);
}

void TouchController::TouchMoved(Vector3 delta)
{
    if (_isEnabled)
        OnSwiped.Invoke(delta.x);
}

void TouchController::TouchEnd(Vector3 position)
{
    if (_isEnabled && _isClick)
        OnTouchEnd.Invoke(position);
}

void TouchController::CheckClickDistance(Vector3 position)
{
    if (_isClick && (position - _touchBeginPosition).SqrMagnitude() > _clickThreshold)
        _isClick = false;
}

void TouchController::RaiseTouch(Vector3 position)
{
    if (_isEnabled)
        OnTouch.Invoke(position);
}

} // namespace Game
