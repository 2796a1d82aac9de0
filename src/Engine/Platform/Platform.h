#pragma once

#include "Engine/Core/Event.h"

#include <string>

namespace Engine
{

enum class PlatformKind
{
    LinuxDesktop = 0,
    WindowsDesktop = 1,
    MacDesktop = 2,
    Android = 3,
    IPhone = 4,
};

/// Facts about the device and the application's place on it: what it runs on, whether it has
/// the foreground, how fast it should draw.
class Platform
{
  public:
    static PlatformKind Kind();
    static bool IsMobile();
    /// "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12)" and the like.
    static const std::string& OperatingSystem();
    /// The machine's model name where known ("x86_64 desktop").
    static const std::string& DeviceModel();
    static int ProcessorCount();
    /// Physical memory in megabytes, 0 when unknown.
    static int SystemMemoryMegabytes();

    /// Frames per second a window is paced to; 0 or less draws as fast as possible. Headless runs
    /// are never paced.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Keep the screen from dimming while the game runs.
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);

    /// True while the application is in the background (window minimised).
    static bool IsPaused();
    /// True while the window has the keyboard/pointer focus (always true headless).
    static bool HasFocus();
    /// Raised with true when the application goes to the background, false when it returns.
    /// Preferences are already saved when it is raised with true.
    static Event<bool>& PauseChanged();
    /// Raised when the window gains (true) or loses (false) focus.
    static Event<bool>& FocusChanged();

    // Platform side: what the window backend reports.
    static void NotifyPaused(bool paused);
    static void NotifyFocus(bool focused);
    /// Back to the start-up state (a new Application).
    static void Reset(int targetFrameRate);
};

} // namespace Engine
