/*
 * Plays through the row of three chests: one free choice, further chests for a rewarded video, and
 * a button to decline. The fixture sets up adverts, weapons and remote rewards, then creates the
 * row and waits until it has appeared. Tests press the buttons through their click events, run
 * game time for videos and opening, and compare the coin balance with the amounts reported by
 * MoneyAdded.
 */
#include "Engine/Content/Json.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/ChestOffer.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::Configs;
using UI::Elements::ChestOffer;

namespace
{

/// The shipped chest row on a canvas, a coins-only table (the best prize never comes before the
/// fourth chest) and an advert network that answers at once.
class ChestOfferTest : public ::testing::Test
{
  protected:
    // The order matters: adverts, weapon catalogue and remote values are in place before the row
    // is created and initialised, and the listeners are attached before Init so that no event is
    // missed.
    ChestOfferTest()
    {
        OrbikSettings settings;
        settings.startupSeconds = 0.0;
        settings.rewardedSeconds = 0.5;
        Orbik::Configure(settings);
        GlobalSettings::SetWeaponConfig(CatalogueTest::Parse<WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        remote->delay_continue = 1.0f;
        remote->winscreen_chests_rewards = R"({"config": [
          {"best_reward": {"type": "money", "value": 500, "chests_p": [0, 0, 0]}, "chests": [25, 25, 25], "p": 1}]})";
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& go = Engine::Instantiate(
            Engine::Resources::Load<Engine::Prefab>("Prefabs/Screens/Parts/ChestOffer"), &canvas.GetTransform());
        offer = go.GetComponent<ChestOffer>();
        offer->MoneyAdded.AddListener([this](int amount) { shown.push_back(amount); });
        offer->Finished.AddListener([this] { ++finished; });
        offer->Init();
        game.RunSeconds(1.5); // the row pops in, then the chests one by one
    }
    ~ChestOfferTest() override { Orbik::Configure({}); }

    // A null component counts as not active, and so does one whose parent is switched off.
    static bool Active(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

    // Declared before the game, so it is destroyed after it and the test values last as long as
    // the game does.
    Testing::ScopedRemoteConfig remote;
    Testing::HeadlessGame game;
    ChestOffer* offer = nullptr;
    std::vector<int> shown;
    int finished = 0;
};

TEST_F(ChestOfferTest, TheFirstChestIsFreeAndPaysWhenItShowsItsContent)
{
    ASSERT_EQ(offer->ChestCount(), 3);
    const Engine::Text* title =
        offer->GetGameObject().GetTransform().Find("Window/Banner/Title")->GetGameObject().GetComponent<Engine::Text>();
    EXPECT_EQ(title->text, "Best Prize:");
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Active(offer->FreeButton(i))) << i;
        EXPECT_FALSE(Active(offer->RewardedButton(i))) << i;
    }
    offer->FreeButton(1)->onClick.Invoke();
    // The free buttons go; the other chests now need a video.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(Active(offer->FreeButton(i))) << i;
        // The opened chest shows neither button; the other two switch to the video button.
        EXPECT_EQ(Active(offer->RewardedButton(i)), i != 1) << i;
    }
    game.RunSeconds(1.0);
    EXPECT_TRUE(offer->RewardShown(1));
    EXPECT_EQ(shown, (std::vector<int>{25}));
    EXPECT_EQ(Var::Coins(), 25);
}

TEST_F(ChestOfferTest, AVideoClosedEarlyPaysNothingAndLeavesTheChestToOpenLater)
{
    offer->FreeButton(0)->onClick.Invoke();
    game.RunSeconds(1.0);
    ASSERT_EQ(Var::Coins(), 25);

    Orbik::SetAdsMode(AdsMode::CloseEarly);
    offer->RewardedButton(2)->Button()->onClick.Invoke();
    // Long enough for the 0.5 second video and for the chest to open, had the reward been earned.
    game.RunSeconds(1.5);
    EXPECT_EQ(Var::Coins(), 25);
    EXPECT_FALSE(offer->RewardShown(2));
    // The button stays, so the same chest can be tried again below.
    EXPECT_TRUE(Active(offer->RewardedButton(2)));

    Orbik::SetAdsMode(AdsMode::Watch);
    offer->RewardedButton(2)->Button()->onClick.Invoke();
    game.RunSeconds(1.5);
    EXPECT_TRUE(offer->RewardShown(2));
    EXPECT_FALSE(Active(offer->RewardedButton(2)));
    EXPECT_EQ(Var::Coins(), 50);
    // Chest 2 is listed once although its video was requested twice: the attempt that was closed
    // early doesn't count as a selection.
    EXPECT_EQ(offer->SelectedChests(), (std::vector<int>{0, 2}));
}

TEST_F(ChestOfferTest, DecliningMidOpeningStillPaysTheChestAndFinishesOnce)
{
    EXPECT_TRUE(Active(offer->ContinueButton())) << "shown after the remote delay";
    EXPECT_EQ(offer->ContinueButton()->Text(), "NO, THANKS");
    offer->FreeButton(0)->onClick.Invoke();
    // Pressed before any frame runs, while the chest is still opening. The 25 coins must be there
    // at once, and the second press must not finish the offer again.
    offer->ContinueButton()->Button()->onClick.Invoke();
    offer->ContinueButton()->Button()->onClick.Invoke();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Var::Coins(), 25);
    // Lets the interrupted opening run its course, to show that it doesn't pay a second time.
    game.RunSeconds(1.0);
    EXPECT_EQ(Var::Coins(), 25) << "paid once";
}

} // namespace
