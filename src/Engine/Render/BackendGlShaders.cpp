#include "Engine/Core/Log.h"
#include "Engine/Render/BackendGlRendererImpl.h"

#include <cstdio>
#include <string>

namespace Engine
{
namespace
{
// ---------------------------------------------------------------------------------------------
// Shaders. Every triangle takes its own flat shade from its face normal. Without point lights a
// geometry stage works the face's light out once for its three corners, and the pixels only
// blend what reaches them (and look the sun's shadow up); with point lights, whose light changes
// across a face, the pixels take the normal from screen-space derivatives of the world position
// and light themselves.

// Vertices arrive in world space with the material applied (see RenderBatch). What does not
// depend on the face's normal is worked out here, once a corner, and reaches the pixels split in
// two: the colour the light scales and the colour added as it is, both with the fog already in
// (`mix(c, fog, f)` is linear in c). Pixels are what the software rasteriser pays for: every
// value passed down is interpolated at each of them.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
// With the face stage these go to it under the names it reads; without, straight to the pixels.
#if FACE_STAGE
#define vWorld gWorld
#define vLit gLit
#define vFixed gFixed
#define vShadowPos gShadowPos
#endif
out vec3 vWorld;
out vec3 vLit;
out vec4 vFixed;
#if SHADOWS
out vec3 vShadowPos;
#endif
void main()
{
    float unlit = mod(aEmission.a, 2.0);
    float fogAmount = 0.0;
#if FOG
    fogAmount = clamp((length(uCameraPos - aPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
#endif
    float keep = 1.0 - fogAmount;
    vWorld = aPosition;
    vLit = aColor.rgb * ((1.0 - unlit) * keep);
    vFixed = vec4((aColor.rgb * unlit + aEmission.rgb) * keep + uFogColor * fogAmount, aColor.a);
#if SHADOWS
    // The sun's projection is orthographic: w stays 1.
    vShadowPos = (uShadowViewProj * vec4(aPosition, 1.0)).xyz * 0.5 + 0.5;
    // A surface that takes no shadow compares in front of everything in the map.
    if (aEmission.a < 2.0)
        vShadowPos.z = -1.0;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Compiled in variants (see LitVariant): the software rasteriser runs every branch of a shader,
// taken or not, so features the frame does not use are left out rather than switched off.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vLit;
in vec4 vFixed;
#if SHADOWS
in vec3 vShadowPos;
#endif
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
out vec4 fragColor;
float SunShadow(float ndl)
{
#if SHADOWS
    // One filtered lookup compares the four nearest texels: soft enough edges for this look. Off
    // the map's sides the border reads as nothing in the way.
    float lit = texture(uShadowMap, vec3(vShadowPos.xy, vShadowPos.z - (0.0008 + 0.0025 * (1.0 - max(ndl, 0.0)))));
    return mix(1.0, lit, uShadowStrength * step(vShadowPos.z, 1.0) * step(0.0, ndl));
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
    fragColor = vec4(vLit * light + vFixed.rgb, vFixed.a);
}
)";

// One face's light, the same sums the per-pixel path does with the same normal, handed to its
// corners: what they show fully lit, and what the sun's shadow takes from that where it falls.
const char* kLitFaceGeometry = R"(
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
in vec3 gWorld[];
in vec3 gLit[];
in vec4 gFixed[];
#if SHADOWS
in vec3 gShadowPos[];
out vec3 vShadowPos;
out vec3 vShadowed;
flat out float vBias;
#endif
out vec4 vColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
void main()
{
    vec3 n = normalize(cross(gWorld[1] - gWorld[0], gWorld[2] - gWorld[0]));
    // The side the camera sees: the camera is on one side of the face's whole plane.
    if (dot(n, uCameraPos - gWorld[0]) < 0.0)
        n = -n;
    float ndl = dot(n, -uSunDir);
    // Wrapped diffuse: the terminator is soft and faces turned away are not pitch black.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 sun = uSunColor * diffuse;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + sun;
#if SHADOWS
    float bias = 0.0008 + 0.0025 * (1.0 - max(ndl, 0.0));
    vec3 shadowed = sun * (uShadowStrength * step(0.0, ndl));
#endif
    for (int i = 0; i < 3; ++i)
    {
        gl_Position = gl_in[i].gl_Position;
        vColor = vec4(gLit[i] * light + gFixed[i].rgb, gFixed[i].a);
#if SHADOWS
        vShadowPos = gShadowPos[i];
        vShadowed = gLit[i] * shadowed;
        vBias = bias;
#endif
        EmitVertex();
    }
    EndPrimitive();
}
)";

const char* kLitFaceFragment = R"(
in vec4 vColor;
#if SHADOWS
in vec3 vShadowPos;
in vec3 vShadowed;
flat in float vBias;
uniform sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;
void main()
{
    vec3 c = vColor.rgb;
#if SHADOWS
    // One filtered lookup compares the four nearest texels: soft enough edges for this look. Off
    // the map's sides the border reads as nothing in the way.
    float lit = texture(uShadowMap, vec3(vShadowPos.xy, vShadowPos.z - vBias));
    c -= vShadowed * ((1.0 - lit) * step(vShadowPos.z, 1.0));
#endif
    fragColor = vec4(c, vColor.a);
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

// Drawn after the opaque world at the far plane, so only the pixels nothing covers are coloured.
// A grid over the screen (uCells, a cell from every six of gl_VertexID) takes the gradient at
// its corners: rows some twenty pixels apart follow the curve closely, and the pixels then only
// blend two colours instead of each working out its own view direction.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec2 uCells;
out vec3 vColor;
void main()
{
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    // Two triangles a cell: (0,0) (1,0) (1,1), (0,0) (1,1) (0,1).
    vec2 offset = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0,
                       corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
    float columns = uCells.x;
    vec2 at = vec2(mod(float(cell), columns), floor(float(cell) / columns)) + offset;
    vec2 p = at / uCells * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = clamp(dir.y, -1.0, 1.0);
    vColor = y >= 0.0 ? mix(uHorizon, uTop, pow(y, uExponent)) : mix(uHorizon, uBottom, pow(-y, uExponent));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vColor, 1.0);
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

GLuint CompileShader(GLenum type, const char* source, std::string& error)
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

GLuint Link(const char* vertex, const char* fragment, std::string& error, const char* geometry = nullptr)
{
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
    if (!vs)
        return 0;
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return 0;
    }
    GLuint gs = 0;
    if (geometry)
    {
        gs = CompileShader(GL_GEOMETRY_SHADER, geometry, error);
        if (!gs)
        {
            glDeleteShader(vs);
            glDeleteShader(fs);
            return 0;
        }
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    if (gs)
        glAttachShader(program, gs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (gs)
        glDeleteShader(gs);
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

} // namespace

bool GlRenderer::Impl::BuildPrograms(std::string& error)
{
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
    skyU = {sky.Uniform("uInvViewProj"), sky.Uniform("uCameraPos"), sky.Uniform("uTop"),  sky.Uniform("uHorizon"),
            sky.Uniform("uBottom"),      sky.Uniform("uExponent"),  sky.Uniform("uCells")};
    particleU = {particles.Uniform("uViewProj"), particles.Uniform("uCameraPos"), particles.Uniform("uFog"),
                 particles.Uniform("uFogColor"), particles.Uniform("uAdditive")};
    uiViewport = ui.Uniform("uViewport");
    uiTexture = ui.Uniform("uTexture");

    return true;
}

GlRenderer::Impl::LitVariant* GlRenderer::Impl::LitProgram(bool shadows, bool pointLights, bool fog)
{
    LitVariant& v = litVariants[(shadows ? 1 : 0) | (pointLights ? 2 : 0) | (fog ? 4 : 0)];
    if (v.program.id)
        return &v;
    // Point lights change across a face: only then do the pixels light themselves.
    const bool faceStage = !pointLights;
    char header[128];
    std::snprintf(
        header, sizeof(header),
        "#version 330 core\n#define SHADOWS %d\n#define POINT_LIGHTS %d\n#define FOG %d\n#define FACE_STAGE %d\n",
        shadows ? 1 : 0, pointLights ? 1 : 0, fog ? 1 : 0, faceStage ? 1 : 0);
    const std::string vertex = std::string(header) + kLitVertex;
    const std::string fragment = std::string(header) + (faceStage ? kLitFaceFragment : kLitFragment);
    const std::string geometry = faceStage ? std::string(header) + kLitFaceGeometry : std::string();
    v.program.id = Link(vertex.c_str(), fragment.c_str(), litError, faceStage ? geometry.c_str() : nullptr);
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

void GlRenderer::Impl::ReleasePrograms()
{
    for (Program* p : {&depth, &outline, &sky, &particles, &ui})
        if (p->id)
            glDeleteProgram(p->id);
    for (LitVariant& v : litVariants)
        if (v.program.id)
            glDeleteProgram(v.program.id);
}

} // namespace Engine
