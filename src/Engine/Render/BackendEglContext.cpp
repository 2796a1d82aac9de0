/*
 * Obtains an OpenGL context that draws into framebuffer objects, with no window surface involved.
 * The first MakeCurrent runs Create, which goes through display, API choice and context in that
 * order and stops at the first failure with a message. The result lives in one function-local
 * static, so a success is shared by later calls and a failure is reported again without another
 * attempt.
 */
#include "Engine/Render/BackendEglContext.h"

#include <cstdlib>
#include <epoxy/egl.h>

namespace Engine
{
namespace
{
struct EglState
{
    // Set before Create runs, so a machine that failed once gets the stored `error` back at each
    // later call.
    bool tried = false;
    bool ok = false;
    std::string error;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

EglState& Egl()
{
    static EglState state;
    return state;
}

std::string EglError(const char* what)
{
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

void Create(EglState& s)
{
    // Passing no display asks for client extensions, which can be queried before a display exists.
    // If the extension or its entry point is absent, the default display is tried instead.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            s.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (s.display == EGL_NO_DISPLAY)
        s.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (s.display == EGL_NO_DISPLAY)
    {
        s.error = "no EGL display (is Mesa's libgl1-mesa-dri installed?)";
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(s.display, &major, &minor))
    {
        s.error = EglError("eglInitialize");
        return;
    }
    // EGL starts out with OpenGL ES as the bound API, so desktop OpenGL must be chosen before the
    // context is created.
    if (!eglBindAPI(EGL_OPENGL_API))
    {
        s.error = EglError("eglBindAPI(OpenGL)");
        return;
    }
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // Rendering goes to framebuffer objects, so no config (and no surface) is needed.
    s.context = eglCreateContext(s.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (s.context == EGL_NO_CONTEXT)
    {
        s.error = EglError("eglCreateContext(3.3 core)");
        return;
    }
    s.ok = true;
}
} // namespace

bool OffscreenContext::MakeCurrent(std::string& error)
{
    EglState& s = Egl();
    if (!s.tried)
    {
        s.tried = true;
        Create(s);
    }
    if (!s.ok)
    {
        error = s.error;
        return false;
    }
    // EGL lets a context be current on one thread at a time; another thread can take it only after
    // Release on the first.
    if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context))
    {
        error = EglError("eglMakeCurrent");
        return false;
    }
    return true;
}

void OffscreenContext::Release()
{
    EglState& s = Egl();
    if (s.ok)
        eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace Engine
