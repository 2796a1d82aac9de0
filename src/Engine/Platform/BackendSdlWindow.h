#pragma once

#include "Engine/Platform/Window.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine
{

struct ApplicationOptions;

/// The SDL2 window with its OpenGL 3.3 core context. Its event pump feeds Input (mouse, touch,
/// keys), Screen (size changes) and Platform (minimise, focus), and turns a close into a quit.
class SdlWindow final : public Window
{
  public:
    /// Null, with `error`, when no window can be opened (no display, no GL 3.3).
    static std::unique_ptr<SdlWindow> Open(const ApplicationOptions& options, std::string& error);
    ~SdlWindow() override;

    bool MakeCurrent() override;
    void Present() override;
    int DrawableWidth() const override { return _drawableWidth; }
    int DrawableHeight() const override { return _drawableHeight; }

    /// Handles every pending event. While the window is minimised it waits for it to come back
    /// (the game does not run in the background), returning early on a quit.
    void PumpEvents();

  private:
    SdlWindow() = default;
    void HandleEvent(const void* event);
    void RefreshSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    float _pointsToPixelsX = 1.0f;
    float _pointsToPixelsY = 1.0f;
    bool _screenSaverDisabled = false;
};

} // namespace Engine
