/*
 * Takes the booster screen from its opening to the reward or the refusal. The fixture sets the
 * weapon catalogue, the remote values and the player's level and shields before Open, because the
 * offer is settled when the screen is shown. Each test then presses the video or decline button,
 * advances time and reads the outcome from Var, GlobalSettings, the tracked SDK events and the
 * count of closes. A finished video grants and closes, a decline only closes, and a failed video
 * leaves the screen open.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "ScreenFixture.h"
#include "Sdk/Orbik.h"
#include "UI/Elements/BoosterTemplates/NewGunBoosterTemplate.h"
#include "UI/Elements/BoosterTemplates/ShieldBoosterTemplate.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "UI/Screens/BuyBoosterScreen.h"
#include "Var.h"

#include <gtest/gtest.h>

namespace
{

using Game::Boosters::BoosterType;
using UI::BuyBoosterScreen;

// Counts the tracked calls with exactly this name. A call that has no name reads as an empty
// string instead of failing.
int CountBoosterEvents(const std::string& name)
{
    int n = 0;
    for (const auto& call : Orbik::TrackedCalls())
        n += call.value("name", std::string()) == name;
    return n;
}

// Searches the text of the whole call, so it does not matter which field holds the placement.
bool SlotReported(const std::string& placement)
{
    for (const auto& call : Orbik::TrackedCalls())
        if (call.dump().find(placement) != std::string::npos)
            return true;
    return false;
}

/// The shipped booster screen on level 5 with the shield offered (from level 1, up to three
/// shields, none owned) and the decline two seconds in.
class BuyBoosterScreenTest : public ScreenTests::ScreenFixture
{
  protected:
    BuyBoosterScreenTest()
    {
        GlobalSettings::SetWeaponConfig(
            CatalogueTest::Parse<Game::Configs::WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        remote->shield_start_level = 1;
        remote->shield_booster_maxcount = 3;
        // Level 100 is far above the current level 5, so the shield has no weapon offer to compete
        // with.
        remote->weaponbooster_start_level = 100;
        remote->booster_weapon_to_level_mapping = R"({"mappings":[]})";
        remote->delay_continue_boosters = 2.0f;
        Var::SetCurrentLevel(5);
        Var::SetShieldBoosterCount(0);
    }

    // Hooks the close counter up before the test acts, so no close is missed. A null screen is
    // handed back for the test to assert on.
    BuyBoosterScreen* Open()
    {
        BuyBoosterScreen* screen = Show<BuyBoosterScreen>(UI::UIScreens::BuyBoosterScreen);
        if (screen)
            screen->onClose.AddListener([this](UI::BaseScreen*) { ++closed; });
        return screen;
    }

    Testing::ScopedRemoteConfig remote;
    int closed = 0;
};

TEST_F(BuyBoosterScreenTest, TheShieldVideoFillsTheStockAndTheDeclineWaitsForItsDelay)
{
    BuyBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Booster(), nullptr);
    EXPECT_EQ(screen->Booster()->Type(), BoosterType::Shield);
    EXPECT_EQ(screen->Placement(), "ad_rewarded_booster_mainmenu_shield");
    EXPECT_TRUE(SlotReported("ad_rewarded_booster_mainmenu_shield"));
    EXPECT_TRUE(Var::ShieldBoosterOfferShown());
    EXPECT_NE(dynamic_cast<UI::Elements::BoosterTemplates::ShieldBoosterTemplate*>(screen->Template()), nullptr)
        << "the shield description's panel";
    EXPECT_EQ(
        screen->GetGameObject().GetTransform().Find("Window/Title")->GetGameObject().GetComponent<Engine::Text>()->text,
        "SHIELD\nBLOCKS ONE VOLLEY");

    // 1.8 s falls just short of the 2 s delay, and the next 0.4 s brings it to 2.2 s.
    game.RunSeconds(1.8);
    EXPECT_FALSE(Active(screen->ContinueButton()));
    game.RunSeconds(0.4);
    ASSERT_TRUE(Active(screen->ContinueButton()));
    EXPECT_EQ(screen->ContinueButton()->Text(), "NO, THANKS");
    EXPECT_TRUE(screen->ContinueButton()->IsSmall());

    screen->BoosterButton()->Button()->onClick.Invoke();
    // Long enough for the video to end and the reward to be given: none owned and a maximum of 3
    // make 3 shields.
    game.RunSeconds(2.5);
    EXPECT_EQ(Var::ShieldBoosterCount(), 3);
    EXPECT_EQ(CountBoosterEvents("item"), 1);
    EXPECT_EQ(CountBoosterEvents("item_lose"), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(BuyBoosterScreenTest, DecliningOrAVideoClosedEarlyGrantsNothing)
{
    BuyBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Past the 2 s delay, so the decline button is already there for the end of the test.
    game.RunSeconds(2.2);
    // Neither mode may grant or close anything, so the same screen serves both rounds and is still
    // open for the decline.
    for (AdsMode mode : {AdsMode::CloseEarly, AdsMode::Unavailable})
    {
        Orbik::SetAdsMode(mode);
        screen->BoosterButton()->Button()->onClick.Invoke();
        game.RunSeconds(0.3);
        // Ends a video that is still playing after 0.3 s. The check is needed because a round
        // without a video has no such overlay to close.
        if (Orbik::CurrentOverlay() == Orbik::Overlay::Rewarded)
            Orbik::CloseOverlay();
        game.RunSeconds(0.5);
        EXPECT_EQ(Var::ShieldBoosterCount(), 0) << AdsModeName(mode);
        EXPECT_EQ(closed, 0) << AdsModeName(mode);
    }
    screen->ContinueButton()->Button()->onClick.Invoke();
    game.RunFrames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Var::ShieldBoosterCount(), 0);
    // The refusal is reported once, after two failed videos that must not have added a report of
    // their own.
    EXPECT_EQ(CountBoosterEvents("item_lose"), 1);
    EXPECT_EQ(CountBoosterEvents("item"), 0);
}

// The offer is the maximum less the stock, but at least 0: 3 - 2 gives 1, while 3 - 5 would be -2
// and becomes 0.
TEST(ShieldBoosterOffer, TheVideoTopsTheStockUpToTheMaximumAndNeverBelowNothing)
{
    EXPECT_EQ(UI::Elements::BoosterTemplates::ShieldBoosterTemplate::ShieldsOffered(0, 3), 3);
    EXPECT_EQ(UI::Elements::BoosterTemplates::ShieldBoosterTemplate::ShieldsOffered(2, 3), 1);
    EXPECT_EQ(UI::Elements::BoosterTemplates::ShieldBoosterTemplate::ShieldsOffered(5, 3), 0);
}

TEST_F(BuyBoosterScreenTest, AWeaponTrialLevelOffersTheTrialGunOnItsOwnPlacement)
{
    // Replaces the fixture's level 100 and empty mapping. Weapon 2 is mapped to level 5, the
    // current level, and takes precedence over the shield, which is still available.
    remote->weaponbooster_start_level = 1;
    remote->booster_weapon_to_level_mapping = R"({"mappings":[{"id":2,"level":5}]})";
    // Compared as a difference, so the test does not depend on what the counter held before.
    const int shownBefore = Var::TryGunBoosterShownTimes();
    BuyBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Booster(), nullptr);
    EXPECT_EQ(screen->Booster()->Type(), BoosterType::Weapon);
    EXPECT_EQ(screen->Placement(), "ad_rewarded_booster_mainmenu_weapon");
    EXPECT_EQ(Var::TryGunBoosterShownTimes(), shownBefore + 1);
    EXPECT_NE(dynamic_cast<UI::Elements::BoosterTemplates::NewGunBoosterTemplate*>(screen->Template()), nullptr);

    game.RunSeconds(1.0); // the advert network is ready
    screen->BoosterButton()->Button()->onClick.Invoke();
    game.RunSeconds(2.5);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(GlobalSettings::BoosterWeaponId, -1) << "the trial gun is lent";
    // The lent gun is static state and would otherwise reach later tests.
    GlobalSettings::BoosterWeaponId = -1;
}

} // namespace
