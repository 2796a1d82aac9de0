/*
 * Opens an SDL window with an OpenGL context and translates SDL events into calls on Input,
 * Screen, Platform and Application. RefreshSize stores the drawable size and the points-to-pixels
 * scale, and HandleEvent uses both to place mouse and finger positions, so a size change has to be
 * handled before later positions come out right. PumpEvents first empties the event queue, then
 * holds the caller for as long as Platform reports a pause. It therefore has to keep handling
 * events while it waits, since one of them ends the pause.
 */
#include "Engine/Platform/BackendSdlWindow.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Screen.h"

#include <SDL.h>

namespace Engine
{
namespace
{
// The three ranges rely on KeyCode's letters, digits and function keys being consecutive: SDLK_c
// is 2 past SDLK_a and becomes KeyCode::A + 2. A key without a mapping gives None, which
// HandleEvent still queues.
KeyCode ToKeyCode(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key)
    {
        case SDLK_ESCAPE:
        // The Android back button arrives as this key, so it acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// SDL counts left 1, middle 2, right 3, while Input gets left 0, right 1, middle 2, so subtracting
// one would swap the last two. Other buttons give -1, which HandleEvent drops.
int ToButton(Uint8 button)
{
    switch (button)
    {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const ApplicationOptions& options, std::string& error)
{
    // Touch and mouse are told apart here; Input makes the first finger drive the mouse itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Leaves high-DPI drawables enabled. With SDL_WINDOW_ALLOW_HIGHDPI below, the drawable can
    // then have more pixels than the window has points.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("SDL video did not start: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL quietly falls back to drivers that show nothing; playing "in a window"
    // there would run blind. Only someone who asks for such a driver by name gets one.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asking. With the variable unset, "dummy" is refused
    // here; with SDL_VIDEODRIVER=dummy it passes.
    if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
    {
        error = std::string("no display to open a window on (SDL found only the '") + driver + "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // The constructor is private and out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->_window = SDL_CreateWindow("SPIRE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window)
    {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context)
    {
        // SDL's message is copied before the return, because returning destroys w, whose
        // destructor closes the window and quits the subsystems.
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval set next applies to the current context, so the context has to be current
    // first.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // The frame loop paces itself; vertical sync, where there is one, keeps frames from tearing.
    if (SDL_GL_SetSwapInterval(1) != 0)
        SDL_GL_SetSwapInterval(0);
    // Asks for the diagonal DPI of display 0. If SDL does not know it, Screen keeps the value it
    // had.
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0)
        Screen::SetDpi(ddpi);
    // Without this first reading the drawable size would stay 0x0 until a size event arrived.
    w->RefreshSize();
    Log::Info("Window {}x{} (drawable {}x{}) on the '{}' video driver", options.width, options.height,
              w->_drawableWidth, w->_drawableHeight, SDL_GetCurrentVideoDriver());
    return w;
}

// Window::Main is cleared only if it still points here, so it cannot dangle and another registered
// window stays in place. The context goes before the window it belongs to.
SdlWindow::~SdlWindow()
{
    if (Window::Main() == this)
        Window::SetMain(nullptr);
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_screenSaverDisabled)
        SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::MakeCurrent()
{
    return SDL_GL_MakeCurrent(_window, _context) == 0;
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(_window);
}

// Takes over a new size only as a whole: if one of the four numbers is zero or less, the old
// values stay, which also keeps the divisions finite. A window of 800x600 points with a 1600x1200
// drawable gives a scale of 2 on both axes.
void SdlWindow::RefreshSize()
{
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0)
        return;
    _drawableWidth = pw;
    _drawableHeight = ph;
    _pointsToPixelsX = static_cast<float>(pw) / static_cast<float>(ww);
    _pointsToPixelsY = static_cast<float>(ph) / static_cast<float>(wh);
    Screen::SetResolution(pw, ph);
}

void SdlWindow::PumpEvents()
{
    // Compares the wanted state with the one last applied, so SDL is called here on a change and
    // not every frame.
    if (Platform::NeverSleep() != _screenSaverDisabled)
    {
        _screenSaverDisabled = Platform::NeverSleep();
        if (_screenSaverDisabled)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(&e);
    // Minimised: nothing runs until the window comes back (or the player closes it).
    const Application* app = Application::Current();
    // Each wait ends after 100 ms at the latest, so a quit request is noticed even when no event
    // comes. With no current Application, only the end of the pause leaves this loop.
    while (Platform::IsPaused() && !(app && app->QuitRequested()))
        if (SDL_WaitEventTimeout(&e, 100))
            HandleEvent(&e);
}

// The event comes as a const void* so that the header needs no SDL include; it must point to an
// SDL_Event.
void SdlWindow::HandleEvent(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // SDL gives points with y growing downwards; Input gets pixels with y growing upwards. With a
    // drawable height of 1200 and a scale of 2, y = 100 becomes 1200 - 200 = 1000.
    auto mouse = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * _pointsToPixelsX,
                       static_cast<float>(_drawableHeight) - static_cast<float>(y) * _pointsToPixelsY};
    };
    // Finger positions are fractions of the window, so they need the drawable size but not the
    // points scale. At height 1200, y = 0.25 becomes 0.75 * 1200 = 900.
    auto finger = [&](float x, float y) {
        return Vector2{x * static_cast<float>(_drawableWidth), (1.0f - y) * static_cast<float>(_drawableHeight)};
    };
    switch (e.type)
    {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Platform::NotifyPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Platform::NotifyPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event)
            {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Platform::NotifyPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    Platform::NotifyPaused(false);
                    // RefreshSize ignores a zero size reported while minimised, so the size is
                    // read again once the window is back.
                    RefreshSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Platform::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Platform::NotifyFocus(false);
                    // Releases that happen while another window has the focus are not reported
                    // here, so a held key or button could otherwise seem stuck down.
                    Input::QueueCancelAll();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL marks mouse events it makes from touches with this id. The finger cases already
            // report those touches, so taking both would count them twice.
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (int button = ToButton(e.button.button); button >= 0)
                Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerMove(Input::MouseSource, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // Wheel values are scroll steps, not positions, so no pixel scaling applies.
            Input::QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
            // A finger keeps its id from down to up, which ties the three finger events together.
            Input::QueuePointerDown(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::QueuePointerMove(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::QueuePointerUp(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key queues a single press and later a single
            // release.
            if (e.key.repeat == 0)
                Input::QueueKey(ToKeyCode(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

} // namespace Engine
