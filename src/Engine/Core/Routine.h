#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/RoutineHandle.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine
{

class Component;

/// Waits until the next frame's routine step.
struct NextFrame
{
};
/// Waits until the end of the current frame (after LateUpdate).
struct EndOfFrame
{
};
/// Waits this many seconds of game time (stretched by slow motion).
struct WaitForSeconds
{
    float seconds = 0.0f;
};
/// Waits this many seconds of real time (unaffected by the time scale).
struct WaitForSecondsRealtime
{
    float seconds = 0.0f;
};
/// Waits until the predicate is true, checked once per frame in the routine step.
struct WaitUntil
{
    std::function<bool()> predicate;
};

/// A timed routine: a coroutine that returns Routine and co_awaits the waits above, or another
/// Routine (which then runs to its end before the caller continues). Start it on a component
/// with Component::StartRoutine; it is stopped with that component.
///
///     Routine Blink() { for (;;) { SetVisible(!visible); co_await WaitForSeconds{0.5f}; } }
class Routine
{
  public:
    enum class WaitKind
    {
        None,
        NextFrame,
        EndOfFrame,
        GameTime,
        RealTime,
        Until,
    };

    struct promise_type
    {
        std::coroutine_handle<promise_type> parent{};
        // The innermost running routine of a chain; only meaningful on the outermost one.
        std::coroutine_handle<promise_type> active{};
        std::coroutine_handle<promise_type> root{};
        std::exception_ptr exception{};
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    auto& p = h.promise();
                    if (p.parent)
                    {
                        p.root.promise().active = p.parent;
                        return p.parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct WaitAwaiter
        {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(NextFrame) { return Park(WaitKind::NextFrame, 0.0, {}); }
        WaitAwaiter await_transform(EndOfFrame) { return Park(WaitKind::EndOfFrame, 0.0, {}); }
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        Routine&& await_transform(Routine&& child) { return std::move(child); }

      private:
        WaitAwaiter Park(WaitKind kind, double at, std::function<bool()> pred)
        {
            promise_type& r = root ? root.promise() : *this;
            r.wait = kind;
            r.wakeAt = at;
            r.until = std::move(pred);
            return {};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            if (_handle)
                _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (_handle)
            _handle.destroy();
    }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it inside the caller's chain.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept
    {
        auto& callerPromise = caller.promise();
        Handle rootHandle = callerPromise.root ? callerPromise.root : caller;
        auto& child = _handle.promise();
        child.parent = caller;
        child.root = rootHandle;
        rootHandle.promise().active = _handle;
        return _handle;
    }
    void await_resume()
    {
        if (_handle && _handle.promise().exception)
            std::rethrow_exception(_handle.promise().exception);
    }

  private:
    Handle _handle{};
};

/// The engine's routine scheduler (owned by the frame loop).
class Routines
{
  public:
    /// Starts a routine for `owner` (may be null for engine-owned routines): runs it to its first wait.
    static RoutineHandle Start(Routine routine, Component* owner);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static int RunningCount();

    /// Frame step 4: resumes routines whose next frame, game or real time wait or predicate is due.
    static void ResumeFrameStep();
    /// Frame step 6: resumes routines waiting for the end of this frame.
    static void ResumeEndOfFrame();
    /// Destroys every routine (shutdown and tests).
    static void Reset();
};

} // namespace Engine
