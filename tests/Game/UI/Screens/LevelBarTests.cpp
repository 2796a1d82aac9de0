/*
 * Checks the bar of level progress, coins, shields and keys, and its corner button. Each test
 * stores values in Var, shows the bar into the shared `bar` pointer and reads the result back
 * through the fixture's helpers. Later changes reach the bar in two steps: the value is stored in
 * Var, then an event goes through the GlobalEventDispatcher. The coin tests also let time pass,
 * since that counter runs towards its target and does not jump.
 */
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "Game/UI/Screens/ScreenFixture.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "UI/Elements/ChestKeyElement.h"
#include "UI/Elements/ChestKeysHeader.h"
#include "UI/Elements/IngameCoinsHeader.h"
#include "UI/Elements/LevelProgress.h"
#include "UI/Elements/ProgressPoint.h"
#include "UI/Screens/LevelBar.h"
#include "Var.h"

#include <string>
#include <vector>

using UI::LevelBar;
using UI::UIScreens;

namespace
{

class LevelBarTest : public ScreenTests::ScreenFixture
{
  protected:
    // A missing point counts as unlit, so a broken row shows up as a failed comparison.
    std::vector<bool> Points() const
    {
        std::vector<bool> on;
        const UI::Elements::LevelProgress* row = bar->ProgressComponent();
        for (int i = 0; i < row->ProgressPoints(); ++i)
            on.push_back(row->Point(i) && row->Point(i)->IsOn());
        return on;
    }

    Engine::Text* Label(std::string_view path) const { return LevelBar::GetTextByPath(bar->GetGameObject(), path); }
    // A missing part counts as hidden, and so does one whose parent is switched off.
    bool PartShown(std::string_view path) const
    {
        Engine::Transform* part = bar->GetTransform().Find(path);
        return part && part->GetGameObject().ActiveInHierarchy();
    }

    static void ChangeCoins(int delta)
    {
        // Stored before the event goes out, so a listener that reads Var already finds the new
        // total.
        Var::SetCoins(Var::Coins() + delta);
        Generic::GlobalEventDispatcher::Instance().Dispatch(Generic::MoneyAmountChangedEvent(delta));
    }

    int ShownCoins() const { return std::stoi(Label("Top/Coins/Count")->text); }

    // Null until a test assigns the bar it has shown; the helpers above dereference it, so call
    // them only after that.
    LevelBar* bar = nullptr;
};

} // namespace

