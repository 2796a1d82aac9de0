#pragma once

namespace Game::Boosters
{

/// Values are stored and sent to analytics: never renumber.
enum class BoosterType
{
    Shield = 0,
    Weapon = 1,
};

} // namespace Game::Boosters
