#pragma once

namespace Game::Configs
{

/// The three kinds of gun; a weapon skin's strength is ranked within its kind.
enum class GunType
{
    Pistol = 0,
    Automate = 1,
    Shotgun = 2,
};

} // namespace Game::Configs
