/*
 * Draws the engine's frame through a GL backend that is started on first need, either on the main
 * window or on an offscreen target. Both the per-frame step and the on-demand image go through one
 * draw routine, which makes sure the backend exists, picks the target size, builds the shared
 * queue and submits it. Pixels are read back only after that routine succeeds, because it fills in
 * the size and guarantees a live backend. Shutdown releases the backend while its context is
 * current.
 */
#include "Engine/Render/RenderService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Debug/DebugOverlay.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/BackendEglContext.h"
#include "Engine/Render/BackendGlRenderer.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/UiDrawList.h"

#include <chrono>

namespace Engine
{

SPIRE_ENGINE_SERVICE(RenderService, [](const ApplicationOptions& options) -> std::unique_ptr<EngineService> {
    return std::make_unique<RenderService>(options);
});

RenderService::RenderService(const ApplicationOptions& options)
    : _headless(options.headless), _offscreen(options.offscreen), _width(options.width), _height(options.height),
      _screenshotPath(options.screenshotPath), _screenshotFrame(options.screenshotFrame)
{
    RenderSettings::Reset();
    Screenshot::Reset();
}

// Defined here because the header only forward-declares GlRenderer, and unique_ptr needs the
// complete type to delete it.
RenderService::~RenderService() = default;

bool RenderService::EnsureBackend()
{
    if (_gl)
        return true;
    // A failed start is remembered, so later frames neither retry it nor log the error again.
    if (_failed)
        return false;
    std::string error;
    if (_headless)
    {
        if (OffscreenContext::MakeCurrent(error))
        {
            _gl = GlRenderer::Create(error);
            // A renderer without its target is dropped, so the check below treats this as a failed
            // start and keeps the error text.
            if (_gl && !_gl->UseOffscreenTarget(_width, _height, error))
                _gl.reset();
        }
    }
    else if (Window* window = Window::Main(); window && window->MakeCurrent())
        _gl = GlRenderer::Create(error);
    else
        error = "no window to draw into";
    if (!_gl)
    {
        _failed = true;
        _error = error;
        Log::Error("Rendering is unavailable: {}", error);
        return false;
    }
    return true;
}

bool RenderService::Available()
{
    return EnsureBackend();
}

bool RenderService::DrawFrame(int& width, int& height)
{
    if (!EnsureBackend())
        return false;
    width = _width;
    height = _height;
    if (!_headless)
    {
        Window* window = Window::Main();
        if (!window)
            return false;
        window->MakeCurrent();
        width = window->DrawableWidth();
        height = window->DrawableHeight();
    }
    // The timing covers gathering and submitting, plus the wait when _finishEachFrame is set, but
    // not pixel readback or Present.
    const auto start = std::chrono::steady_clock::now();
    _queue.Build(width, height);
    _queue.ui = &UiDrawList::Current();
    _queue.overlay = DebugOverlay::DrawList();
    _gl->Draw(_queue);
    if (_finishEachFrame)
        _gl->Finish();
    _lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

void RenderService::Capture(const std::string& file, int width, int height)
{
    PixelImage image;
    _gl->ReadPixels(width, height, image);
    std::string error;
    if (image.WritePng(file, &error))
    {
        Log::Info("Screenshot of frame {} written to '{}' ({}x{})", Time::FrameCount(), file, width, height);
        Screenshot::Report(file, true);
    }
    else
    {
        Log::Error("Screenshot failed: {}", error);
        Screenshot::Report(file, false);
    }
}

void RenderService::Render()
{
    // Read ahead of the early returns, since a request by itself is reason enough to draw while
    // headless or paused.
    std::string requested = Screenshot::TakePending();
    const bool scheduled = !_screenshotPath.empty() && Time::FrameCount() == _screenshotFrame;
    const bool capture = scheduled || !requested.empty();
    if (_headless && !_offscreen && !capture)
        return;
    // A minimised window has nothing to show.
    if (!_headless && Platform::IsPaused() && !capture)
        return;

    int width = 0, height = 0;
    if (!DrawFrame(width, height))
    {
        // Every wanted file gets a failure report. With only "a.png" requested, the list is its
        // pointer and a null, so one report goes out.
        for (const std::string* file : {&requested, scheduled ? &_screenshotPath : nullptr})
            if (file && !file->empty())
                Screenshot::Report(*file, false);
        return;
    }
    // Captures come before Present, because swapping buffers can leave the back buffer's contents
    // undefined.
    if (!requested.empty())
        Capture(requested, width, height);
    if (scheduled)
        Capture(_screenshotPath, width, height);
    // The window needs no null check, as DrawFrame returns false without one.
    if (!_headless)
        Window::Main()->Present();
}

bool RenderService::RenderToImage(PixelImage& out)
{
    int width = 0, height = 0;
    if (!DrawFrame(width, height))
        return false;
    _gl->ReadPixels(width, height, out);
    return true;
}

void RenderService::OnShutdown()
{
    if (!_gl)
        return;
    std::string error;
    if (_headless)
    {
        // GL objects are deleted in the current context, so it is bound before the reset and
        // released only afterwards.
        OffscreenContext::MakeCurrent(error);
        _gl.reset();
        OffscreenContext::Release();
    }
    else
    {
        if (Window* window = Window::Main())
            window->MakeCurrent();
        _gl.reset();
    }
}

} // namespace Engine
