#include "Game/Timer.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Game
{

namespace
{
// Enough for every listener of a level, so steady-state frames never grow the lists.
constexpr size_t ReservedListeners = 16;
} // namespace

Timer::Timer()
{
    _listeners.reserve(ReservedListeners);
    _scratch.reserve(ReservedListeners);
    instance = this;
}

Timer::~Timer()
{
    if (instance == this)
        instance = nullptr;
}

void Timer::Update()
{
    if (_updating)
        return; // a listener calling Update again would run everything twice in one frame
    _updating = true;
    _scratch.assign(_listeners.begin(), _listeners.end());
    try
    {
        for (_cursor = 0; _cursor < _scratch.size(); ++_cursor)
        {
            // Copied: a listener may blank its own slot by removing itself.
            const Listener listener = _scratch[_cursor];
            if (listener.IsAlive())
                listener();
        }
    }
    catch (...)
    {
        _scratch.clear();
        _updating = false;
        throw;
    }
    _scratch.clear();
    _updating = false;
    // Listeners bound to destroyed objects are dropped rather than called.
    std::erase_if(_listeners, [](const Listener& l) { return !l.IsAlive(); });
}

void Timer::DeInit()
{
    _listeners.clear();
    if (instance == this)
        instance = nullptr;
}

void Timer::AddUpdateListener(const Listener& action)
{
    if (!instance)
    {
        Engine::Log::Warning("Timer: no frame timer exists; the update listener is not registered");
        return;
    }
    if (action)
        instance->_listeners.push_back(action);
}

void Timer::RemoveUpdateListener(const Listener& action)
{
    if (!instance)
        return;
    Timer& timer = *instance;
    auto it = std::find(timer._listeners.rbegin(), timer._listeners.rend(), action);
    if (it == timer._listeners.rend())
        return;
    timer._listeners.erase(std::next(it).base());
    // Removed during an update: it does not run later in that update either, since its owner
    // may be gone by then.
    if (timer._updating)
    {
        for (size_t i = timer._scratch.size(); i > timer._cursor + 1; --i)
        {
            if (timer._scratch[i - 1] == action)
            {
                timer._scratch[i - 1] = Listener{};
                break;
            }
        }
    }
}

} // namespace Game
