#pragma once

#include <string>

namespace Engine
{

/// A process-wide OpenGL 3.3 core context with no window and no display (EGL surfaceless on
/// Mesa's software rasteriser when there is no GPU). Created on first use and kept until the
/// process ends: shutting the EGL display down unloads the driver, which leaks inside it.
class OffscreenContext
{
  public:
    /// Makes the context current, creating it the first time. False, with `error`, when the
    /// machine cannot give one.
    static bool MakeCurrent(std::string& error);
    /// Drops the context from the calling thread (it stays alive).
    static void Release();
};

} // namespace Engine
