#pragma once

#include "Engine/Core/Delegate.h"

#include <cstddef>
#include <vector>

namespace Game
{

/// The gameplay scene's per-frame relay: parameterless listeners run in the order they were added,
/// once per Update, which the level controller calls first in each frame. Listeners may add or
/// remove listeners while they run: one added during an Update first runs in the next, one removed
/// during an Update does not run later in it.
///
/// Creating a Timer makes it the scene's Timer::instance; DeInit (or destroying it) clears that.
class Timer
{
  public:
    using Listener = Engine::Delegate<void()>;

    /// The scene's timer; null while none exists.
    static inline Timer* instance = nullptr;

    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Update();
    /// Empties the list and clears Timer::instance.
    void DeInit();

    /// Appends to the instance's list (a listener added twice runs twice). Without an instance
    /// nothing is registered and a warning is logged.
    static void AddUpdateListener(const Listener& action);
    /// Removes the most recently added occurrence; no effect when absent.
    static void RemoveUpdateListener(const Listener& action);

    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

  private:
    std::vector<Listener> _listeners;
    std::vector<Listener> _scratch;
    size_t _cursor = 0;
    bool _updating = false;
};

} // namespace Game
