#pragma once

namespace Game
{

/// How the chunks of a level are laid out and how the camera rig travels past them.
enum class GameMode
{
    AroundTower = 0,      // chunks stacked as tower floors; the rig circles the tower
    BetweenBuildings = 1, // chunks side by side along a street
};

} // namespace Game
