#pragma once

#include "Engine/Math/Geometry.h"

namespace Engine
{

/// The drawable area the game renders into, in pixels. A window reports its drawable size (which
/// is larger than its size in points on high-DPI screens); a headless run reports the virtual
/// screen it was started with.
class Screen
{
  public:
    static int Width();
    static int Height();
    /// Dots per inch of the display, or a phone-like default when unknown.
    static float Dpi();
    /// Width / height.
    static float Aspect();
    /// The area free of notches and rounded corners; the whole screen on desktop.
    static Rect SafeArea();

    // Platform side.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

} // namespace Engine
