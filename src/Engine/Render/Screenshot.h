#pragma once

#include <string>

namespace Engine
{

/// Saves what the screen shows as a PNG. A capture asked for during a frame is taken when that
/// frame has been drawn; headless runs draw it offscreen, so it works with no display and no GPU.
class Screenshot
{
  public:
    /// Captures this frame to `file` (folders are created).
    static void Capture(std::string file);
    static bool IsPending();
    /// Captures written and failed since start-up (a failure is logged with its reason).
    static int Written();
    static int Failed();
    static const std::string& LastFile();

    // Renderer side.
    /// The pending file, which stops being pending.
    static std::string TakePending();
    static void Report(const std::string& file, bool written);
    static void Reset();
};

} // namespace Engine
