/*
 * Reads and changes the saved coin count. A change is checked against the balance first, and only
 * then logged, stored, added to the run report and announced, so a refused spend reaches none of
 * them.
 */
#include "Game/Meta/MoneyAgent.h"

#include "Analytics/LogAnalytics.h"
#include "Game/RunReport.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Var.h"

#include <limits>

namespace Game::Meta
{

int MoneyAgent::GetCurrentAmountOfMoney()
{
    return Var::Coins();
}

bool MoneyAgent::ChangeMoneyAmount(int delta, MoneyChangeSource source, const std::string& itemId)
{
    const int balance = Var::Coins();
    // In 64 bits: -INT_MIN does not fit an int.
    const long long after = static_cast<long long>(balance) + delta;
    // Spending the whole balance is allowed: 50 coins and a delta of -50 leave 0.
    if (after < 0)
        return false;
    // A balance that would pass the largest count stops there rather than wrapping to negative.
    const int stored =
        after > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(after);
    Analytics::LogAnalytics::MoneyAmountChanged(delta, balance, SourceName(source), itemId);
    Var::SetCoins(stored);
    // Reports what was really added, which the cap can make smaller than delta: 5 below the
    // largest int, a delta of 10 adds 5.
    RunReport::AddCoins(stored - balance);
    // Comes after SetCoins so that a listener reading the balance finds the new amount.
    Generic::GlobalEventDispatcher::Instance().Dispatch(MoneyAmountChangedEvent(delta));
    return true;
}

std::string_view MoneyAgent::SourceName(MoneyChangeSource source)
{
    switch (source)
    {
        case MoneyChangeSource::Legacy:
            return "legacy";
        case MoneyChangeSource::Debug:
            return "debug";
        case MoneyChangeSource::Level:
            return "level";
        case MoneyChangeSource::Level_Mult:
            return "level_mult";
        case MoneyChangeSource::Chest_Free:
            return "chest_free";
        case MoneyChangeSource::Chest_Ad1:
            return "chest_ad1";
        case MoneyChangeSource::Chest_Ad2:
            return "chest_ad2";
        case MoneyChangeSource::Outcome:
            return "outcome";
    }
    // Reached only by a number cast to the enum that matches no member.
    return "unknown";
}

} // namespace Game::Meta
