#pragma once

namespace Game
{

/// The tutorials a player completes once; each is one bit of the stored completion set.
enum class TutorialType
{
    KillEnemy = 0,
    Explosion = 1,
    Hostage = 2,
};

} // namespace Game
