#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Math/Vector3.h"

namespace Game
{

/// Turns this frame's touches (phones) or the mouse (elsewhere) into begin, hold, swipe and end
/// notifications. A touch that begins on a UI control is not seen at all. Positions are pixels
/// from the bottom-left of the screen, z = 0.
class TouchController
{
  public:
    /// A touch or press began outside UI controls.
    Engine::Event<Engine::Vector3> OnTouchBegin;
    /// Horizontal movement of the held touch or mouse since the last frame, in pixels.
    Engine::Event<float> OnSwiped;
    /// The touch or press ended without moving beyond the click distance.
    Engine::Event<Engine::Vector3> OnTouchEnd;
    /// The touch or press is held: raised on begin and on every held frame.
    Engine::Event<Engine::Vector3> OnTouch;

    /// `isMobile`: read touches; otherwise read the mouse's left button.
    explicit TouchController(bool isMobile);

    void Enable(bool isEnabled) { _isEnabled = isEnabled; }
    bool IsEnabled() const { return _isEnabled; }

    /// Once per frame, before the game controller's frame step.
    void Update();

  private:
    void UpdateTouches();
    void UpdateMouse();
    void TouchBegin(Engine::Vector3 position);
    void TouchMoved(Engine::Vector3 delta);
    void TouchEnd(Engine::Vector3 position);
    void CheckClickDistance(Engine::Vector3 position);
    void RaiseTouch(Engine::Vector3 position);

    bool _isMobile = false;
    Engine::Vector3 _touchBeginPosition{};
    Engine::Vector3 _oldMousePosition{};
    int _currentFingerId = -1;
    bool _isTouch = false;
    bool _isClick = false;
    /// Squared click distance in pixels²: 1 % of the shorter screen side, squared.
    float _clickThreshold = 0.0f;
    bool _isEnabled = true;
};

} // namespace Game
