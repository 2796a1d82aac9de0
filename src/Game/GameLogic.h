#pragma once

namespace Game
{

/// Which shooters a level uses and whether dynamite is placed before it starts.
enum class GameLogic
{
    Default = 0,
    PlaceDynamite = 1,
    OnlyBombs = 2,
};

} // namespace Game
