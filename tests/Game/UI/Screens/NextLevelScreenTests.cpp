/*
 * Drives the level-complete screen with known coins, multipliers and step counts, and checks what
 * it credits, displays and awards. The fixture fills the weapon catalogue, remote config and
 * balance first, then instantiates the screen under a canvas; each test sets the stored progress
 * and calls Init. Stored values change at once inside Init, while the labels and bar catch up over
 * the following second or so, so the tests read Var straight away and the visuals after running
 * the game.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/Screens/NextLevelScreen.h"
#include "Var.h"

#include <gtest/gtest.h>

namespace
{

/// The shipped level-complete template on a canvas, with coins 100 and the test catalogues.
class NextLevelScreenTest : public ::testing::Test
{
  protected:
    NextLevelScreenTest()
    {
        Orbik::Configure({});
        GlobalSettings::SetWeaponConfig(
            CatalogueTest::Parse<Game::Configs::WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        // Each enemy is worth 5 coins, and the progress bar needs 3 steps to fill.
        remote->enemies_to_money_multiplier = 5;
        remote->level_ball_unlock_steps_1 = 3;
        Var::SetCoins(100);
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& object = Engine::Instantiate(
            Engine::Resources::Load<Engine::Prefab>("Prefabs/Screens/NextLevelScreen"), &canvas.GetTransform());
        screen = object.GetComponent<UI::NextLevelScreen>();
        game.RunFrames(1);
    }

    // Returns a reference into the live Text component, so it shows later changes and must not be
    // kept beyond the screen's life.
    const std::string& Label(const std::string& path) const
    {
        return screen->GetGameObject().GetTransform().Find(path)->GetGameObject().GetComponent<Engine::Text>()->text;
    }
    bool ContinueShown() const
    {
        return screen->GetGameObject().GetTransform().Find("Continue")->GetGameObject().ActiveSelf();
    }
    float Fill() const
    {
        return screen->GetGameObject()
            .GetTransform()
            .Find("Window/Progress/Bar/Fill")
            ->GetGameObject()
            .GetComponent<Engine::Image>()
            ->fillAmount;
    }

    // Members are built in declaration order, so the game exists before the remote config and
    // outlives it, and both are ready when the constructor body runs.
    Testing::HeadlessGame game;
    Testing::ScopedRemoteConfig remote;
    UI::NextLevelScreen* screen = nullptr;
};

TEST_F(NextLevelScreenTest, CoinsForTheEnemiesCountUpIntoTheBalanceAndTheThirdStepOfTheBarAwardsAGun)
{
    ASSERT_NE(screen, nullptr);
    Var::SetLevelRewardProgress(2); // two of three steps done
    // Level 4 with 10 enemies and 2 hostages: 10 * 5 = 50 coins on top of 100 gives 150.
    screen->Init(4, 10, 2);

    EXPECT_EQ(Var::Coins(), 150) << "credited at once; hostages earn nothing here";
    // The label still holds the old balance because no frame has run since Init; the count-up
    // starts from there.
    EXPECT_EQ(Label("Balance/Amount"), "100");
    EXPECT_EQ(Label("Window/Level"), "Level 4");
    EXPECT_EQ(Label("Window/Kills/Count"), "x10");
    EXPECT_EQ(Label("Window/Kills/Coins"), "+50");
    // The percentage starts from the progress before this level: 2 of 3 is 66.67, cut to 66.
    EXPECT_EQ(Label("Window/Progress/Percent"), "66%") << "whole percents, truncated";
    // The step for this level makes 2 + 1 = 3, which fills the bar, so progress returns to 0 and
    // one reward is counted.
    EXPECT_EQ(Var::LevelRewardProgress(), 0);
    EXPECT_EQ(Var::LevelRewardsCount(), 1);
    EXPECT_FALSE(ContinueShown());

    // Half a second in, the count must be under way but not finished, hence the strict limits on
    // both sides.
    game.RunSeconds(0.5);
    const int halfway = std::stoi(Label("Balance/Amount"));
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 150);
    game.RunSeconds(0.8);
    EXPECT_EQ(Label("Balance/Amount"), "150");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    ASSERT_TRUE(ContinueShown());
    ASSERT_NE(screen->AwardedWeaponId(), -1);
    // The awarded gun also becomes the current weapon skin.
    EXPECT_EQ(Var::WeaponSkinInfoId(), screen->AwardedWeaponId());
    EXPECT_NE(Label("Window/Progress/WeaponName").find("NEW GUN"), std::string::npos);
}

TEST_F(NextLevelScreenTest, ABarNotYetFullAwardsNothingAndTheContinueButtonCloses)
{
    Var::SetLevelRewardProgress(0);
    // One step of three from an empty bar gives a fill of 1/3. Once the animation is over, the
    // label shows the new progress, 33%.
    screen->Init(2, 3, 0);
    game.RunSeconds(1.5);
    EXPECT_NEAR(Fill(), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(Label("Window/Progress/Percent"), "33%");
    EXPECT_EQ(screen->AwardedWeaponId(), -1);
    EXPECT_EQ(Var::LevelRewardProgress(), 1);

    int closed = 0;
    screen->onClose.AddListener([&](UI::BaseScreen*) { ++closed; });
    ASSERT_TRUE(ContinueShown());
    screen->GetGameObject()
        .GetTransform()
        .Find("Continue")
        ->GetGameObject()
        .GetComponent<Engine::Button>()
        ->onClick.Invoke();
    game.RunFrames(2);
    EXPECT_EQ(closed, 1);
}

} // namespace
