#pragma once

// The GL renderer's state, shared by its files: programs (BackendGlShaders.cpp), passes
// (BackendGlPasses.cpp) and buffers, targets and the frame (BackendGlRenderer.cpp).

#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/BackendGlRenderer.h"
#include "Engine/Render/RenderBatch.h"

#include <cstddef>
#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace Engine
{

class RenderQueue;
struct CameraView;
struct UiDrawList;

namespace GlDetail
{
struct Program
{
    GLuint id = 0;
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
};

struct GpuTexture
{
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
};

inline void SetMatrix(GLint location, const Matrix4x4& m)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

inline void SetVec3(GLint location, Vector3 v)
{
    glUniform3f(location, v.x, v.y, v.z);
}

inline void SetColor3(GLint location, Color c)
{
    glUniform3f(location, c.r, c.g, c.b);
}
} // namespace GlDetail

struct GlRenderer::Impl
{
    using Program = GlDetail::Program;
    using GpuTexture = GlDetail::GpuTexture;

    struct LitVariant
    {
        Program program;
        GLint viewProj, shadowViewProj, cameraPos, sunDir, sunColor, ambientSky, ambientGround, fog, fogColor,
            shadowMap, shadowStrength, pointCount, pointPosRange, pointColor;
    };
    /// Indexed by shadows | point lights << 1 | fog << 2; compiled when first needed.
    LitVariant litVariants[8]{};
    LitVariant* litCurrent = nullptr;
    std::string litError;
    Program depth, outline, sky, particles, ui;
    GLint depthViewProj = -1;
    struct
    {
        GLint viewProj, viewport, width, color, cameraPos, fog, fogColor;
    } outlineU{};
    struct
    {
        GLint invViewProj, cameraPos, top, horizon, bottom, exponent, cells;
    } skyU{};
    struct
    {
        GLint viewProj, cameraPos, fog, fogColor, additive;
    } particleU{};
    GLint uiViewport = -1, uiTexture = -1;

    RenderBatch batch;
    GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
    size_t batchVboCapacity = 0, batchIboCapacity = 0;

    GLuint skyVao = 0, skyIbo = 0;
    size_t skyIboCapacity = 0;
    /// The corners of the sky's open cells (kept from frame to frame).
    std::vector<uint32_t> skyIndices;
    GLuint particleVao = 0, particleVbo = 0;
    size_t particleCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboCapacity = 0, uiIboCapacity = 0;
    GLuint whiteTexture = 0;
    std::vector<GpuTexture> uiTextures;
    std::vector<GpuTexture> overlayTextures;

    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    /// The kept map (see RenderQueue::shadowKeptKey): the depth of the casters that stand still,
    /// copied into the shadow map each frame before the others are drawn.
    GLuint keptFbo = 0, keptTexture = 0;
    uint64_t keptKey = 0;

    GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
    int targetWidth = 0, targetHeight = 0;

    int stencilRef = 0;

    // Buffers and textures (BackendGlRenderer.cpp).
    bool Init(std::string& error);
    void Release();
    void UploadBatch(const RenderQueue& q);

    // Programs (BackendGlShaders.cpp).
    bool BuildPrograms(std::string& error);
    void ReleasePrograms();
    LitVariant* LitProgram(bool shadows, bool pointLights, bool fog);

    // Passes (BackendGlPasses.cpp).
    void DrawRange(IndexRange range);
    void EnsureShadowMap(int size);
    void DrawShadowMap(const RenderQueue& q);
    void DrawCasters(GLuint fbo, bool clear, uint32_t first, uint32_t count);
    /// Whether the kept map holds the queue's kept casters already (drawn for its key and size).
    bool HoldsKeptCasters(const RenderQueue& q) const;
    void DrawCamera(const RenderQueue& q, const CameraView& view);
    void DrawSky(const RenderQueue& q, const CameraView& view);
    void SetLitUniforms(const RenderQueue& q, const CameraView& view);
    void DrawItems(const RenderQueue& q, uint32_t first, uint32_t count);
    void DrawOutlined(const RenderQueue& q, const CameraView& view, uint32_t index);
    void DrawParticles(const RenderQueue& q, const CameraView& view);
    void DrawUi(const UiDrawList& list, std::vector<GpuTexture>& textures, int width, int height);
    GLuint Framebuffer() const { return targetFbo; }
};

} // namespace Engine
