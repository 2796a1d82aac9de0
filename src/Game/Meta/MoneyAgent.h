#pragma once

#include "Generic/GameEvent.h"

#include <string>
#include <string_view>

namespace Game::Meta
{

/// The coin account: the only place the stored balance changes. It refuses spends the balance
/// cannot cover, reports every change to analytics and tells the bus so counters can animate.
class MoneyAgent
{
  public:
    /// Why the balance changed. The lower-case member name is the analytics source text
    /// (Level_Mult is sent as "level_mult"): never rename a member.
    enum class MoneyChangeSource
    {
        Legacy = 0,
        Debug = 1,
        Level = 2,
        Level_Mult = 3,
        Chest_Free = 4,
        Chest_Ad1 = 5,
        Chest_Ad2 = 6,
        Outcome = 7,
    };

    /// The change just applied: positive for income, negative for a spend.
    class MoneyAmountChangedEvent final : public Generic::GameEvent
    {
      public:
        explicit MoneyAmountChangedEvent(int delta) : Delta(delta) {}
        int Delta = 0;
    };

    static int GetCurrentAmountOfMoney();
    /// False (and nothing happens) when a spend exceeds the balance. `itemId` names what was bought.
    static bool ChangeMoneyAmount(int delta, MoneyChangeSource source, const std::string& itemId = {});

    /// "level_mult" for Level_Mult.
    static std::string_view SourceName(MoneyChangeSource source);
};

} // namespace Game::Meta
