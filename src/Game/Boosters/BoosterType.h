#pragma once

namespace Game::Boosters
{

/// The advantages a player can take into a level.
enum class BoosterType
{
    Shield = 0,
    Weapon = 1,
};

} // namespace Game::Boosters