TEST_F(LevelBarTest, ProgressSetWhileTheRowIsHiddenIsShownOnceItIsEnabled)
{
    bar = Show<LevelBar>(UIScreens::LevelBar);
    bar->SetLevel(4, 5, false);
    EXPECT_FALSE(bar->IsProgressShown());
    bar->SetProgress(3);
    // The value is kept but not drawn while the row is hidden; enabling the row below then lights
    // the first three of five points.
    EXPECT_EQ(Points(), (std::vector<bool>{false, false, false, false, false}));

    bar->EnableProgress(true);
    EXPECT_EQ(Points(), (std::vector<bool>{true, true, true, false, false}));
    bar->SetProgress(4); // shown: applied at once
    EXPECT_EQ(Points(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(bar->ProgressComponent()->Progress(), 4);
}

TEST_F(LevelBarTest, TheLevelLabelOrTheBonusCaption)
{
    struct Case
    {
        const char* name;
        int storedLevel;
        bool isBonus;
        bool labelShown;
        bool bonusShown;
    };
    const Case cases[] = {
        {"a plain level", 7, false, true, false},
        {"a bonus level", 7, true, false, true},
        {"a bonus level on level 1 shows neither", 1, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Var::SetCurrentLevel(c.storedLevel);
        bar = Show<LevelBar>(UIScreens::LevelBar);
        bar->SetLevel(c.storedLevel, 4, c.isBonus);
        EXPECT_EQ(PartShown(LevelBar::LevelLabelPath), c.labelShown);
        EXPECT_EQ(PartShown(LevelBar::BonusPath), c.bonusShown);
        if (c.labelShown)
        {
            EXPECT_EQ(Label(LevelBar::LevelLabelPath)->text, "LEVEL " + std::to_string(c.storedLevel));
        }
        if (c.bonusShown)
        {
            EXPECT_EQ(Label(LevelBar::BonusTextPath)->text, "BONUS\nLEVEL");
        }
        // Each case needs a bar of its own, so this one is closed and given a frame before the
        // next is shown.
        bar->Close();
        game.RunFrames(1);
    }
}

TEST_F(LevelBarTest, TheCornerButtonOpensSettingsBeforeTheStartAndPausesAfterIt)
{
    bar = Show<LevelBar>(UIScreens::LevelBar);
    EXPECT_FALSE(bar->ShowsPauseIcon());
    // The corner lies 110 in from both edges of a 1080 by 1920 screen, here (110, 1810).
    Tap(110, 1920 - 110);
    EXPECT_TRUE(manager->IsScreenShown(UIScreens::SettingsScreen));
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));
    EXPECT_EQ(flow->pauses, 0);
    // Ends the closing of the settings by hand, so that the screen is not in the way of the second
    // tap at the same place.
    manager->TryGetScreen(UIScreens::SettingsScreen)->OnCloseAnimationFinished();
    game.RunFrames(1);

    Generic::GlobalEventDispatcher::Instance().Dispatch(Generic::StartGameAnimationTriggeredEvent{});
    EXPECT_TRUE(bar->ShowsPauseIcon());
    Tap(110, 1920 - 110);
    EXPECT_TRUE(manager->IsScreenShown(UIScreens::PauseScreen));
    EXPECT_EQ(flow->pauses, 1);
}

TEST_F(LevelBarTest, ABarShownAfterTheStartShowsPauseAtOnce)
{
    // Set before the bar is shown: no start event will reach this bar, so it has to ask the flow.
    flow->started = true;
    bar = Show<LevelBar>(UIScreens::LevelBar);
    EXPECT_TRUE(bar->ShowsPauseIcon());
}

TEST_F(LevelBarTest, TheCoinCounterCountsUpToTheStoredAmount)
{
    Var::SetCoins(100);
    bar = Show<LevelBar>(UIScreens::LevelBar);
    EXPECT_EQ(ShownCoins(), 100);

    ChangeCoins(50);
    // Caught on the way: after 0.6 seconds the number lies strictly between 100 and 150, and by
    // 1.4 seconds it has arrived.
    game.RunSeconds(0.6);
    const int midway = ShownCoins();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 150);
    game.RunSeconds(0.8);
    EXPECT_EQ(ShownCoins(), 150);
    EXPECT_FALSE(bar->CoinsHeader()->IsCounting());
}

TEST_F(LevelBarTest, TheCoinCounterEndsAtTheStoredAmountWhenChangesOverlap)
{
    Var::SetCoins(100);
    bar = Show<LevelBar>(UIScreens::LevelBar);
    ChangeCoins(50);
    game.RunSeconds(0.5);
    ChangeCoins(30);
    Var::SetCoins(Var::Coins() + 5); // stored without an event: the stored amount still wins
    game.RunSeconds(1.5);
    // 100 + 50 + 30 + 5 = 185. The events alone account for only 180, so the counter must end on
    // what Var holds.
    EXPECT_EQ(ShownCoins(), 185);
}

TEST_F(LevelBarTest, TheShieldCounterFollowsTheStoredCount)
{
    Var::SetShieldBoosterOfferShown(false);
    bar = Show<LevelBar>(UIScreens::LevelBar);
    EXPECT_FALSE(PartShown(LevelBar::ShieldPath));

    Var::SetShieldBoosterOfferShown(true);
    Var::SetShieldBoosterCount(2);
    Generic::GlobalEventDispatcher::Instance().Dispatch(Generic::ShouldUpdateShieldsLabelEvent{});
    EXPECT_TRUE(PartShown(LevelBar::ShieldPath));
    EXPECT_EQ(Label(LevelBar::ShieldCountPath)->text, "2");

    bar->Close();
    game.RunFrames(1);
    // The bar is closed by now. The test passes if the event goes out without reaching the bar
    // that was shown.
    Var::SetShieldBoosterCount(3);
    Generic::GlobalEventDispatcher::Instance().Dispatch(Generic::ShouldUpdateShieldsLabelEvent{}); // nobody listens
    SUCCEED();
}

TEST_F(LevelBarTest, KeySlotsAreFilledForTheKeysHeld)
{
    Var::SetChestKeys(2);
    bar = Show<LevelBar>(UIScreens::LevelBar);
    const auto& keys = bar->KeysHeader()->Keys();
    ASSERT_EQ(keys.size(), static_cast<size_t>(Var::ChestKeysLimit));
    std::vector<bool> filled;
    for (const auto& key : keys)
        filled.push_back(key && key->IsEnabled());
    // Slots fill from the first one: two keys held out of a limit of three leave the last slot
    // empty.
    EXPECT_EQ(filled, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(bar->KeysHeader()->KeyTargets().size(), keys.size());
}
