#pragma once

#include "Engine/Math/Vector2.h"

namespace Engine
{

enum class TouchPhase
{
    /// The finger touched the screen this frame.
    Began = 0,
    /// It moved this frame.
    Moved = 1,
    /// It is down and did not move this frame.
    Stationary = 2,
    /// It left the screen this frame.
    Ended = 3,
    /// The system took it away (focus lost, too many fingers).
    Canceled = 4,
};

/// One finger on the screen, as seen during one frame. Positions are pixels from the bottom-left.
struct Touch
{
    /// Stable while the finger is down; the lowest free number when it touches (0 for the first).
    int fingerId = 0;
    Vector2 position{};
    /// Where the finger first touched.
    Vector2 rawPosition{};
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition{};
    /// Real seconds since the touch last changed.
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
