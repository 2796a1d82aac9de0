/*
 * Drives the shipped win screen in a headless game and checks coins, offers and stored progress at
 * chosen moments. A test sets remote values and saved variables first, then opens the screen, lets
 * game time run and presses buttons through their click events. The level's coins arrive first,
 * then the outfit bar if a part is left, then the money plate with a follow-up element or the
 * continue button. Follow-up elements live in a registry shared by all screens, so the fixture
 * empties it for each test and refills it afterwards. The sequence and pump rules are checked as
 * plain functions, without a screen.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Meta/RewardResolver.h"
#include "GlobalSettings.h"
#include "ScreenFixture.h"
#include "Sdk/Orbik.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/MoneyPlate.h"
#include "UI/Elements/Progress.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "UI/Screens/WinScreen.h"
#include "Var.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using UI::WinScreen;
using Type = UI::WinScreen::ScreenType;

TEST(WinScreenSequence, PicksTheFollowUpByLevelCyclingFromTheStartLevelAndHonouringStartLevels)
{
    // The first number is the level where the sequence begins. The last is the start level for
    // chests, as the two chest cases with 5 in that place show.
    const WinScreen::SequenceRules rules{5, 3, 3, 3};
    struct Case
    {
        const char* sequence;
        int level;
        WinScreen::SequenceRules rules;
        Type expected;
    };
    // The word is picked by (level - start) modulo the number of words. With start 5 and three
    // words, level 7 gives 2, the shop, and level 8 wraps to 0, the x3 offer. An empty word
    // between commas still counts as a place in the cycle, while a wholly blank sequence offers
    // nothing. In the last case the distance is 1 + 2000000000, which still fits a 32-bit int.
    const Case cases[] = {
        {" x3 , chests ,gunshop ", 5, rules, Type::MoneyX3},
        {" x3 , chests ,gunshop ", 6, rules, Type::Chests},
        {" x3 , chests ,gunshop ", 7, rules, Type::GunShop},
        {" x3 , chests ,gunshop ", 8, rules, Type::MoneyX3},
        {" x3 , chests ,gunshop ", 3, rules, Type::Chests}, // (3 - 5 + 3) mod 3 = 1
        {"x3,,chests", 6, rules, Type::GunShop},            // an empty element is the shop
        {"chests", 4, {0, 3, 3, 5}, Type::None},            // chests below their start level
        {"chests", 5, {0, 3, 3, 5}, Type::Chests},
        {"", 9, rules, Type::None},
        {"   ", 9, rules, Type::None},
        {"x3,bonus", 6, rules, Type::None}, // an unknown word offers nothing
        {"gunshop", 1, {-2000000000, 0, 0, 0}, Type::GunShop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinScreen::ScreenTypeFor(c.sequence, c.level, c.rules), c.expected)
            << '"' << c.sequence << "\" at level " << c.level;
}

TEST(MoneyPlatePump, PumpsForSeveralWeaponsOrWhileTheFirstShopWeaponIsOutOfReach)
{
    // The arguments are the number of weapons, the coins and the price in the first shop slot. Two
    // weapons are enough by themselves, even with no slot. With one weapon the price decides, and
    // coins equal to the price already count as affordable.
    EXPECT_TRUE(UI::Elements::MoneyPlate::ShouldPumpX3(2, 0, std::nullopt));
    EXPECT_TRUE(UI::Elements::MoneyPlate::ShouldPumpX3(1, 99, 100));
    EXPECT_FALSE(UI::Elements::MoneyPlate::ShouldPumpX3(1, 100, 100)) << "affordable: attention goes to the shop";
    EXPECT_FALSE(UI::Elements::MoneyPlate::ShouldPumpX3(1, 0, std::nullopt)) << "no shop slot";
}

/// A stand-in follow-up element: counts Init and finishes when told.
class FakeElement final : public Engine::Component
{
  public:
    // Nothing in the element raises this; a test invokes it to play the moment the player is done
    // with the offer.
    Engine::Event<> Finished;
    int inits = 0;
    void Init() { ++inits; }
    bool WantsUpdates() const override { return false; }
};

/// The shipped win screen through the screen manager, with the test catalogues, multipliers 5
/// and 20, three steps to the first outfit and 100 coins.
class WinScreenTest : public ScreenTests::ScreenFixture
{
  protected:
    // The values must be in place before a test opens the screen. Tests then override only the
    // settings they are about.
    WinScreenTest()
    {
        GlobalSettings::SetWeaponConfig(
            CatalogueTest::Parse<Game::Configs::WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        GlobalSettings::SetCharactersConfig(
            CatalogueTest::Parse<Game::Configs::CharacterCustomizationConfig>(CatalogueTest::kCharacters));
        // With these two multipliers a win with 10 enemies and 2 hostages is worth 10 * 5 + 2 * 20
        // = 90 coins, the sum several tests rely on.
        remote->enemies_to_money_multiplier = 5;
        remote->hostages_to_money_multiplier = 20;
        remote->level_ball_unlock_steps_1 = 3;
        // An empty order leaves no outfit part to unlock, so the progress bar stays out of the way
        // unless a test names parts.
        remote->character_skin_order = "";
        remote->clothes_customize_start_level = 1;
        // An empty sequence means no follow-up, so a test that sets none gets the plain continue
        // button.
        remote->winscreen_sequence = "";
        remote->winscreen_sequence_start = 0;
        remote->money_x3_start_level = 1;
        remote->gunshop_start_level = 1;
        remote->chests_start_level = 1;
        Var::SetCoins(100);
        // Each test brings the follow-up elements it is about.
        WinScreen::RemoveElement(Type::GunShop);
        // Both removals are needed because the elements are registered by default; a test that
        // wants the shipped ones registers them again itself.
        WinScreen::RemoveElement(Type::Chests);
    }
    // The registry is static and outlives the fixture, so without this later tests would find the
    // shop and chests missing.
    ~WinScreenTest() override { WinScreen::RegisterShippedElements(); }

    // Shows the screen and initialises it with the level just won, while the stored level is
    // already one higher. Returns null when the screen can't be shown, so callers assert on the
    // result before using it.
    WinScreen* Open(int level, int enemies, int hostages)
    {
        Var::SetCurrentLevel(level + 1); // the flow has counted the win already
        WinScreen* screen = Show<WinScreen>(UI::UIScreens::LevelCompleteScreen);
        if (screen)
            screen->Init(level, enemies, hostages);
        return screen;
    }
    // Looks up an object by its path below the screen root. The path must exist, because the
    // result is dereferenced at once.
    static Engine::GameObject& Child(const WinScreen& screen, const std::string& path)
    {
        return screen.GetGameObject().GetTransform().Find(path)->GetGameObject();
    }
    // Returns a reference into the live text component, so the string should be compared straight
    // away and not kept past the screen.
    static const std::string& Label(const WinScreen& screen, const std::string& path)
    {
        return Child(screen, path).GetComponent<Engine::Text>()->text;
    }

    // Belongs to the fixture, so values set through it hold for the whole test and can be changed
    // between two openings of the screen.
    Testing::ScopedRemoteConfig remote;
};

TEST_F(WinScreenTest, CoinsArriveHalfASecondInAndTheX3VideoAddsTwiceAsMuchAgain)
{
    remote->winscreen_sequence = "x3";
    // Level 4 is far below 100, so the shop can't open beside the plate and the continue button
    // has to appear.
    remote->gunshop_start_level = 100;
    WinScreen* screen = Open(4, 10, 2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MoneyToAdd(), 90);
    // The header shows the level passed to Init, not the stored one, which is already 5 here.
    EXPECT_EQ(Label(*screen, "Header/Level"), "Level 4");
    game.RunSeconds(0.4);
    EXPECT_EQ(Var::Coins(), 100) << "not before half a second";
    // Brings the total to 0.7 seconds, past the half second at which the coins are credited.
    game.RunSeconds(0.3);
    EXPECT_EQ(Var::Coins(), 190);

    game.RunSeconds(0.5);
    UI::Elements::MoneyPlate* plate = screen->Plate();
    ASSERT_TRUE(Active(plate));
    EXPECT_TRUE(Child(*screen, "MoneyPlate/Window/Triple").ActiveSelf());
    EXPECT_FALSE(Child(*screen, "MoneyPlate/Window/Default").ActiveSelf());
    EXPECT_EQ(Label(*screen, "MoneyPlate/Window/Triple/Amount"), "+90");
    EXPECT_TRUE(screen->IsContinueShown()) << "the shop opens only from its start level";

    int added = 0;
    // The event is static, so the listener has to be removed before the counter it captures by
    // reference goes out of scope.
    auto token = UI::Elements::MoneyPlate::OnMoneyAdded.AddListener([&] { ++added; });
    plate->TripleButton()->Button()->onClick.Invoke();
    game.RunSeconds(2.5); // the video plays for two seconds
    UI::Elements::MoneyPlate::OnMoneyAdded.Remove(token);
    // Starting from 100, the win gives 90 and the video twice that: 100 + 90 + 180 = 370. The
    // plate then shows the whole gain of 270, three times the base amount.
    EXPECT_EQ(Var::Coins(), 370) << "90 + 180";
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(Child(*screen, "MoneyPlate/Window/Default").ActiveSelf());
    EXPECT_EQ(Label(*screen, "MoneyPlate/Window/Default/Amount"), "+270");

    int closed = 0;
    screen->onClose.AddListener([&](UI::BaseScreen*) { ++closed; });
    screen->ContinueButton()->onClick.Invoke();
    // Closing is not checked straight after the click; a few frames let it run through first.
    game.RunFrames(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(WinScreenTest, AnX3VideoClosedEarlyOrUnavailablePaysNothingAndTheOfferStays)
{
    remote->winscreen_sequence = "x3";
    remote->gunshop_start_level = 100;
    WinScreen* screen = Open(4, 10, 2);
    ASSERT_NE(screen, nullptr);
    // Long enough for the 90 coins to arrive, so a balance of 190 below means the advert paid
    // nothing.
    game.RunSeconds(1.5);
    for (AdsMode mode : {AdsMode::CloseEarly, AdsMode::Unavailable})
    {
        Orbik::SetAdsMode(mode);
        screen->Plate()->TripleButton()->Button()->onClick.Invoke();
        game.RunSeconds(0.5);
        // An overlay is up only if an advert could be shown at all. The check lets the same steps
        // serve the unavailable mode, where there is nothing to close.
        if (Orbik::CurrentOverlay() == Orbik::Overlay::Rewarded)
            Orbik::CloseOverlay();
        game.RunSeconds(1.0);
        EXPECT_EQ(Var::Coins(), 190) << AdsModeName(mode);
        EXPECT_TRUE(Child(*screen, "MoneyPlate/Window/Triple").ActiveSelf()) << AdsModeName(mode);
    }
    // Two failed attempts must not use up the offer, so the same button is pressed once more with
    // a video watched to its end.
    Orbik::SetAdsMode(AdsMode::Watch);
    screen->Plate()->TripleButton()->Button()->onClick.Invoke();
    game.RunSeconds(2.5);
    EXPECT_EQ(Var::Coins(), 370) << "the button still works afterwards";
}

TEST_F(WinScreenTest, X3OpensTheShopBesideThePlateFromTheShopStartLevelOtherwiseContinue)
{
    remote->winscreen_sequence = "x3";
    WinScreen::RegisterElement<FakeElement>(Type::GunShop);
    // The shop's start level is compared with the level after the one just won. For level 4 that
    // is 5, so a start level of 5 opens the shop and 6 leaves the continue button.
    for (int shopStart : {5, 6}) // L + 1 and L + 2 for level 4
    {
        SCOPED_TRACE(shopStart);
        remote->gunshop_start_level = shopStart;
        WinScreen* screen = Open(4, 1, 0);
        ASSERT_NE(screen, nullptr);
        // Attached after Init has run and before any time passes. The expected single Init call
        // shows that the screen looks the element up when the follow-up begins, not while it
        // opens.
        FakeElement& shop = Child(*screen, "Offers/WeaponShop").AddComponent<FakeElement>();
        game.RunSeconds(1.0);
        EXPECT_TRUE(Child(*screen, "MoneyPlate/Window/Triple").ActiveSelf());
        const bool shopOpens = shopStart == 5;
        EXPECT_EQ(shop.inits, shopOpens ? 1 : 0);
        EXPECT_EQ(screen->IsContinueShown(), !shopOpens);
        int closed = 0;
        screen->onClose.AddListener([&](UI::BaseScreen*) { ++closed; });
        // Either route has to close the screen exactly once: the element reporting that it is
        // finished, or the continue button when no element runs.
        if (shopOpens)
            shop.Finished.Invoke();
        else
            screen->ContinueButton()->onClick.Invoke();
        game.RunFrames(3);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(WinScreenTest, AChestsOrShopLevelWithoutItsElementFallsBackToTheContinueButton)
{
    // The constructor removed the chest element, so the sequence asks for something that isn't
    // registered. The player must still get a way out of the screen.
    remote->winscreen_sequence = "chests";
    WinScreen* screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    game.RunSeconds(1.0);
    EXPECT_TRUE(Child(*screen, "MoneyPlate/Window/Default").ActiveSelf());
    EXPECT_TRUE(screen->IsContinueShown());
    EXPECT_EQ(Label(*screen, "Continue/Label"), "CONTINUE");
}

TEST_F(WinScreenTest, TheLastStepFillsTheBarToFullAndDecliningSkipsThePartForGood)
{
    remote->character_skin_order = "101,7,300";
    // This win is the third of three steps and completes the part.
    Var::SetLevelRewardProgress(2); // two of three steps done
    WinScreen* screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    // Stops inside the half-second wait before the fill, while the bar still shows the old state:
    // 2 / 3 is 66.67 percent, cut to 66.
    game.RunSeconds(0.35);
    UI::Elements::Progress* progress = screen->ProgressElement();
    ASSERT_TRUE(Active(progress));
    EXPECT_EQ(Label(*screen, "Progress/Percent"), "66%") << "whole percents, truncated";
    EXPECT_TRUE(progress->ShouldShowReward());
    // The stored progress has already rolled over to the next reward although the animation has
    // not begun. The saved state therefore runs ahead of what the bar shows.
    EXPECT_EQ(Var::LevelRewardProgress(), 0);
    EXPECT_EQ(Var::LevelRewardsCount(), 1);

    game.RunSeconds(2.5); // 0.5 wait, 1.2 fill, 0.3 pause, the chest's disappearance
    EXPECT_FLOAT_EQ(Child(*screen, "Progress/Bar/Fill").GetComponent<Engine::Image>()->fillAmount, 1.0f);
    ASSERT_NE(progress->Reward(), nullptr);
    EXPECT_EQ(progress->Reward()->Id(), 101);
    EXPECT_TRUE(Active(progress->GetButton()));
    EXPECT_FALSE(Active(progress->NoThanksButton())) << "the decline waits";
    // The money plate waits until the outfit offer is settled.
    EXPECT_FALSE(Active(screen->Plate()));

    // The decline button appears about two seconds after the get button, so it is absent at the
    // previous check and present now.
    game.RunSeconds(2.1);
    ASSERT_TRUE(Active(progress->NoThanksButton()));
    EXPECT_EQ(progress->NoThanksButton()->Text(), "LOSE IT");
    progress->NoThanksButton()->Button()->onClick.Invoke();
    game.RunSeconds(0.5);
    // Declining records the part in the skip list. The resolver passes over 101 from then on and
    // offers 7, the next id in the order.
    EXPECT_EQ(Var::GetSkipCharacters(), std::vector<int>{101});
    EXPECT_FALSE(Active(progress));
    EXPECT_TRUE(Active(screen->Plate()));
    EXPECT_TRUE(screen->IsContinueShown());
    EXPECT_EQ(Game::Meta::RewardResolver::NextCharacterSkinId()->Id(), 7) << "the next win offers the next part";
}

TEST_F(WinScreenTest, WatchingTheGetVideoGivesThePartAndAClosedEarlyVideoGivesNothing)
{
    remote->character_skin_order = "101,7,300";
    Var::SetLevelRewardProgress(2);
    WinScreen* screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    // Covers the wait, the fill, the pause and the chest's disappearance, so the offer with its
    // get button is up.
    game.RunSeconds(3.0);
    UI::Elements::Progress* progress = screen->ProgressElement();
    ASSERT_TRUE(Active(progress->GetButton()));

    Orbik::SetAdsMode(AdsMode::CloseEarly);
    progress->GetButton()->Button()->onClick.Invoke();
    game.RunSeconds(0.3);
    if (Orbik::CurrentOverlay() == Orbik::Overlay::Rewarded)
        Orbik::CloseOverlay();
    game.RunSeconds(0.3);
    // A video closed early leaves the offer open: the button is still active and the element has
    // not finished.
    EXPECT_TRUE(Active(progress->GetButton()));
    EXPECT_FALSE(progress->IsFinished());

    Orbik::SetAdsMode(AdsMode::Watch);
    progress->GetButton()->Button()->onClick.Invoke();
    game.RunSeconds(2.5);
    const auto owned = Var::GetOwnedCharacters();
    ASSERT_TRUE(owned.has_value());
    // The owned list is searched and not compared whole, because only the presence of the new part
    // matters here.
    EXPECT_NE(std::find(owned->begin(), owned->end(), 101), owned->end());
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), 101) << "worn at once";
    EXPECT_TRUE(Var::GetSkipCharacters().empty());
    EXPECT_FALSE(Active(progress->NoThanksButton())) << "nothing left to decline";
    // The element stays for a moment after the reward; the continue button follows once it has
    // finished.
    game.RunSeconds(1.5);
    EXPECT_TRUE(progress->IsFinished());
    EXPECT_TRUE(screen->IsContinueShown());
}

TEST_F(WinScreenTest, WithNoOutfitPartLeftTheBarIsSkippedAndDoesNotAdvance)
{
    remote->character_skin_order = "";
    // Progress is set to 1 so that both a step forward, giving 2, and a reset, giving 0, would
    // show up below.
    Var::SetLevelRewardProgress(1);
    WinScreen* screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    game.RunSeconds(0.5);
    EXPECT_FALSE(Active(screen->ProgressElement()));
    EXPECT_EQ(Var::LevelRewardProgress(), 1);
    EXPECT_TRUE(screen->IsContinueShown());
}

} // namespace

namespace
{

TEST_F(WinScreenTest, ClosingWithinTheFirstHalfSecondStillCreditsTheLevelsCoinsOnce)
{
    WinScreen* screen = Open(4, 10, 2);
    ASSERT_NE(screen, nullptr);
    screen->Close();
    // Runs past the half second at which the coins normally arrive. Crediting them both on close
    // and by the timer would give 280 instead of 190.
    game.RunSeconds(1.0);
    EXPECT_EQ(Var::Coins(), 190);
}

} // namespace

namespace
{

TEST_F(WinScreenTest, AChestAnimationThatNeverFinishesStillHandsOverTheReward)
{
    remote->character_skin_order = "101";
    // One step short of the reward, so this win plays the chest animation that the replaced
    // controller can't finish.
    Var::SetLevelRewardProgress(2);
    WinScreen* screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    // A controller without the state the bar waits for.
    Child(*screen, "Progress/Chest")
        .GetComponent<Engine::Animator>()
        ->SetController(Engine::Resources::Load<Engine::AnimatorController>("Animators/Chest"));
    // The normal sequence is over in under three seconds; the extra time leaves room for the bar
    // to give up waiting for the missing state.
    game.RunSeconds(6.0);
    ASSERT_NE(screen->ProgressElement()->Reward(), nullptr);
    EXPECT_TRUE(Active(screen->ProgressElement()->GetButton()));
}

} // namespace

TEST_F(WinScreenTest, TheShippedChestRowAndWeaponShopOpenFromTheirLevels)
{
    // Undoes the removals of the fixture's constructor, since this test is about the real
    // elements.
    WinScreen::RegisterShippedElements();
    for (const auto& [word, type] : {std::pair{"chests", Type::Chests}, std::pair{"gunshop", Type::GunShop}})
    {
        SCOPED_TRACE(word);
        remote->winscreen_sequence = word;
        WinScreen* screen = Open(4, 1, 0);
        ASSERT_NE(screen, nullptr);
        game.RunSeconds(2.0);
        EXPECT_TRUE(screen->IsElementRunning(type));
        EXPECT_FALSE(screen->IsContinueShown()) << "the element ends the screen itself";
        // The running element would not end by itself here, so the screen is closed by hand and
        // given frames to go away before the next word opens it again.
        screen->Close();
        game.RunFrames(30);
    }
}

TEST_F(WinScreenTest, WithNoChestRewardSetToChooseTheChestLevelShowsTheContinueButton)
{
    WinScreen::RegisterShippedElements();
    remote->winscreen_sequence = "chests";
    // Both tables offer only the one weapon, owned already. The shipped local table always has a
    // coin set, so the test stands in a local record without one.
    const char* table = R"({"config": [{"best_reward": {"type": "gun", "value": 3}, "chests": [10], "p": 1}]})";
    remote->winscreen_chests_rewards = table;
    const_cast<Game::Configs::OrbikGameConfig&>(RemoteConfigWrapper::LocalConfig()).winscreen_chests_rewards = table;
    // Owning weapon 3 leaves the only set in the table without a best reward to give, so no set
    // can be chosen.
    Var::SetOwnedWeapon(3);
    // Has to exist before the screen opens, or the warning about the table would be missed.
    Engine::LogCapture log;
    WinScreen* screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    game.RunSeconds(2.0);
    EXPECT_FALSE(screen->IsElementRunning(Type::Chests)) << "no adverts for empty chests";
    EXPECT_TRUE(screen->IsContinueShown());
    EXPECT_TRUE(log.Contains("winscreen_chests_rewards", Engine::LogLevel::Warning));

    // Once a set can be chosen again, the chests are back.
    remote->winscreen_chests_rewards = R"({"config": [{"best_reward": {"type": "gun", "value": 4}, "p": 1}]})";
    // The first screen is closed and given time to go, so that the second opening reads the new
    // table. Weapon 4 is not owned, so its set can be chosen.
    screen->Close();
    game.RunFrames(30);
    screen = Open(4, 1, 0);
    ASSERT_NE(screen, nullptr);
    game.RunSeconds(2.0);
    EXPECT_TRUE(screen->IsElementRunning(Type::Chests));
}
