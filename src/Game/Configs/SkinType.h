#pragma once

namespace Game::Configs
{

/// The three outfit slots of the character.
enum class SkinType
{
    Head = 0,
    Body = 1,
    Legs = 2,
};

} // namespace Game::Configs
