/*
 * Keeps one program-wide table of named handler thunks and, for an event, runs the handlers of
 * that name on a game object's active components.
 */
#include "Engine/Animation/AnimationEvent.h"

#include "Engine/Core/GameObject.h"

#include <map>
#include <string>

namespace Engine
{
namespace
{
std::multimap<std::string, AnimationEvents::Thunk, std::less<>>& Handlers()
{
    // Built on first use, so Register works from static initialisers in other source files, whose
    // order is not fixed.
    static std::multimap<std::string, AnimationEvents::Thunk, std::less<>> handlers;
    return handlers;
}
} // namespace

bool AnimationEvents::Register(std::string_view function, Thunk thunk)
{
    Handlers().emplace(std::string(function), thunk);
    return true;
}

bool AnimationEvents::HasHandler(std::string_view function)
{
    return Handlers().find(function) != Handlers().end();
}

int AnimationEvents::Dispatch(GameObject& target, const AnimationEvent& event)
{
    auto [first, last] = Handlers().equal_range(event.function);
    if (first == last)
        return 0;
    int ran = 0;
    // By index: a handler may add components.
    const auto& components = target.Components();
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled())
            continue;
        for (auto it = first; it != last; ++it)
            if (it->second(c, event))
            {
                ++ran;
                // One accepted thunk per component and event: a name registered for both a base
                // and a derived type still runs once.
                break;
            }
    }
    return ran;
}

} // namespace Engine
