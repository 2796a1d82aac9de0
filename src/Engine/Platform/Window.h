#pragma once

namespace Engine
{

/// The game's window as the renderer sees it: a GL context to draw with and buffers to present.
class Window
{
  public:
    virtual ~Window() = default;
    virtual bool MakeCurrent() = 0;
    /// Shows the frame just drawn.
    virtual void Present() = 0;
    /// Pixels (larger than the window's size in points on high-DPI screens).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;

    /// The open window, or null (headless).
    static Window* Main();
    static void SetMain(Window* window);
};

} // namespace Engine
