#pragma once

#include "Engine/Core/Delegate.h"

#include <memory>
#include <vector>

namespace Engine
{

/// Token for a lambda handler added to an Event; pass it back to Remove.
struct EventToken
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const EventToken&) const = default;
};

/// Multicast notification. Handlers run in the order they were added. Invoke walks the handler
/// list as it was when the call began: handlers added during a call first run in the next one,
/// handlers removed during a call still run in it if they had not yet. Handlers bound to a
/// destroyed object are dropped, never called. An exception from a handler stops the call and
/// propagates to the caller of Invoke.
template <class... Args> class Event
{
  public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T> void Add(T* target, void (T::*method)(Args...)) { Add(Handler::Bind(target, method)); }
    template <class T> void Remove(T* target, void (T::*method)(Args...)) { Remove(Handler::Bind(target, method)); }

    void Add(const Handler& handler)
    {
        if (!handler)
            return;
        Writable().push_back({handler, 0});
    }

    /// Removes the most recently added occurrence; no effect when absent.
    void Remove(const Handler& handler)
    {
        if (!_handlers)
            return;
        for (size_t i = _handlers->size(); i-- > 0;)
        {
            if ((*_handlers)[i].handler == handler)
            {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    /// Adds a lambda; `owner`, when given, drops the handler once that object is destroyed.
    template <class F>
    requires std::is_invocable_v<F&, Args...> EventToken AddListener(F&& f, const Object* owner = nullptr)
    {
        static uint64_t nextToken = 1;
        EventToken token{nextToken++};
        Writable().push_back({Handler::FromCallable(std::forward<F>(f), owner), token.id});
        return token;
    }

    void Remove(EventToken token)
    {
        if (!_handlers || !token)
            return;
        for (size_t i = 0; i < _handlers->size(); ++i)
        {
            if ((*_handlers)[i].token == token.id)
            {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Clear() { _handlers.reset(); }
    bool Empty() const { return Count() == 0; }
    int Count() const { return _handlers ? static_cast<int>(_handlers->size()) : 0; }
    bool Contains(const Handler& handler) const
    {
        if (_handlers)
            for (const Entry& e : *_handlers)
                if (e.handler == handler)
                    return true;
        return false;
    }

    void Invoke(Args... args) const
    {
        // Holding the list keeps it alive and unchanged for this call: writers copy it first.
        std::shared_ptr<std::vector<Entry>> snapshot = _handlers;
        if (!snapshot)
            return;
        for (const Entry& e : *snapshot)
            if (e.handler.IsAlive())
                e.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    struct Entry
    {
        Handler handler;
        uint64_t token = 0;
    };

    std::vector<Entry>& Writable()
    {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Entry>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Entry>>(*_handlers); // a call is walking the old list
        else
            PruneDead();
        return *_handlers;
    }

    void PruneDead()
    {
        std::erase_if(*_handlers, [](const Entry& e) { return !e.handler.IsAlive(); });
    }

    std::shared_ptr<std::vector<Entry>> _handlers;
};

} // namespace Engine
