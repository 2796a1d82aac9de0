/*
 * Covers the screen shown after a lost level: which layout and header it picks, when its buttons
 * come in, and what the revive, skip and restart buttons do. The two rules behind the skip offer
 * and the shield are checked on their own as static functions, then again through the shipped
 * screen. Screen tests store the level, the losses in a row and the shields in Var, show the
 * screen, hand it a GameOverInfo and wait for the staged entry of the buttons. Outcomes are read
 * from the screen's events and from the calls Orbik has recorded, which some tests clear between
 * passes.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/UI/Screens/MenusTestScene.h"
#include "OrbikApp.h"
#include "Sdk/Orbik.h"
#include "UI/Elements/LevelProgress.h"
#include "UI/Elements/ProgressPoint.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "UI/Screens/LoseScreen.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using Game::Boosters::BoosterType;
using UI::LoseScreen;
using UI::UIScreens;

namespace
{
// Reasons given by number: 0 brings up the normal header, 1 the hostage header, and 1 is also what
// a restart reports.
constexpr auto kPlayerKilled = static_cast<Generic::GameOverReason>(0);
constexpr auto kHostageDown = static_cast<Generic::GameOverReason>(1);

int CountLoseEvents(const std::string& name)
{
    int n = 0;
    // The comparison is made before the addition and counts as 0 or 1. A call without a name is
    // read as an empty one, so it does not match the event names asked for.
    for (const auto& call : Orbik::TrackedCalls())
        n += call.value("name", std::string()) == name;
    return n;
}

// Gives null if no call has that name. The pointer leads into Orbik's own record, so read it
// before anything more is tracked or Configure is called.
const Engine::OrderedJson* LastTracked(const std::string& name)
{
    const Engine::OrderedJson* last = nullptr;
    for (const auto& call : Orbik::TrackedCalls())
        if (call.value("name", std::string()) == name)
            last = &call;
    return last;
}

bool Shown(const Engine::GameObject& go)
{
    return go.ActiveInHierarchy();
}

class LoseScreenTest : public Testing::MenusTestScene
{
  protected:
    LoseScreen& ShowLoseScreen(int level, int gameoversInARow, Generic::GameOverReason reason = kPlayerKilled,
                               int shields = 0)
    {
        // The counts are stored before Show and the info is handed over after it, so the screen
        // can find both by the time its buttons come in. Progress is fixed at 2 of 5 points for
        // all the tests.
        Var::SetCurrentLevel(level);
        Var::SetGameoversInARowCount(gameoversInARow);
        Var::SetShieldBoosterCount(shields);
        Screens().Hide(UIScreens::MainMenu);
        auto* lose = dynamic_cast<LoseScreen*>(Screens().Show(UIScreens::GameOverScreen));
        // ASSERT_NE works only in functions that return void, and this one returns a reference.
        EXPECT_NE(lose, nullptr);
        UI::GameOverInfo info;
        info.Level = level;
        info.Progress = 2;
        info.ProgressPoints = 5;
        info.Reason = reason;
        lose->SetGameOverInfo(info);
        return *lose;
    }
    // The header's entry, the pause between buttons and the skip button's own pause.
    void WaitForAllButtons(LoseScreen& lose)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(game.RunUntil([&] { return lose.ButtonsShown(); }, 5.0));
        game.RunSeconds(0.8);
    }
    Engine::GameObject& Child(LoseScreen& lose, const char* path)
    {
        Engine::Transform* t = lose.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->GetGameObject();
    }
};
} // namespace

TEST(LoseScreenRules, SkipIsOfferedAfterMoreLossesInARowThanTheRemoteCountButNeverOnLevelOne)
{
    struct Case
    {
        int level, gameovers, before;
        bool skip;
    };
    // The skip needs a level above 1 and strictly more losses than the remote count: with a count
    // of 2, two losses give nothing and three give the skip. On level 1 even 50 losses against 0
    // do not.
    const Case cases[] = {
        {5, 1, 2, false},  {5, 2, 2, false}, {5, 3, 2, true},  {5, 9, 2, true},   {1, 3, 2, false},
        {1, 50, 0, false}, {2, 1, 0, true},  {2, 0, 0, false}, {30, 4, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoseScreen::ShouldOfferSkip(c.level, c.gameovers, c.before), c.skip)
            << "level " << c.level << ", " << c.gameovers << " in a row, remote " << c.before;
}

TEST(LoseScreenRules, ReviveComesWithAShieldOnlyBelowTheMaximum)
{
    // The first number is the shields owned, the second the maximum: 2 of 3 still earns one, 3 of
    // 3 does not, and a maximum of 0 never does.
    EXPECT_EQ(LoseScreen::ReviveBoosterFor(0, 3), BoosterType::Shield);
    EXPECT_EQ(LoseScreen::ReviveBoosterFor(2, 3), BoosterType::Shield);
    EXPECT_EQ(LoseScreen::ReviveBoosterFor(3, 3), std::nullopt);
    EXPECT_EQ(LoseScreen::ReviveBoosterFor(7, 3), std::nullopt) << "more than allowed (an older, larger maximum)";
    EXPECT_EQ(LoseScreen::ReviveBoosterFor(0, 0), std::nullopt);
}

TEST_F(LoseScreenTest, TheShippedScreenShowsTheSkipLayoutByLevelAndLossesInARow)
{
    // The shipped remote default waits for more than 2 losses in a row.
    struct Case
    {
        int level, gameovers;
        bool skip;
    };
    for (const Case& c : {Case{4, 1, false}, Case{4, 2, false}, Case{4, 3, true}, Case{1, 3, false}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.gameovers) + " in a row");
        LoseScreen& lose = ShowLoseScreen(c.level, c.gameovers);
        WaitForAllButtons(lose);
        EXPECT_EQ(lose.IsSkipLayout(), c.skip);
        EXPECT_EQ(Shown(Child(lose, "Content/Buttons/StateWithSkip")), c.skip);
        EXPECT_EQ(Shown(Child(lose, "Content/Buttons/StateWithoutSkip")), !c.skip);
        EXPECT_EQ(Shown(lose.SkipButton()->GetGameObject()), c.skip);
        EXPECT_TRUE(Shown(lose.ReviveButton()->GetGameObject()));
        // The buttons on offer are reported in one event with their names joined by a comma, so
        // the text has to match the layout exactly.
        const auto* slots = LastTracked("slot_on_screen");
        ASSERT_NE(slots, nullptr);
        EXPECT_EQ(slots->at("params")[0], c.skip ? "ad_rewarded_revive,ad_rewarded_skiplevel" : "ad_rewarded_revive");
        EXPECT_EQ(slots->at("params")[1], "available");
        lose.Close();
        // The old screen must be gone before the next case shows it again.
        game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::GameOverScreen); }, 3.0);
    }
}

TEST_F(LoseScreenTest, TheSkipButtonComesInAfterTheRestartButton)
{
    LoseScreen& lose = ShowLoseScreen(4, 3);
    // The layout is chosen before its skip button appears, so IsSkipLayout is already true while
    // the button is still hidden. Another 0.4 seconds are enough to bring it in.
    ASSERT_TRUE(game.RunUntil([&] { return lose.IsSkipLayout(); }, 5.0));
    EXPECT_FALSE(Shown(lose.SkipButton()->GetGameObject())) << "kept back for another pause";
    game.RunSeconds(0.4);
    EXPECT_TRUE(Shown(lose.SkipButton()->GetGameObject()));
}

TEST_F(LoseScreenTest, HeadersSayWhyTheLevelWasLostAndButtonsWaitForTheirEntry)
{
    {
        LoseScreen& lose = ShowLoseScreen(7, 1, kPlayerKilled);
        EXPECT_TRUE(Shown(Child(lose, "Content/Header/NormalState")));
        EXPECT_FALSE(Shown(Child(lose, "Content/Header/HostageState")));
        EXPECT_EQ(Child(lose, "Content/Header/NormalState/Level").GetComponent<Engine::Text>()->text, "LEVEL 7");
        EXPECT_EQ(Child(lose, "Content/Header/NormalState/Ribbon/Failed").GetComponent<Engine::Text>()->text,
                  "FAILED!");
        EXPECT_TRUE(Shown(Child(lose, "Content/Header/NormalState/Shadow")));
        game.RunFrames(3);
        EXPECT_FALSE(lose.ButtonsShown()) << "the header is still coming in";
        EXPECT_FALSE(Shown(lose.ReviveButton()->GetGameObject()));
        ASSERT_TRUE(game.RunUntil([&] { return lose.ButtonsShown(); }, 5.0));
        ASSERT_NE(lose.Progress(), nullptr);
        EXPECT_EQ(lose.Progress()->ProgressPoints(), 5);
        EXPECT_EQ(lose.Progress()->Progress(), 2);
        // Points count from 0, so a progress of 2 lights points 0 and 1 and leaves point 2 dark.
        EXPECT_TRUE(lose.Progress()->Point(1)->IsOn());
        EXPECT_FALSE(lose.Progress()->Point(2)->IsOn());
        lose.Close();
        game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::GameOverScreen); }, 3.0);
    }
    {
        LoseScreen& lose = ShowLoseScreen(7, 1, kHostageDown);
        EXPECT_FALSE(Shown(Child(lose, "Content/Header/NormalState")));
        EXPECT_TRUE(Shown(Child(lose, "Content/Header/HostageState")));
        EXPECT_EQ(Child(lose, "Content/Header/HostageState/HostageDown").GetComponent<Engine::Text>()->text,
                  "Hostage is down!");
        EXPECT_EQ(Child(lose, "Content/Header/HostageState/Ribbon/Failed").GetComponent<Engine::Text>()->text,
                  "FAILED!");
        EXPECT_FALSE(Shown(Child(lose, "Content/Header/HostageState/Shadow")));
        EXPECT_TRUE(Shown(Child(lose, "Content/Header/HostageState/ShadowHostage")));
        EXPECT_TRUE(game.RunUntil([&] { return lose.ButtonsShown(); }, 5.0)) << "waits for HostageFailedIdle";
    }
}

TEST_F(LoseScreenTest, ReviveGrantsAShieldOnlyWhileThePlayerOwnsFewerThanTheMaximum)
{
    // The shipped remote maximum is 3.
    for (int shields : {0, 2, 3, 4})
    {
        SCOPED_TRACE(std::to_string(shields) + " shields owned");
        LoseScreen& lose = ShowLoseScreen(4, 1, kPlayerKilled, shields);
        std::vector<std::optional<BoosterType>> raised;
        // The listener keeps each value it gets, so the test can tell a revive without a shield
        // (one empty value) from no revive at all (no value).
        lose.ReviveButtonVideoSuccess.AddListener([&](std::optional<BoosterType> b) { raised.push_back(b); });
        WaitForAllButtons(lose);
        // 0 and 2 shields earn another one; 3 is already the maximum and 4 lies above it.
        const bool withShield = shields < 3;
        EXPECT_EQ(Shown(Child(lose, "Content/Buttons/ReviveButton/BoosterMark")), withShield);
        lose.ReviveButton()->Button()->onClick.Invoke();
        // The event comes after the video, so the game has to run before the result is counted.
        game.RunSeconds(1.0);
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0], withShield ? std::optional(BoosterType::Shield) : std::nullopt);
        // Exactly one per pass, which holds only because the record is cleared at the end of the
        // loop.
        EXPECT_EQ(CountLoseEvents("level_revive"), 1);
        lose.Close();
        game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::GameOverScreen); }, 3.0);
        Orbik::Configure(Orbik::Settings()); // a fresh record of calls
    }
}

TEST_F(LoseScreenTest, AReviveOrSkipVideoClosedEarlyRaisesNothingAndLeavesEveryButton)
{
    // From here on each video ends before its reward, until the mode is set back to Watch further
    // down.
    Orbik::SetAdsMode(AdsMode::CloseEarly);
    LoseScreen& lose = ShowLoseScreen(4, 3);
    int revived = 0, skipped = 0, restarted = 0;
    lose.ReviveButtonVideoSuccess.AddListener([&](std::optional<BoosterType>) { ++revived; });
    lose.SkipButtonVideoSuccess.AddListener([&] { ++skipped; });
    lose.RestartButtonClicked.AddListener([&] { ++restarted; });
    WaitForAllButtons(lose);
    lose.ReviveButton()->Button()->onClick.Invoke();
    game.RunSeconds(1.0);
    lose.SkipButton()->Button()->onClick.Invoke();
    game.RunSeconds(1.0);
    EXPECT_EQ(Orbik::AdvertCalls().size(), 2u) << "both videos were shown";
    // The counters only go up, so a sum of 0 means that none of the three events was raised.
    EXPECT_EQ(revived + skipped + restarted, 0);
    EXPECT_EQ(CountLoseEvents("level_revive"), 0);
    EXPECT_TRUE(Screens().IsScreenShown(UIScreens::GameOverScreen));
    EXPECT_TRUE(lose.ReviveButton()->Button()->IsInteractable());
    EXPECT_TRUE(lose.SkipButton()->Button()->IsInteractable());
    EXPECT_TRUE(lose.RestartButton(0)->IsInteractable());

    // The same skip button is used again on the same screen, which shows that the failed attempt
    // did not use it up.
    Orbik::SetAdsMode(AdsMode::Watch);
    lose.SkipButton()->Button()->onClick.Invoke();
    game.RunSeconds(1.0);
    EXPECT_EQ(skipped, 1) << "a video watched to the end skips";
}

TEST_F(LoseScreenTest, RestartAsksForTheFailedLevelInterstitialBeforeRaisingRestart)
{
    // Index 1 is the restart button that stands alone after one loss; index 0 is the one beside
    // the skip button after three.
    for (int restartIndex : {1, 0})
    {
        SCOPED_TRACE(restartIndex == 0 ? "beside the skip button" : "alone");
        LoseScreen& lose = ShowLoseScreen(4, restartIndex == 0 ? 3 : 1, kHostageDown);
        bool advertFirst = false;
        int restarted = 0;
        // Runs inside the click, so the newest advert call at that moment tells whether the
        // interstitial was asked for before the restart was raised.
        lose.RestartButtonClicked.AddListener([&] {
            ++restarted;
            const auto& calls = Orbik::AdvertCalls();
            advertFirst =
                !calls.empty() && calls.back().value("place", std::string()) == OrbikApp::AD_INTERSTITIAL_LEVEL_FAILED;
        });
        WaitForAllButtons(lose);
        lose.RestartButton(restartIndex)->onClick.Invoke();
        // No frame has run since the click: restart is raised at once, with the interstitial still
        // on the screen.
        EXPECT_EQ(restarted, 1);
        EXPECT_TRUE(advertFirst);
        EXPECT_EQ(Orbik::CurrentOverlay(), Orbik::Overlay::Interstitial) << "shown, and not waited for";
        const auto* restart = LastTracked("level_restart");
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->at("params")[1], 1) << "a hostage went down";
        lose.Close();
        lose.RestartButton(restartIndex)->onClick.Invoke();
        EXPECT_EQ(restarted, 1) << "a closing screen forgets its restart listeners";
        game.RunUntil([&] { return !Screens().IsScreenShown(UIScreens::GameOverScreen); }, 3.0);
        Orbik::Configure(Orbik::Settings());
    }
}

TEST_F(LoseScreenTest, ClosingBeforeTheButtonsCameInLeavesNoStepBehind)
{
    LoseScreen& lose = ShowLoseScreen(4, 3);
    // ButtonsShown turns true at the first stage, before the restart layout and the skip button,
    // so Close lands in the middle of the sequence.
    ASSERT_TRUE(game.RunUntil([&] { return lose.ButtonsShown(); }, 5.0));
    lose.Close(); // the restart layout and the skip button are still to come
    game.RunSeconds(1.5);
    EXPECT_FALSE(Screens().IsScreenShown(UIScreens::GameOverScreen));
    // The report of the buttons on offer belongs to a later stage, so a count of 0 shows that the
    // remaining steps were dropped with the screen.
    EXPECT_EQ(CountLoseEvents("slot_on_screen"), 0);
}
