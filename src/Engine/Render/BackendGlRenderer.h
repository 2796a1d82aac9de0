#pragma once

#include <memory>
#include <string>

namespace Engine
{

class RenderQueue;
struct PixelImage;

/// Submits a RenderQueue to OpenGL 3.3 core. Lives while a context is current (the window's or
/// the offscreen one) and must be destroyed with that context still current.
class GlRenderer
{
  public:
    /// Null, with `error` set, when the current context cannot run the renderer.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws into framebuffer 0 (the window) unless an offscreen target is in use.
    void Draw(const RenderQueue& queue);
    /// Renders into an RGBA8 + depth/stencil framebuffer of this size from now on.
    bool UseOffscreenTarget(int width, int height, std::string& error);
    /// The last frame drawn, top row first.
    void ReadPixels(int width, int height, PixelImage& out);
    /// Waits for the GPU (benchmarks time whole frames).
    void Finish();

  private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
