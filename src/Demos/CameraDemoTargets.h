#pragma once

#include "Game/Enemy.h"

namespace Demos
{

/// Stands a demo target up as a living enemy. A character that knows how to come alive does it
/// itself (shown, filled, animated); one that does not yet gets its alive flag raised directly, so
/// that the demo's shots (and the tests that stand in for a chunk) have someone to kill.
template <class Character = Game::Enemy> void BringToLife(Character& character)
{
    if constexpr (requires { character.Activate(); })
        character.Activate();
    else
    {
        struct Access : Character
        {
            static bool Character::*Alive() { return &Access::_isAlive; }
            static bool Character::*Killed() { return &Access::_isKilled; }
        };
        character.*Access::Alive() = true;
        character.*Access::Killed() = false;
    }
}

} // namespace Demos
