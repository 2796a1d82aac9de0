#pragma once

#include "Engine/Core/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

namespace Engine
{

template <class Signature> class Delegate;

/// A callable that compares by value: a member handler is identified by (target, member
/// function), so a freshly made Bind(this, &X::OnFoo) equals an earlier one; a lambda handler is
/// identified by the token it received when it was wrapped (copies share it).
/// A handler bound to an engine object reports itself dead once that object is destroyed.
template <class... Args> class Delegate<void(Args...)>
{
  public:
    Delegate() = default;

    template <class T> static Delegate Bind(T* target, void (T::*method)(Args...))
    {
        Delegate d;
        d._target = target;
        static_assert(sizeof(method) <= sizeof(d._method), "member function pointer too large");
        std::memcpy(d._method.data(), &method, sizeof(method));
        d._invoke = [](const Delegate& self, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, self._method.data(), sizeof(m));
            (static_cast<T*>(self._target)->*m)(std::forward<Args>(args)...);
        };
        if constexpr (std::is_base_of_v<Object, T>)
            d._owner = static_cast<Object*>(target)->Handle();
        else if constexpr (std::is_polymorphic_v<T>)
        {
            if (auto* obj = dynamic_cast<Object*>(target))
                d._owner = obj->Handle();
        }
        return d;
    }

    template <class T> static Delegate Bind(T* target, void (T::*method)(Args...) const)
    {
        Delegate d;
        d._target = const_cast<void*>(static_cast<const void*>(target));
        static_assert(sizeof(method) <= sizeof(d._method), "member function pointer too large");
        std::memcpy(d._method.data(), &method, sizeof(method));
        d._invoke = [](const Delegate& self, Args... args) {
            void (T::*m)(Args...) const;
            std::memcpy(&m, self._method.data(), sizeof(m));
            (static_cast<const T*>(self._target)->*m)(std::forward<Args>(args)...);
        };
        if constexpr (std::is_base_of_v<Object, T>)
            d._owner = static_cast<const Object*>(target)->Handle();
        return d;
    }

    /// Wraps a callable under a new identity token. `owner`, when given, ties its life to an object.
    template <class F>
    requires std::is_invocable_v<F&, Args...>
    static Delegate FromCallable(F&& f, const Object* owner = nullptr)
    {
        Delegate d;
        d._callable = std::make_shared<std::function<void(Args...)>>(std::forward<F>(f));
        d._target = d._callable.get();
        d._invoke = [](const Delegate& self, Args... args) { (*self._callable)(std::forward<Args>(args)...); };
        if (owner)
            d._owner = owner->Handle();
        return d;
    }

    void operator()(Args... args) const
    {
        if (_invoke)
            _invoke(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return _invoke != nullptr; }
    /// False once the object it is bound to has been destroyed.
    bool IsAlive() const { return _invoke && (_owner.index == 0 || Object::IsAlive(_owner)); }
    /// The object a member handler is bound to (null for lambdas).
    const void* Target() const { return _callable ? nullptr : _target; }

    bool operator==(const Delegate& o) const
    {
        return _target == o._target && _invoke == o._invoke && _method == o._method;
    }

  private:
    using Invoker = void (*)(const Delegate&, Args...);

    void* _target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    Invoker _invoke = nullptr;
    ObjectHandle _owner{};
    std::shared_ptr<std::function<void(Args...)>> _callable;
};

/// Shorthand: Bind(this, &Foo::OnBar).
template <class T, class... Args> Delegate<void(Args...)> Bind(T* target, void (T::*method)(Args...))
{
    return Delegate<void(Args...)>::Bind(target, method);
}

} // namespace Engine
