#pragma once

#include <string_view>

namespace Game::Hints
{

/// Groups kills into streaks: a kill within kWindowSeconds of game time of the previous kill
/// extends the streak, a later one starts a new streak. Game time, so slow motion stretches the
/// window with everything else.
class KillStreak
{
  public:
    static constexpr float kWindowSeconds = 1.5f;

    /// Counts a kill at `gameTime` (seconds) and returns the streak it belongs to (1 for a lone kill).
    int Register(float gameTime);
    int Count() const { return _count; }
    void Reset() { _count = 0; }

    /// The caption a streak of `count` kills earns: none for a lone kill, then "Double Kill",
    /// "Triple Kill", "Killing Spree" and "Rampage" for five and every kill after.
    static std::string_view Caption(int count);

  private:
    int _count = 0;
    float _lastKillTime = 0.0f;
};

} // namespace Game::Hints
