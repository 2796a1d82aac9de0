// How kills group into streaks and what each streak says.
#include "Game/Hints/KillStreak.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Game::Hints::KillStreak;

TEST(KillStreak, KillTimesGroupIntoStreaksAndEarnTheirCaptions)
{
    struct Case
    {
        const char* name;
        std::vector<float> killTimes;
        /// The caption after each kill; empty for none.
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"a lone kill says nothing", {3.0f}, {""}},
        {"two quick kills", {1.0f, 1.4f}, {"", "Double Kill"}},
        {"the window is inclusive", {1.0f, 2.5f}, {"", "Double Kill"}},
        {"a slow second kill starts over", {1.0f, 2.6f}, {"", ""}},
        {"each kill is measured from the one before",
         {0.0f, 1.4f, 2.8f, 4.2f, 5.6f, 7.0f, 8.4f},
         {"", "Double Kill", "Triple Kill", "Killing Spree", "Rampage", "Rampage", "Rampage"}},
        {"a pause breaks the streak and a new one builds again",
         {0.0f, 0.5f, 1.0f, 5.0f, 5.2f},
         {"", "Double Kill", "Triple Kill", "", "Double Kill"}},
        {"several kills in one frame", {2.0f, 2.0f, 2.0f}, {"", "Double Kill", "Triple Kill"}},
        // A clock that went back belongs to another run: no streak across it.
        {"time going backwards starts over", {10.0f, 2.0f}, {"", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KillStreak streak;
        ASSERT_EQ(c.killTimes.size(), c.captions.size());
        for (size_t i = 0; i < c.killTimes.size(); ++i)
            EXPECT_EQ(std::string(KillStreak::Caption(streak.Register(c.killTimes[i]))), c.captions[i]) << "kill " << i;
    }
}
