#pragma once

#include "Engine/Platform/Platform.h"

#include <optional>
#include <string>

/// Device checks used across the game. The device can be overridden so the mobile rules can be
/// exercised on a desktop (tests, the debug menu).
class PlatformUtils
{
  public:
    struct Device
    {
        Engine::PlatformKind kind = Engine::PlatformKind::LinuxDesktop;
        /// The operating-system description, e.g. "Android OS 9 / API-28 (PKQ1.180904.001)".
        std::string operatingSystem;
    };

    static bool IsMobile();
    static bool IsAndroid();
    static bool IsIos();
    /// Screen height / width below 1.6 (tablet shapes).
    static bool IsIpadResolution();

    static Engine::PlatformKind Kind();
    static const std::string& OperatingSystem();

    static void SetDeviceOverride(std::optional<Device> device);
};
