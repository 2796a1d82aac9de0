#pragma once

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"
#include "Generic/GameEvent.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace Generic
{

/// The process-wide publish/subscribe bus, keyed by the exact record type. It survives scene
/// loads; listeners bound to destroyed engine objects are dropped rather than called.
///
/// A dispatch walks the listeners as they were when it began: a listener added during it first
/// runs in the next dispatch, one removed during it still runs if it had not yet. An exception
/// from a listener stops that dispatch and reaches the caller of Dispatch.
class GlobalEventDispatcher
{
  public:
    template <class T> using Listener = Engine::Delegate<void(const T&)>;

    /// Created on first use; never replaced or destroyed.
    static GlobalEventDispatcher& Instance();

    GlobalEventDispatcher(const GlobalEventDispatcher&) = delete;
    GlobalEventDispatcher& operator=(const GlobalEventDispatcher&) = delete;

    /// Appends; adding the same listener twice makes it run twice per dispatch.
    template <class T> void AddListener(const Listener<T>& listener)
    {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from Generic::GameEvent");
        if (!listener)
            return; // an empty delegate would leave an entry with no listener
        auto& slot = _delegates[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<TypedEntry<T>>();
        static_cast<TypedEntry<T>&>(*slot).event.Add(listener);
    }

    template <class T, class X> void AddListener(X* target, void (X::*method)(const T&))
    {
        AddListener<T>(Listener<T>::Bind(target, method));
    }

    /// Removes the most recently added occurrence; no effect when it is not registered.
    template <class T> void RemoveListener(const Listener<T>& listener)
    {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from Generic::GameEvent");
        auto it = _delegates.find(std::type_index(typeid(T)));
        if (it == _delegates.end())
            return;
        auto& event = static_cast<TypedEntry<T>&>(*it->second).event;
        event.Remove(listener);
        if (event.Empty())
            _delegates.erase(it);
    }

    template <class T, class X> void RemoveListener(X* target, void (X::*method)(const T&))
    {
        RemoveListener<T>(Listener<T>::Bind(target, method));
    }

    template <class T> void RemoveAllListeners()
    {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from Generic::GameEvent");
        _delegates.erase(std::type_index(typeid(T)));
    }

    /// Calls the listeners of exactly T (not those of T's base records).
    template <class T> void Dispatch(const T& gameEvent)
    {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from Generic::GameEvent");
        auto it = _delegates.find(std::type_index(typeid(T)));
        if (it == _delegates.end())
            return;
        // A listener may remove the last listener (erasing this entry) or clear the bus while we
        // are still inside the event: hold our own reference until the dispatch is over.
        std::shared_ptr<EntryBase> keepAlive = it->second;
        static_cast<const TypedEntry<T>&>(*keepAlive).event.Invoke(gameEvent);
    }

    /// Removes every entry.
    void Clear();

    template <class T> bool HasEntry() const { return _delegates.contains(std::type_index(typeid(T))); }

    /// Registered listeners of exactly T, duplicates counted.
    template <class T> int ListenerCount() const
    {
        auto it = _delegates.find(std::type_index(typeid(T)));
        return it == _delegates.end() ? 0 : static_cast<const TypedEntry<T>&>(*it->second).event.Count();
    }

  private:
    struct EntryBase
    {
        EntryBase() = default;
        EntryBase(const EntryBase&) = delete;
        EntryBase& operator=(const EntryBase&) = delete;
        virtual ~EntryBase() = default;
    };

    template <class T> struct TypedEntry final : EntryBase
    {
        Engine::Event<const T&> event;
    };

    GlobalEventDispatcher() = default;

    std::unordered_map<std::type_index, std::shared_ptr<EntryBase>> _delegates;
};

} // namespace Generic
