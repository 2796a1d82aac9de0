/*
 * Turns a RenderQueue into GL draws: the shadow map first, then each camera's view, then the UI
 * lists. World geometry is drawn from one shared batch, which must be uploaded before
 * DrawShadowMap or DrawCamera runs. Within a camera the order is opaque items, sky, outlined
 * items, transparent items and particles, since the later ones test against depth the opaque items
 * wrote. SetLitUniforms leaves its chosen program in `litCurrent`, and the outline and transparent
 * steps rebind it from there. Passes share GL state, so each sets what it needs and turns depth
 * writes back on at its end.
 */
#include "Engine/Math/Mathf.h"
#include "Engine/Render/BackendGlRendererImpl.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/UI/UiDrawList.h"

#include <algorithm>

namespace Engine
{
using GlDetail::SetColor3;
using GlDetail::SetMatrix;
using GlDetail::SetVec3;

void GlRenderer::Impl::DrawRange(IndexRange range)
{
    if (range.count == 0)
        return;
    glBindVertexArray(batchVao);
    // With an index buffer bound, the pointer argument is a byte offset: a range starting at index
    // 300 begins at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(range.first) * sizeof(uint32_t)));
}

void GlRenderer::Impl::EnsureShadowMap(int size)
{
    // The maps are kept until the requested size changes; both are then rebuilt together, because
    // the copy between them needs equal sizes.
    if (shadowFbo && shadowSize == size)
        return;
    if (shadowFbo)
    {
        GLuint fbos[] = {shadowFbo, keptFbo};
        GLuint textures[] = {shadowTexture, keptTexture};
        glDeleteFramebuffers(2, fbos);
        glDeleteTextures(2, textures);
    }
    shadowSize = size;
    // The new kept map holds no casters yet. Zero never matches in HoldsKeptCasters, so the next
    // DrawShadowMap with kept casters draws them again.
    keptKey = 0;
    GLuint* targets[][2] = {{&shadowTexture, &shadowFbo}, {&keptTexture, &keptFbo}};
    for (auto& [texture, fbo] : targets)
    {
        glGenTextures(1, texture);
        glBindTexture(GL_TEXTURE_2D, *texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Past the map's sides the far plane: whatever lies there is lit.
        const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        // With comparison on, a lookup returns how far the reference depth passes the test instead
        // of the depth itself, and linear filtering then softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *texture, 0);
        // There is no colour attachment, and in GL 3.3 a framebuffer whose draw or read buffer
        // names a missing attachment is incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
}

void GlRenderer::Impl::DrawItems(const RenderQueue& q, uint32_t first, uint32_t count)
{
    // Runs that share face culling go down as one draw.
    uint32_t i = first;
    const uint32_t end = first + count;
    while (i < end)
    {
        const bool doubleSided = (q.items[i].flags & DrawItem::DoubleSided) != 0;
        // Grows the run while the next item has the same flag. With first = 10 and sides single,
        // single, double, single, the draws are (10, 2), (12, 1) and (13, 1). Items are never
        // reordered, so blended items keep the order of the queue.
        uint32_t run = 1;
        while (i + run < end && ((q.items[i + run].flags & DrawItem::DoubleSided) != 0) == doubleSided)
            ++run;
        if (doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        DrawRange(batch.Range(i, run));
        i += run;
    }
}

// Expects the depth program and the shadow pass's state to be set already. With `clear` false the
// casters are added to whatever depth the map holds, which is how the moving ones go over the
// copied map.
void GlRenderer::Impl::DrawCasters(GLuint fbo, bool clear, uint32_t first, uint32_t count)
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (clear)
        glClear(GL_DEPTH_BUFFER_BIT);
    DrawRange(batch.Range(first, count));
}

// True when the kept map already holds this queue's kept casters at the right size. UploadBatch
// asks before it builds the batch and DrawShadowMap asks again before drawing; the two answers
// must agree, because on true the batch is told to leave those casters out. Nothing between the
// two calls may therefore change `keptKey` or the map, except a resize, for which the answer was
// already false.
bool GlRenderer::Impl::HoldsKeptCasters(const RenderQueue& q) const
{
    return q.shadows && q.shadowKeptKey != 0 && keptKey == q.shadowKeptKey && shadowFbo &&
           shadowSize == q.shadowMapSize;
}

void GlRenderer::Impl::DrawShadowMap(const RenderQueue& q)
{
    // Comes before the kept casters are looked at, since a change of size throws away the kept map
    // and its key.
    EnsureShadowMap(q.shadowMapSize);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    // Without the depth test nothing would be written to the map at all.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glUseProgram(depth.id);
    SetMatrix(depthViewProj, q.shadowViewProjection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes. Without it a lit
    // surface would be compared with its own rounded depth and show stripes of shadow.
    glPolygonOffset(1.5f, 3.0f);
    // Faces turned away from the sun are left out: half the triangles, and their depth is the one
    // that would cast onto the lit side anyway.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Kept casters come first in the caster range. With 10 casters of which 7 are kept, the first
    // 7 go to the kept map once per key, and the other 3 are drawn over a copy of it each frame. A
    // key of zero means nothing is kept and takes the plain path.
    const uint32_t kept = q.shadowKeptKey != 0 ? std::min(q.shadowKeptCount, q.shadowCasterCount) : 0;
    if (kept == 0)
        DrawCasters(shadowFbo, true, q.firstShadowCaster, q.shadowCasterCount);
    else
    {
        // The map keeps the nearest depth whatever the order, so the kept casters drawn once and
        // the others drawn over a copy of them make the same map as all of them drawn together.
        if (!HoldsKeptCasters(q))
        {
            DrawCasters(keptFbo, true, q.firstShadowCaster, kept);
            keptKey = q.shadowKeptKey;
        }
        // A depth blit needs GL_NEAREST and matching formats, which EnsureShadowMap gives both
        // maps. The scissor test also limits blits, so it has to be off here, as set above.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo);
        glBlitFramebuffer(0, 0, shadowSize, shadowSize, 0, 0, shadowSize, shadowSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        DrawCasters(shadowFbo, false, q.firstShadowCaster + kept, q.shadowCasterCount - kept);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::DrawSky(const RenderQueue& q, const CameraView& view)
{
    // At the far plane behind everything already drawn; no depth written.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky.id);
    SetMatrix(skyU.invViewProj, view.viewProjection.Inverse());
    SetVec3(skyU.cameraPos, view.position);
    SetColor3(skyU.top, q.settings.sky.top);
    SetColor3(skyU.horizon, q.settings.sky.horizon);
    SetColor3(skyU.bottom, q.settings.sky.bottom);
    // A floor of 0.01 keeps a zero or negative setting from reaching the shader.
    glUniform1f(skyU.exponent, Mathf::Max(q.settings.sky.exponent, 0.01f));
    glUniform2f(skyU.cells, static_cast<float>(view.skyColumns), static_cast<float>(view.skyRows));
    // Only the cells where the sky may show, six corners each, in one draw (a draw per run would
    // cost the driver more than the cells it leaves out).
    skyIndices.clear();
    // The end is cut to the runs that exist, so a view whose range goes past the list draws fewer
    // cells and reads nothing outside it.
    const uint32_t end = std::min(view.firstSkyRun + view.skyRunCount, static_cast<uint32_t>(q.skyRuns.size()));
    for (uint32_t i = view.firstSkyRun; i < end; ++i)
        for (uint32_t v = q.skyRuns[i].firstCell * 6; v < (q.skyRuns[i].firstCell + q.skyRuns[i].cellCount) * 6; ++v)
            skyIndices.push_back(v);
    if (!skyIndices.empty())
    {
        // The element buffer binding belongs to the vertex array, so this must come before the
        // buffer calls below, or they would write to another pass's indices.
        glBindVertexArray(skyVao);
        const size_t bytes = skyIndices.size() * sizeof(uint32_t);
        // Storage grows to twice the need and is never shrunk, so a slowly rising count does not
        // reallocate every frame. Allocating discards the old contents, which is harmless because
        // the full list is written next.
        if (bytes > skyIboCapacity)
        {
            skyIboCapacity = bytes * 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyIboCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), skyIndices.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyIndices.size()), GL_UNSIGNED_INT, nullptr);
    }
    // Later passes rely on depth writes being on, and a depth clear does nothing while they are
    // off.
    glDepthMask(GL_TRUE);
}

void GlRenderer::Impl::SetLitUniforms(const RenderQueue& q, const CameraView& view)
{
    // The variant is chosen by what the frame uses: shadows, point lights and fog. When that one
    // cannot be had, the plain variant is used and the scene is drawn without those effects.
    LitVariant* v = LitProgram(q.shadows, !q.pointLights.empty(), q.settings.fog);
    if (!v)
        v = LitProgram(false, false, false);
    // DrawSky and DrawOutlined switch to other programs; this is how the lit one is found again
    // without setting its uniforms a second time.
    litCurrent = v;
    glUseProgram(v->program.id);
    SetMatrix(v->viewProj, view.viewProjection);
    SetMatrix(v->shadowViewProj, q.shadowViewProjection);
    SetVec3(v->cameraPos, view.position);
    SetVec3(v->sunDir, q.sunDirection);
    SetColor3(v->sunColor, q.sunColor);
    SetColor3(v->ambientSky, q.settings.ambientSky);
    SetColor3(v->ambientGround, q.settings.ambientGround);
    glUniform3f(v->fog, q.settings.fogStart, q.settings.fogEnd, q.settings.fog ? 1.0f : 0.0f);
    SetColor3(v->fogColor, q.settings.fogColor);
    glUniform1f(v->shadowStrength, Mathf::Clamp01(q.settings.shadowStrength));
    // The shadow map sits on unit 1. Unit 0 is made active again afterwards, so later texture
    // binds do not replace the map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, q.shadows ? shadowTexture : 0);
    glUniform1i(v->shadowMap, 1);
    glActiveTexture(GL_TEXTURE0);
    float posRange[16] = {};
    float colors[12] = {};
    const int count = static_cast<int>(q.pointLights.size());
    for (int i = 0; i < count; ++i)
    {
        const PointLightData& p = q.pointLights[static_cast<size_t>(i)];
        posRange[i * 4 + 0] = p.position.x;
        posRange[i * 4 + 1] = p.position.y;
        posRange[i * 4 + 2] = p.position.z;
        posRange[i * 4 + 3] = p.range;
        colors[i * 3 + 0] = p.color.r;
        colors[i * 3 + 1] = p.color.g;
        colors[i * 3 + 2] = p.color.b;
    }
    glUniform1i(v->pointCount, count);
    glUniform4fv(v->pointPosRange, 4, posRange);
    glUniform3fv(v->pointColor, 4, colors);
}

void GlRenderer::Impl::DrawOutlined(const RenderQueue& q, const CameraView& view, uint32_t index)
{
    const DrawItem& d = q.items[index];
    const IndexRange range = batch.itemRanges[index];
    // Each outlined item gets its own stencil number from 1 to 255, so most items need no clear
    // between them. The 256th would not fit in eight bits, so the stencil is cleared and numbering
    // restarts at 1. DrawCamera resets the count to 0, and its scissor keeps this clear inside the
    // camera's rectangle.
    if (++stencilRef > 255)
    {
        glClear(GL_STENCIL_BUFFER_BIT);
        stencilRef = 1;
    }
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);

    // 1. Mark the silhouette, drawing nothing, so the outline can go round it and not across it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, stencilRef, 0xFF);
    // The number is written only where the depth test passes, so parts hidden behind nearer
    // geometry are not marked.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUseProgram(litCurrent->program.id);
    DrawRange(range);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // 2. The fill, faded to its share.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (d.fill > 0.0f)
    {
        // The fill ignores the stencil. Culling is turned on for it because back faces would
        // otherwise be blended as well and make the fill denser.
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        DrawRange(range);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }

    // 3. The grown hull, outside the silhouette only.
    glStencilFunc(GL_NOTEQUAL, stencilRef, 0xFF);
    glUseProgram(outline.id);
    SetMatrix(outlineU.viewProj, view.viewProjection);
    glUniform2f(outlineU.viewport, view.pixelRect.width, view.pixelRect.height);
    glUniform1f(outlineU.width, d.outlineWidth);
    glUniform4f(outlineU.color, d.outlineColor.r, d.outlineColor.g, d.outlineColor.b, d.outlineColor.a);
    SetVec3(outlineU.cameraPos, view.position);
    glUniform3f(outlineU.fog, q.settings.fogStart, q.settings.fogEnd, q.settings.fog ? 1.0f : 0.0f);
    SetColor3(outlineU.fogColor, q.settings.fogColor);
    const bool blend = d.outlineColor.a < 1.0f;
    if (blend)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    DrawRange(range);
    if (blend)
        glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glUseProgram(litCurrent->program.id);
}

void GlRenderer::Impl::DrawParticles(const RenderQueue& q, const CameraView& view)
{
    // A view's particle vertices lie together, blended first and additive after. With
    // firstParticleVertex 600, 300 blended and 120 additive, vertices 600 to 1019 are copied to
    // the start of the buffer, and the additive draw begins at 300 there.
    const uint32_t total = view.blendedParticleVertices + view.additiveParticleVertices;
    if (total == 0)
        return;
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    const size_t bytes = static_cast<size_t>(total) * sizeof(ParticleVertex);
    if (bytes > particleCapacity)
    {
        particleCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                    q.particleVertices.data() + view.firstParticleVertex);

    glUseProgram(particles.id);
    SetMatrix(particleU.viewProj, view.viewProjection);
    SetVec3(particleU.cameraPos, view.position);
    glUniform3f(particleU.fog, q.settings.fogStart, q.settings.fogEnd, q.settings.fog ? 1.0f : 0.0f);
    SetColor3(particleU.fogColor, q.settings.fogColor);
    glDisable(GL_CULL_FACE);
    // Particles are still hidden by solid geometry through the depth test, but write no depth, so
    // a near one does not cut out those drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    if (view.blendedParticleVertices > 0)
    {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(particleU.additive, 0);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(view.blendedParticleVertices));
    }
    if (view.additiveParticleVertices > 0)
    {
        // Colours are added to the target unscaled by alpha, so the order within the additive
        // group does not matter.
        glBlendFunc(GL_ONE, GL_ONE);
        glUniform1i(particleU.additive, 1);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(view.blendedParticleVertices),
                     static_cast<GLsizei>(view.additiveParticleVertices));
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Impl::DrawCamera(const RenderQueue& q, const CameraView& view)
{
    const GLint x = static_cast<GLint>(view.pixelRect.x), y = static_cast<GLint>(view.pixelRect.y);
    const GLsizei w = static_cast<GLsizei>(view.pixelRect.width), h = static_cast<GLsizei>(view.pixelRect.height);
    // The size is cut to whole pixels first, so a rectangle 0.5 pixels wide counts as empty and
    // the camera is skipped.
    if (w <= 0 || h <= 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(x, y, w, h);
    // Clears ignore the viewport. Without the scissor, one camera's clear would wipe the views of
    // cameras drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Clears obey the write masks, so both are opened before the switch below.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    switch (view.clearFlags)
    {
        case CameraClearFlags::SolidColor:
            glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        // The colour is left alone because DrawSky paints the open background later.
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    stencilRef = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise is set as the front because GL's default is counterclockwise; with the default,
    // culling would remove the faces meant to be seen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    SetLitUniforms(q, view);
    DrawItems(q, view.firstItem, view.opaqueCount);
    // Drawn after the opaque items so that the depth test rejects the sky wherever they cover it.
    if (view.clearFlags == CameraClearFlags::Skybox)
    {
        DrawSky(q, view);
        glUseProgram(litCurrent->program.id);
    }
    // A view's items lie in the order opaque, outlined, transparent. With firstItem 20, 50 opaque
    // and 2 outlined, the outlined items are 70 and 71 and the transparent ones start at 72.
    for (uint32_t i = 0; i < view.outlineCount; ++i)
        DrawOutlined(q, view, view.firstItem + view.opaqueCount + i);
    if (view.transparentCount > 0)
    {
        glUseProgram(litCurrent->program.id);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items test depth but do not write it, so one surface does not remove another
        // that is drawn later behind it.
        glDepthMask(GL_FALSE);
        DrawItems(q, view.firstItem + view.opaqueCount + view.outlineCount, view.transparentCount);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawParticles(q, view);
    glDisable(GL_SCISSOR_TEST);
}

// Uploads changed textures, then draws the list's commands in order with no depth test, so later
// commands cover earlier ones. `textures` is the cache for this one list, matched by position, and
// must be the same vector from frame to frame.
void GlRenderer::Impl::DrawUi(const UiDrawList& list, std::vector<GpuTexture>& textures, int width, int height)
{
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty())
        return;
    // Textures come back when their version moves on (a new atlas page, a re-baked font).
    if (textures.size() < list.textures.size())
        textures.resize(list.textures.size());
    for (size_t i = 0; i < list.textures.size(); ++i)
    {
        const UiTexture& src = list.textures[i];
        GpuTexture& dst = textures[i];
        // The pixel data must be exactly four bytes per pixel: 256 by 128 needs 131072. A source
        // that does not fit is skipped, and a texture uploaded for it before stays in use.
        const bool valid = src.width > 0 && src.height > 0 &&
                           src.rgba.size() == static_cast<size_t>(src.width) * static_cast<size_t>(src.height) * 4;
        if (!valid || (dst.id && dst.version == src.version && dst.width == src.width && dst.height == src.height))
            continue;
        if (!dst.id)
            glGenTextures(1, &dst.id);
        glBindTexture(GL_TEXTURE_2D, dst.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src.width, src.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, src.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dst.version = src.version;
        dst.width = src.width;
        dst.height = src.height;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque. Drawing alpha 0.5 over 1.0
    // gives 0.5 + 0.5 = 1.0; with the colour factors it would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui.id);
    glUniform2f(uiViewport, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);

    // Binding the vertex array also selects its index buffer. The vertex buffer binding is not
    // part of it, so that one is bound separately for the upload.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    if (vbytes > uiVboCapacity)
    {
        uiVboCapacity = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVboCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    const size_t ibytes = list.indices.size() * sizeof(uint32_t);
    if (ibytes > uiIboCapacity)
    {
        uiIboCapacity = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIboCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

    for (const UiDrawCommand& c : list.commands)
    {
        // Commands that are empty or reach past the index list are skipped. The sum is made in
        // size_t, so a large start does not wrap round and pass the check.
        if (c.indexCount == 0 || static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size())
            continue;
        // A command with a negative or unknown texture number, or one whose texture was never
        // uploaded, is drawn with the white pixel.
        GLuint texture = whiteTexture;
        if (c.texture >= 0 && static_cast<size_t>(c.texture) < textures.size() &&
            textures[static_cast<size_t>(c.texture)].id)
            texture = textures[static_cast<size_t>(c.texture)].id;
        glBindTexture(GL_TEXTURE_2D, texture);
        if (c.clip)
        {
            glEnable(GL_SCISSOR_TEST);
            // Negative sizes become zero, since glScissor rejects them and would leave the
            // previous clip in force. The position is passed on unflipped, so it must already
            // count from the bottom left as GL does.
            glScissor(static_cast<GLint>(c.clipX), static_cast<GLint>(c.clipY),
                      static_cast<GLsizei>(Mathf::Max(c.clipWidth, 0.0f)),
                      static_cast<GLsizei>(Mathf::Max(c.clipHeight, 0.0f)));
        }
        else
            glDisable(GL_SCISSOR_TEST);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace Engine
