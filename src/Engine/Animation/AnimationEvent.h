#pragma once

#include "Engine/Content/ContentMacros.h"

#include <string_view>
#include <type_traits>

namespace Engine
{

class Animator;
class Component;
class GameObject;

/// What an animation event passes to its handler.
struct AnimationEvent
{
    std::string_view function;
    std::string_view stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    /// The state that raised it.
    std::string_view state;
    const Animator* animator = nullptr;
};

/// Named handlers for animation events. A controller's event names a function; when it fires, every
/// active component on the animator's object whose type registered a handler of that name is
/// called:  SPIRE_ANIMATION_EVENT(PopUp, OnShown)  (a public method taking nothing or a
/// `const AnimationEvent&`). Handlers registered for a base class run on derived components too.
class AnimationEvents
{
  public:
    /// Calls `handler` if the component has the handler's type; returns whether it did.
    using Thunk = bool (*)(Component& component, const AnimationEvent& event);

    static bool Register(std::string_view function, Thunk thunk);
    /// Runs the handlers named event.function on the components of `target`; returns how many ran.
    static int Dispatch(GameObject& target, const AnimationEvent& event);
    static bool HasHandler(std::string_view function);
};

template <class T, auto Method> bool AnimationEventThunk(Component& component, const AnimationEvent& event)
{
    T* target = dynamic_cast<T*>(&component);
    if (!target)
        return false;
    if constexpr (std::is_invocable_v<decltype(Method), T&, const AnimationEvent&>)
        (target->*Method)(event);
    else
        (target->*Method)();
    return true;
}

} // namespace Engine

/// At namespace scope in the component's .cpp: SPIRE_ANIMATION_EVENT(PopUp, OnShown).
#define SPIRE_ANIMATION_EVENT(Type, Method)                                                                            \
    static const bool SPIRE_DETAIL_UNIQUE(spireAnimationEvent) =                                                       \
        ::Engine::AnimationEvents::Register(#Method, &::Engine::AnimationEventThunk<Type, &Type::Method>);
