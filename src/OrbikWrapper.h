#pragma once

#include <functional>
#include <string>

/// The game's way into the publisher SDK's adverts.
class OrbikWrapper
{
  public:
    static bool CanShowRewarded(const std::string& place);
    /// Does nothing when no video is ready: the callback is then never called, so callers must not
    /// wait for it.
    static void ShowRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);
    /// The application version, with "." and the test segment appended when it is not 0.
    static std::string GetAppVersionWithABTest();
};
