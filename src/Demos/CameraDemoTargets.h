#pragma once

#include "Game/Enemy.h"

namespace Demos
{

/// Stands a demo target up as a living enemy (shown, filled, animated), as its chunk would.
inline void BringToLife(Game::Enemy& character)
{
    character.Activate();
}

} // namespace Demos
