/*
 * Sets up the renderer's GL objects, runs a frame and reads the picture back. Create calls Init,
 * and Draw then uploads the batch, makes the shadow map when there are casters, clears the target,
 * and draws the cameras, the UI and the overlay in that order. UseOffscreenTarget directs later
 * frames and reads to renderbuffers. The GL context must be current for all of it, destruction
 * included, because releasing makes GL calls too.
 */
#include "Engine/Render/BackendGlRenderer.h"

#include "Engine/Render/BackendGlRendererImpl.h"
#include "Engine/Render/BackendRasterThreads.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/UI/UiDrawList.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace Engine
{

bool GlRenderer::Impl::Init(std::string& error)
{
    // The version is major times ten plus minor: 4.6 gives 46 and passes, 3.1 gives 31 and is
    // refused.
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    if (!BuildPrograms(error))
        return false;

    // The sky has no vertices: its corners come from gl_VertexID, the indices pick its open cells.
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyIbo);
    glBindVertexArray(skyVao);
    // The vertex array remembers this binding, so DrawSky gets its index buffer back by binding
    // `skyVao` alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);

    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glGenBuffers(1, &batchIbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
    glEnableVertexAttribArray(0);
    // Each pointer call records the vertex buffer bound at that moment along with the layout. The
    // offsets come from the struct, so fields may move, but a change of type or component count
    // must be repeated here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, nx)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, er)));

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, r)));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    // Unbound so that a later index buffer bind cannot replace the one recorded for the UI.
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. This texture has one level only and would be
    // incomplete without a plain filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    return true;
}

// Also runs after an Init that stopped halfway; GL ignores a zero name in these delete calls. The
// names are not reset afterwards, so it must run only once on the same Impl.
void GlRenderer::Impl::Release()
{
    ReleasePrograms();
    for (auto* list : {&uiTextures, &overlayTextures})
        for (GpuTexture& t : *list)
            if (t.id)
                glDeleteTextures(1, &t.id);
    GLuint buffers[] = {batchVbo, batchIbo, particleVbo, uiVbo, uiIbo, skyIbo};
    glDeleteBuffers(6, buffers);
    GLuint arrays[] = {skyVao, batchVao, particleVao, uiVao};
    glDeleteVertexArrays(4, arrays);
    glDeleteTextures(1, &whiteTexture);
    // EnsureShadowMap makes both maps and both framebuffers together, so one name tells whether
    // all four exist.
    if (shadowFbo)
    {
        GLuint fbos[] = {shadowFbo, keptFbo};
        GLuint textures[] = {shadowTexture, keptTexture};
        glDeleteFramebuffers(2, fbos);
        glDeleteTextures(2, textures);
    }
    if (targetFbo)
    {
        glDeleteFramebuffers(1, &targetFbo);
        glDeleteRenderbuffers(1, &targetColor);
        glDeleteRenderbuffers(1, &targetDepth);
    }
}

void GlRenderer::Impl::UploadBatch(const RenderQueue& q)
{
    // Kept shadow casters this backend has drawn already need no vertices this frame.
    batch.Build(q, q.firstShadowCaster, HoldsKeptCasters(q) ? q.shadowKeptCount : 0);
    // Bound before the index upload, because GL_ELEMENT_ARRAY_BUFFER refers to the buffer of the
    // current vertex array.
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    const size_t vbytes = batch.vertices.size() * sizeof(WorldVertex);
    // Grows to twice the need: 60000 bytes against a capacity of 40000 allocates 120000. Smaller
    // frames reuse the storage and overwrite its start.
    if (vbytes > batchVboCapacity)
    {
        batchVboCapacity = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVboCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (vbytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), batch.vertices.data());
    const size_t ibytes = batch.indices.size() * sizeof(uint32_t);
    if (ibytes > batchIboCapacity)
    {
        batchIboCapacity = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIboCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (ibytes > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), batch.indices.data());
}

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer()
{
    _impl->Release();
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error)
{
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->_impl->Init(error))
    {
        renderer->_impl->Release();
        // The released Impl is replaced with a fresh one, because the destructor calls Release
        // again when `renderer` goes out of scope and would otherwise delete the same names twice.
        renderer->_impl = std::make_unique<Impl>();
        return nullptr;
    }
    // The rasteriser's workers exist once its context does.
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        name && std::strstr(name, "llvmpipe"))
        RasterThreads::HoldToCores();
    return renderer;
}

bool GlRenderer::UseOffscreenTarget(int width, int height, std::string& error)
{
    Impl& r = *_impl;
    // Asking for the current size again costs nothing, so this can be called before each frame.
    if (r.targetFbo && r.targetWidth == width && r.targetHeight == height)
        return true;
    if (r.targetFbo)
    {
        glDeleteFramebuffers(1, &r.targetFbo);
        glDeleteRenderbuffers(1, &r.targetColor);
        glDeleteRenderbuffers(1, &r.targetDepth);
    }
    glGenFramebuffers(1, &r.targetFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r.targetFbo);
    glGenRenderbuffers(1, &r.targetColor);
    glBindRenderbuffer(GL_RENDERBUFFER, r.targetColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r.targetColor);
    glGenRenderbuffers(1, &r.targetDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, r.targetDepth);
    // Depth and stencil share one buffer. The stencil part is needed by DrawOutlined, which marks
    // silhouettes in it.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, r.targetDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    r.targetWidth = width;
    r.targetHeight = height;
    return true;
}

void GlRenderer::Draw(const RenderQueue& queue)
{
    Impl& r = *_impl;
    r.UploadBatch(queue);
    // Comes after the upload, since the casters are drawn from the batch, and before the cameras,
    // which sample the finished map.
    if (queue.shadows && queue.shadowCasterCount > 0)
        r.DrawShadowMap(queue);

    // The shadow pass leaves its own framebuffer and viewport set, so both are set again for the
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, r.Framebuffer());
    glViewport(0, 0, queue.width, queue.height);
    glDisable(GL_SCISSOR_TEST);
    // The masks limit what a clear can change, so all are opened first.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Whatever no camera covers stays a neutral dark.
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const CameraView& view : queue.cameras)
        r.DrawCamera(queue, view);
    // The UI and the overlay each have their own texture cache, because texture numbers count from
    // zero in each list.
    if (queue.ui)
        r.DrawUi(*queue.ui, r.uiTextures, queue.width, queue.height);
    if (queue.overlay)
        r.DrawUi(*queue.overlay, r.overlayTextures, queue.width, queue.height);
    glBindVertexArray(0);
}

void GlRenderer::ReadPixels(int width, int height, PixelImage& out)
{
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->Framebuffer());
    // The window's picture is taken from the back buffer, so it must be read before the buffers
    // are swapped. An offscreen framebuffer already reads from its colour attachment.
    if (_impl->Framebuffer() == 0)
        glReadBuffer(GL_BACK);
    out.Resize(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads bottom row first; images keep the top row first.
    std::vector<uint8_t> bottomUp(out.rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    // Row y goes to row height - 1 - y: with a height of 3, GL's row 0 becomes the image's row 2
    // and row 1 stays in place.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(height - 1 - y) * row,
                    bottomUp.data() + static_cast<size_t>(y) * row, row);
}

void GlRenderer::Finish()
{
    // Blocks until the GL commands issued so far have completed, not merely been sent.
    glFinish();
}

} // namespace Engine
