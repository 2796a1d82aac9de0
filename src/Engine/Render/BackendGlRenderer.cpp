#include "Engine/Render/BackendGlRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderBatch.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/UI/UiDrawList.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace Engine
{
namespace
{
// ---------------------------------------------------------------------------------------------
// Shaders. Lighting is per pixel with the face normal taken from screen-space derivatives of the
// world position, which is what gives every triangle its own flat shade.

// Vertices arrive in world space with the material applied (see RenderBatch).
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec4 vAlbedo;
out vec3 vEmission;
out vec4 vShadowPos;
flat out vec2 vFlags;
void main()
{
    vec4 world = vec4(aPosition, 1.0);
    vWorld = aPosition;
    vAlbedo = aColor;
    vEmission = aEmission.rgb;
    vShadowPos = uShadowViewProj * world;
    vFlags = vec2(mod(aEmission.a, 2.0), step(2.0, aEmission.a));
    gl_Position = uViewProj * world;
}
)";

// Compiled in variants (see LitVariant): the software rasteriser runs every branch of a shader,
// taken or not, so features the frame does not use are left out rather than switched off.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec4 vAlbedo;
in vec3 vEmission;
in vec4 vShadowPos;
flat in vec2 vFlags;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
out vec4 fragColor;
float SunShadow(float ndl)
{
#if SHADOWS
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    // One filtered lookup compares the four nearest texels: soft enough edges for this look.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - (0.0008 + 0.0025 * (1.0 - max(ndl, 0.0)))));
    float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0) * step(p.z, 1.0);
    return mix(1.0, lit, uShadowStrength * vFlags.y * inside * step(0.0, ndl));
#else
    return 1.0;
#endif
}
void main()
{
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPos - vWorld;
    if (dot(n, toCamera) < 0.0)
        n = -n;
    float ndl = dot(n, -uSunDir);
    // Wrapped diffuse: the terminator is soft and faces turned away are not pitch black.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * (diffuse * SunShadow(ndl));
#if POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i)
    {
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * (fall * fall) * clamp(dot(n, d / max(dist, 1e-4)) * 0.7 + 0.3, 0.0, 1.0);
    }
#endif
    // Unlit surfaces take their colour as it is.
    light = mix(light, vec3(1.0), vFlags.x);
    vec3 color = vAlbedo.rgb * light + vEmission;
#if FOG
    float f = clamp((length(toCamera) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
#endif
    fragColor = vec4(color, vAlbedo.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main()
{
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Pushes the mesh out along its averaged normals by a fixed number of pixels.
const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
out vec3 vWorld;
void main()
{
    vec4 world = vec4(aPosition, 1.0);
    vec3 n = aNormal;
    vec4 clip = uViewProj * world;
    vec4 clipN = uViewProj * vec4(world.xyz + n * 0.01, 1.0);
    vec2 dir = clipN.xy / clipN.w - clip.xy / clip.w;
    float len = length(dir);
    if (len > 1e-6)
        clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
    vWorld = world.xyz;
    gl_Position = clip;
}
)";

const char* kOutlineFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main()
{
    vec3 color = uColor.rgb;
    if (uFog.z > 0.5)
        color = mix(color, uFogColor, clamp((length(uCameraPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0));
    fragColor = vec4(color, uColor.a);
}
)";

// Drawn after the opaque world at the far plane, so only the pixels nothing covers are shaded.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec4 vFar;
void main()
{
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main()
{
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    float y = clamp(dir.y, -1.0, 1.0);
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, pow(y, uExponent)) : mix(uHorizon, uBottom, pow(-y, uExponent));
    fragColor = vec4(color, 1.0);
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aUvKind;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
flat out float vKind;
out vec4 vColor;
out float vDistance;
void main()
{
    vUv = aUvKind.xy;
    vKind = aUvKind.z;
    vColor = aColor;
    vDistance = length(aPosition - uCameraPos);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
flat in float vKind;
in vec4 vColor;
in float vDistance;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main()
{
    float d = length(vUv * 2.0 - 1.0);
    float a;
    if (vKind < 0.5)
        a = 1.0 - smoothstep(0.15, 1.0, d);
    else if (vKind < 1.5)
        a = 1.0 - smoothstep(0.8, 1.0, d);
    else
        a = 1.0;
    a *= vColor.a;
    if (a <= 0.004)
        discard;
    float f = uFog.z > 0.5 ? clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 0.0;
    if (uAdditive == 1)
        fragColor = vec4(vColor.rgb * a * (1.0 - f), 1.0);
    else
        fragColor = vec4(mix(vColor.rgb, uFogColor, f), a);
}
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint Compile(GLenum type, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs)
        return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("shader program did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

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

void SetMatrix(GLint location, const Matrix4x4& m)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

void SetVec3(GLint location, Vector3 v)
{
    glUniform3f(location, v.x, v.y, v.z);
}

void SetColor3(GLint location, Color c)
{
    glUniform3f(location, c.r, c.g, c.b);
}
} // namespace

struct GlRenderer::Impl
{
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
        GLint invViewProj, cameraPos, top, horizon, bottom, exponent;
    } skyU{};
    struct
    {
        GLint viewProj, cameraPos, fog, fogColor, additive;
    } particleU{};
    GLint uiViewport = -1, uiTexture = -1;

    RenderBatch batch;
    GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
    size_t batchVboCapacity = 0, batchIboCapacity = 0;

    GLuint emptyVao = 0;
    GLuint particleVao = 0, particleVbo = 0;
    size_t particleCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboCapacity = 0, uiIboCapacity = 0;
    GLuint whiteTexture = 0;
    std::vector<GpuTexture> uiTextures;
    std::vector<GpuTexture> overlayTextures;

    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;

    GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
    int targetWidth = 0, targetHeight = 0;

    int stencilRef = 0;

    bool Init(std::string& error);
    void Release();
    LitVariant* LitProgram(bool shadows, bool pointLights, bool fog);
    void UploadBatch(const RenderQueue& q);
    void DrawRange(IndexRange range);
    void EnsureShadowMap(int size);
    void DrawShadowMap(const RenderQueue& q);
    void DrawCamera(const RenderQueue& q, const CameraView& view);
    void DrawSky(const RenderQueue& q, const CameraView& view);
    void SetLitUniforms(const RenderQueue& q, const CameraView& view);
    void DrawItems(const RenderQueue& q, uint32_t first, uint32_t count);
    void DrawOutlined(const RenderQueue& q, const CameraView& view, uint32_t index);
    void DrawParticles(const RenderQueue& q, const CameraView& view);
    void DrawUi(const UiDrawList& list, std::vector<GpuTexture>& textures, int width, int height);
    GLuint Framebuffer() const { return targetFbo; }
};

bool GlRenderer::Impl::Init(std::string& error)
{
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    struct
    {
        Program* program;
        const char* vs;
        const char* fs;
    } programs[] = {{&depth, kDepthVertex, kDepthFragment},
                    {&outline, kOutlineVertex, kOutlineFragment},
                    {&sky, kSkyVertex, kSkyFragment},
                    {&particles, kParticleVertex, kParticleFragment},
                    {&ui, kUiVertex, kUiFragment}};
    for (auto& p : programs)
    {
        p.program->id = Link(p.vs, p.fs, error);
        if (!p.program->id)
            return false;
    }
    // The plainest variant is built now so a broken driver is found at start-up.
    if (!LitProgram(false, false, false))
    {
        error = litError;
        return false;
    }
    depthViewProj = depth.Uniform("uViewProj");
    outlineU = {outline.Uniform("uViewProj"), outline.Uniform("uViewport"),  outline.Uniform("uWidth"),
                outline.Uniform("uColor"),    outline.Uniform("uCameraPos"), outline.Uniform("uFog"),
                outline.Uniform("uFogColor")};
    skyU = {sky.Uniform("uInvViewProj"), sky.Uniform("uCameraPos"), sky.Uniform("uTop"),
            sky.Uniform("uHorizon"),     sky.Uniform("uBottom"),    sky.Uniform("uExponent")};
    particleU = {particles.Uniform("uViewProj"), particles.Uniform("uCameraPos"), particles.Uniform("uFog"),
                 particles.Uniform("uFogColor"), particles.Uniform("uAdditive")};
    uiViewport = ui.Uniform("uViewport");
    uiTexture = ui.Uniform("uTexture");

    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glGenBuffers(1, &batchIbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, nx)));
    glEnableVertexAttribArray(2);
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
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    return true;
}

void GlRenderer::Impl::Release()
{
    for (Program* p : {&depth, &outline, &sky, &particles, &ui})
        if (p->id)
            glDeleteProgram(p->id);
    for (LitVariant& v : litVariants)
        if (v.program.id)
            glDeleteProgram(v.program.id);
    for (auto* list : {&uiTextures, &overlayTextures})
        for (GpuTexture& t : *list)
            if (t.id)
                glDeleteTextures(1, &t.id);
    GLuint buffers[] = {batchVbo, batchIbo, particleVbo, uiVbo, uiIbo};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {emptyVao, batchVao, particleVao, uiVao};
    glDeleteVertexArrays(4, arrays);
    glDeleteTextures(1, &whiteTexture);
    if (shadowFbo)
    {
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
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
    batch.Build(q);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    const size_t vbytes = batch.vertices.size() * sizeof(WorldVertex);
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

void GlRenderer::Impl::DrawRange(IndexRange range)
{
    if (range.count == 0)
        return;
    glBindVertexArray(batchVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(range.first) * sizeof(uint32_t)));
}

void GlRenderer::Impl::EnsureShadowMap(int size)
{
    if (shadowFbo && shadowSize == size)
        return;
    if (shadowFbo)
    {
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
    }
    shadowSize = size;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void GlRenderer::Impl::DrawItems(const RenderQueue& q, uint32_t first, uint32_t count)
{
    // Runs that share face culling go down as one draw.
    uint32_t i = first;
    const uint32_t end = first + count;
    while (i < end)
    {
        const bool doubleSided = (q.items[i].flags & DrawItem::DoubleSided) != 0;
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

void GlRenderer::Impl::DrawShadowMap(const RenderQueue& q)
{
    EnsureShadowMap(q.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    // Without the depth test nothing would be written to the map at all.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth.id);
    SetMatrix(depthViewProj, q.shadowViewProjection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Faces turned away from the sun are left out: half the triangles, and their depth is the one
    // that would cast onto the lit side anyway.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawRange(batch.Range(q.firstShadowCaster, q.shadowCasterCount));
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
    glUniform1f(skyU.exponent, Mathf::Max(q.settings.sky.exponent, 0.01f));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

GlRenderer::Impl::LitVariant* GlRenderer::Impl::LitProgram(bool shadows, bool pointLights, bool fog)
{
    LitVariant& v = litVariants[(shadows ? 1 : 0) | (pointLights ? 2 : 0) | (fog ? 4 : 0)];
    if (v.program.id)
        return &v;
    char header[96];
    std::snprintf(header, sizeof(header),
                  "#version 330 core\n#define SHADOWS %d\n#define POINT_LIGHTS %d\n#define FOG %d\n", shadows ? 1 : 0,
                  pointLights ? 1 : 0, fog ? 1 : 0);
    std::string fragment = header;
    fragment += kLitFragment;
    v.program.id = Link(kLitVertex, fragment.c_str(), litError);
    if (!v.program.id)
    {
        Log::Error("Lit shader variant failed: {}", litError);
        return nullptr;
    }
    const Program& p = v.program;
    v.viewProj = p.Uniform("uViewProj");
    v.shadowViewProj = p.Uniform("uShadowViewProj");
    v.cameraPos = p.Uniform("uCameraPos");
    v.sunDir = p.Uniform("uSunDir");
    v.sunColor = p.Uniform("uSunColor");
    v.ambientSky = p.Uniform("uAmbientSky");
    v.ambientGround = p.Uniform("uAmbientGround");
    v.fog = p.Uniform("uFog");
    v.fogColor = p.Uniform("uFogColor");
    v.shadowMap = p.Uniform("uShadowMap");
    v.shadowStrength = p.Uniform("uShadowStrength");
    v.pointCount = p.Uniform("uPointCount");
    v.pointPosRange = p.Uniform("uPointPosRange");
    v.pointColor = p.Uniform("uPointColor");
    return &v;
}

void GlRenderer::Impl::SetLitUniforms(const RenderQueue& q, const CameraView& view)
{
    LitVariant* v = LitProgram(q.shadows, !q.pointLights.empty(), q.settings.fog);
    if (!v)
        v = LitProgram(false, false, false);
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
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUseProgram(litCurrent->program.id);
    DrawRange(range);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // 2. The fill, faded to its share.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (d.fill > 0.0f)
    {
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
    if (w <= 0 || h <= 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    switch (view.clearFlags)
    {
        case CameraClearFlags::SolidColor:
            glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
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
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    SetLitUniforms(q, view);
    DrawItems(q, view.firstItem, view.opaqueCount);
    if (view.clearFlags == CameraClearFlags::Skybox)
    {
        DrawSky(q, view);
        glUseProgram(litCurrent->program.id);
    }
    for (uint32_t i = 0; i < view.outlineCount; ++i)
        DrawOutlined(q, view, view.firstItem + view.opaqueCount + i);
    if (view.transparentCount > 0)
    {
        glUseProgram(litCurrent->program.id);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawItems(q, view.firstItem + view.opaqueCount + view.outlineCount, view.transparentCount);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawParticles(q, view);
    glDisable(GL_SCISSOR_TEST);
}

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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui.id);
    glUniform2f(uiViewport, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);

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
        if (c.indexCount == 0 || static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size())
            continue;
        GLuint texture = whiteTexture;
        if (c.texture >= 0 && static_cast<size_t>(c.texture) < textures.size() &&
            textures[static_cast<size_t>(c.texture)].id)
            texture = textures[static_cast<size_t>(c.texture)].id;
        glBindTexture(GL_TEXTURE_2D, texture);
        if (c.clip)
        {
            glEnable(GL_SCISSOR_TEST);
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
        renderer->_impl = std::make_unique<Impl>();
        return nullptr;
    }
    return renderer;
}

bool GlRenderer::UseOffscreenTarget(int width, int height, std::string& error)
{
    Impl& r = *_impl;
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
    if (queue.shadows && queue.shadowCasterCount > 0)
        r.DrawShadowMap(queue);

    glBindFramebuffer(GL_FRAMEBUFFER, r.Framebuffer());
    glViewport(0, 0, queue.width, queue.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Whatever no camera covers stays a neutral dark.
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const CameraView& view : queue.cameras)
        r.DrawCamera(queue, view);
    if (queue.ui)
        r.DrawUi(*queue.ui, r.uiTextures, queue.width, queue.height);
    if (queue.overlay)
        r.DrawUi(*queue.overlay, r.overlayTextures, queue.width, queue.height);
    glBindVertexArray(0);
}

void GlRenderer::ReadPixels(int width, int height, PixelImage& out)
{
    glBindFramebuffer(GL_FRAMEBUFFER, _impl->Framebuffer());
    if (_impl->Framebuffer() == 0)
        glReadBuffer(GL_BACK);
    out.Resize(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads bottom row first; images keep the top row first.
    std::vector<uint8_t> bottomUp(out.rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(height - 1 - y) * row,
                    bottomUp.data() + static_cast<size_t>(y) * row, row);
}

void GlRenderer::Finish()
{
    glFinish();
}

} // namespace Engine
