// The bot's policy on each screen and what its skill turns into.
#include "Autoplay/BotPolicy.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Autoplay::BotPolicy;
using Autoplay::BotTuning;
using Autoplay::LoseChoice;
using UI::UIScreens;

namespace
{
// Keeps the order of the choices and drops their waiting times, so buttons pressed at once and
// fallbacks look alike in the result.
std::vector<std::string> Names(const std::vector<Autoplay::ButtonChoice>& choices)
{
    std::vector<std::string> names;
    for (const auto& choice : choices)
        names.push_back(choice.name);
    return names;
}
} // namespace

// Each row sets up a policy and a screen, then splits the choices by patience: zero or less means
// pressed at once, more means a fallback. For an accepting policy on BuyBoosterScreen,
// BoosterButton lands in the first group and NoThanks becomes the fallback.
TEST(AutoplayPolicy, EachScreenIsAnsweredByThePolicyAndTheFallbacksWaitForThePreferredButton)
{
    struct Case
    {
        bool accept;
        LoseChoice lose;
        UIScreens screen;
        std::vector<std::string> first; // the preferred buttons, taken at once
        std::string fallback;           // taken only after a wait; "" for none
    };
    // The order inside `first` counts, because the lists are compared element by element. The
    // empty TutorialMessage row says the policy presses nothing there; the next test wants a
    // button on each handled screen, so TutorialMessage cannot be one of HandledScreens.
    const Case cases[] = {
        {false, LoseChoice::Restart, UIScreens::MainMenu, {"StartButton"}, ""},
        {true, LoseChoice::Restart, UIScreens::MainMenu, {"StartButton"}, ""},
        {false, LoseChoice::Restart, UIScreens::BuyBoosterScreen, {"NoThanks"}, ""},
        {true, LoseChoice::Restart, UIScreens::BuyBoosterScreen, {"BoosterButton"}, "NoThanks"},
        {false, LoseChoice::Restart, UIScreens::GameOverScreen, {"RestartButton"}, ""},
        {false, LoseChoice::Revive, UIScreens::GameOverScreen, {"ReviveButton"}, "RestartButton"},
        {true, LoseChoice::Skip, UIScreens::GameOverScreen, {"SkipButton"}, "RestartButton"},
        {false,
         LoseChoice::Restart,
         UIScreens::LevelCompleteScreen,
         {"FreeButton", "ContinueButton", "ExitButton", "NoThanks", "Continue"},
         ""},
        {true,
         LoseChoice::Restart,
         UIScreens::LevelCompleteScreen,
         {"TripleButton", "GetButton", "FreeButton", "RewardedButton", "BuyButton"},
         "ContinueButton"},
        {false, LoseChoice::Restart, UIScreens::AndroidRateGameScreen, {"CloseButton"}, ""},
        {false, LoseChoice::Restart, UIScreens::PauseScreen, {"ResumeButton"}, ""},
        {false, LoseChoice::Restart, UIScreens::TutorialMessage, {}, ""},
    };
    for (const Case& c : cases)
    {
        BotPolicy policy;
        policy.acceptOffers = c.accept;
        policy.lose = c.lose;
        const auto choices = policy.ButtonsFor(c.screen);
        // Both traces last until the end of the loop pass, so a failed check names the screen and
        // policy of its row.
        SCOPED_TRACE(static_cast<int>(c.screen));
        SCOPED_TRACE(policy.Describe());
        std::vector<std::string> atOnce;
        std::string firstWaiting;
        for (const auto& choice : choices)
        {
            if (choice.patienceSeconds <= 0.0f)
            {
                // Once a waiting button has been seen, no button without a wait may follow it in
                // the list.
                EXPECT_TRUE(firstWaiting.empty()) << choice.name << " comes after a button that waits";
                atOnce.push_back(choice.name);
            }
            else if (firstWaiting.empty())
                firstWaiting = choice.name;
        }
        EXPECT_EQ(atOnce, c.first) << ::testing::PrintToString(Names(choices));
        EXPECT_EQ(firstWaiting, c.fallback);
    }
}

