#pragma once

#include "Engine/Core/Application.h"
#include "Engine/Render/RenderQueue.h"

#include <memory>
#include <string>

namespace Engine
{

class GlRenderer;
struct PixelImage;

/// Frame step 7: gathers what the cameras see and draws it with OpenGL, then the UI and the
/// debug overlay on top. In a window it draws every frame and presents; headless it draws only
/// when a picture is wanted (a screenshot, or every frame with ApplicationOptions::offscreen),
/// through a context with no display. Without GL it logs why once and draws nothing.
class RenderService final : public EngineService
{
  public:
    explicit RenderService(const ApplicationOptions& options);
    ~RenderService() override;

    void Render() override;
    void OnShutdown() override;
    int Order() const override { return ServiceOrder::Render; }

    /// Draws the world as it is now into `out` (window size, top row first). False without GL.
    bool RenderToImage(PixelImage& out);
    /// Whether GL started (starting it on the first call when it has not been tried yet).
    bool Available();
    const std::string& Error() const { return _error; }
    /// What the last drawn frame held.
    const RenderQueue& LastQueue() const { return _queue; }
    /// Waits for each frame to finish drawing (benchmarks time complete frames).
    void SetFinishEachFrame(bool finish) { _finishEachFrame = finish; }
    /// Milliseconds the last drawn frame took to gather and submit (and finish, when waited for).
    double LastDrawMs() const { return _lastDrawMs; }

  private:
    bool EnsureBackend();
    bool DrawFrame(int& width, int& height);
    void Capture(const std::string& file, int width, int height);

    bool _headless = true;
    bool _offscreen = false;
    int _width = 540;
    int _height = 960;
    std::string _screenshotPath;
    int _screenshotFrame = 1;
    std::unique_ptr<GlRenderer> _gl;
    bool _failed = false;
    bool _finishEachFrame = false;
    double _lastDrawMs = 0.0;
    std::string _error;
    RenderQueue _queue;
};

} // namespace Engine
