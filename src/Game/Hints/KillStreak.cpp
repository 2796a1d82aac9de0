/*
 * Counts kills that follow closely on one another; Register keeps the count and the last time
 * between calls, while Caption depends on its argument alone.
 */
#include "Game/Hints/KillStreak.h"

namespace Game::Hints
{

int KillStreak::Register(float gameTime)
{
    const float since = gameTime - _lastKillTime;
    // A clock that went back starts a new streak.
    if (_count > 0 && since >= 0.0f && since <= kWindowSeconds)
        ++_count;
    else
        _count = 1;
    _lastKillTime = gameTime;
    return _count;
}

std::string_view KillStreak::Caption(int count)
{
    switch (count)
    {
        case 2:
            return "Double Kill";
        case 3:
            return "Triple Kill";
        case 4:
            return "Killing Spree";
        default:
            return count >= 5 ? "Rampage" : std::string_view{};
    }
}

} // namespace Game::Hints