// Goes through all six policies, two answers to offers times three lose choices. The names include
// the waiting buttons, so a declining policy may not list an offer even as a fallback.
TEST(AutoplayPolicy, DeclineNeverPressesAnOfferAndEveryAnsweredScreenHasAWayOut)
{
    // ReviveButton is left out because the lose choice asks for it even when offers are declined,
    // and FreeButton because a declining policy presses it on the level complete screen.
    const std::vector<std::string> offers = {"TripleButton", "GetButton", "RewardedButton", "BuyButton",
                                             "BoosterButton"};
    for (bool accept : {false, true})
        for (LoseChoice lose : {LoseChoice::Restart, LoseChoice::Revive, LoseChoice::Skip})
        {
            BotPolicy policy;
            policy.acceptOffers = accept;
            policy.lose = lose;
            for (UIScreens screen : BotPolicy::HandledScreens())
            {
                const auto names = Names(policy.ButtonsFor(screen));
                EXPECT_FALSE(names.empty())
                    << policy.Describe() << ": nothing to press on screen " << static_cast<int>(screen);
                // An accepting policy may press offers, so for it only the check for an empty list
                // applies.
                if (accept)
                    continue;
                for (const std::string& offer : offers)
                    EXPECT_EQ(std::count(names.begin(), names.end(), offer), 0)
                        << policy.Describe() << " presses " << offer;
            }
        }
}

TEST(AutoplayTuning, SkillZeroNeverShootsAndMoreSkillIsFasterSurerAndMoreCareful)
{
    const BotTuning none = BotTuning::ForSkill(0.0);
    EXPECT_FALSE(none.shoots);
    const BotTuning full = BotTuning::ForSkill(1.0);
    EXPECT_TRUE(full.shoots);
    // These are exact comparisons, so full skill has to land on the end values without a rounding
    // error.
    EXPECT_EQ(full.aimErrorPixels, 0.0f);
    EXPECT_EQ(full.headShotChance, 1.0f);
    EXPECT_EQ(full.hostageCare, 1.0f) << "never a hostage at full skill";
    EXPECT_TRUE(full.usesExplosives);

    // The comparison starts at a small skill above zero, since zero skill does not shoot at all.
    BotTuning last = BotTuning::ForSkill(0.05);
    // The steps are strict: 0.2 must beat 0.05, 0.5 must beat 0.2 and so on. A tuning value that
    // levels off before full skill, say the same at 0.8 and 1.0, fails here.
    for (double skill : {0.2, 0.5, 0.8, 1.0})
    {
        const BotTuning t = BotTuning::ForSkill(skill);
        SCOPED_TRACE(skill);
        EXPECT_TRUE(t.shoots);
        EXPECT_LT(t.reactionSeconds, last.reactionSeconds);
        EXPECT_LT(t.aimErrorPixels, last.aimErrorPixels);
        EXPECT_GT(t.tapsPerSecond, last.tapsPerSecond);
        EXPECT_GT(t.headShotChance, last.headShotChance);
        EXPECT_GT(t.hostageCare, last.hostageCare);
        EXPECT_GT(t.reactionSeconds, 0.0f) << "even the best bot needs a moment to see a target";
        last = t;
    }
    // Explosives are off at 0.4 and on at 1.0, so the switch lies somewhere between; this test
    // does not fix where.
    EXPECT_FALSE(BotTuning::ForSkill(0.4).usesExplosives);
    // Out of range is clamped, never extrapolated.
    EXPECT_EQ(BotTuning::ForSkill(3.0).aimErrorPixels, full.aimErrorPixels);
    // A skill of -1 acts like 0 and does not shoot, just as 3 above gives the aim of skill 1.
    EXPECT_FALSE(BotTuning::ForSkill(-1.0).shoots);
}

TEST(AutoplayRandom, TheSameSeedDrawsTheSameAndValuesStayInRange)
{
    Autoplay::BotRandom a(42);
    Autoplay::BotRandom b(42);
    Autoplay::BotRandom c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        // Kept in a variable because each call draws a new number; a second a.Value() would put
        // the two equal generators out of step.
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        // Once a difference is found, the `||` skips c.Value(), so the other seed is drawn from
        // only up to that point.
        differs = differs || va != c.Value();
        EXPECT_GE(va, 0.0f);
        EXPECT_LT(va, 1.0f);
    }
    EXPECT_TRUE(differs);
    Autoplay::BotRandom zero(0); // a zero state would stay zero for ever
    EXPECT_NE(zero.Next(), 0u);
}
