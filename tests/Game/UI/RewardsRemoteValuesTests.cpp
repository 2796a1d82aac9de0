// Remote values the reward screens cannot use: each is logged once with its key, however often
// the screens read it, and the screens carry on with the local default or offer nothing.
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Boosters/BoosterManager.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Meta/ChestRewardLogic.h"
#include "Game/Meta/WeaponCostConfigs.h"
#include "GlobalSettings.h"
#include "UI/Screens/WinScreen.h"
#include "Var.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

using Game::Boosters::BoosterType;
using Game::Configs::OrbikGameConfig;

// Turns an offer into a word the case table can compare. No offer gives "none", and whatever is
// not a weapon reads as "shield".
std::string OfferName(const Game::Boosters::BoosterDescription* offer)
{
    if (!offer)
        return "none";
    return offer->Type() == BoosterType::Weapon ? "weapon" : "shield";
}

// There is no default label, so the compiler can warn when a new screen type has no word here.
std::string ScreenName(UI::WinScreen::ScreenType type)
{
    switch (type)
    {
        case UI::WinScreen::ScreenType::GunShop:
            return "gunshop";
        case UI::WinScreen::ScreenType::MoneyX3:
            return "x3";
        case UI::WinScreen::ScreenType::Chests:
            return "chests";
        case UI::WinScreen::ScreenType::None:
            break;
    }
    return "none";
}

// Each case applies one unusable value on top of a common setup, reads the result three times and
// then counts the warnings that mention the key.
TEST(RewardsRemoteValues, AnUnusableValueIsLoggedOnceWithItsKeyAndTheScreensFallBack)
{
    struct Case
    {
        // Goes into the trace, so a failure says which case it came from.
        const char* name;
        const char* key;
        // Runs after the common setup, so it can override those values as well as player state in
        // Var.
        std::function<void(OrbikGameConfig&)> set;
        /// What the screens make of the record, read anew each time.
        std::function<std::string()> read;
        std::string expected;
    };
    const Case cases[] = {
        {"a negative price takes the local price", "weapon_cost_config",
         [](OrbikGameConfig& c) { c.weapon_cost_config = R"({"config": [{"id": 1, "cost": -250}]})"; },
         [] { return std::to_string(Game::Meta::WeaponCostConfigs::Instance().GetCost(1)); }, "300"},
        {"an empty chest table takes the local table", "winscreen_chests_rewards",
         [](OrbikGameConfig& c) { c.winscreen_chests_rewards = R"({"config": []})"; },
         [] {
             Game::Meta::ChestRewardLogic logic;
             logic.SelectCurrentRewardSet();
             return std::string(logic.CurrentRewardSet() ? "a local set" : "no set");
         },
         "a local set"},
        {"a table of prizes all owned takes the local table", "winscreen_chests_rewards",
         [](OrbikGameConfig& c) {
             // Weapon 2 is the only prize in the remote table, so owning it leaves that table with
             // nothing to give.
             Var::SetOwnedWeapon(2);
             c.winscreen_chests_rewards = R"({"config": [{"best_reward": {"type": "gun", "value": 2}, "p": 1}]})";
         },
         [] {
             Game::Meta::ChestRewardLogic logic;
             logic.SelectCurrentRewardSet();
             return std::string(logic.CurrentRewardSet() ? "a local set" : "no set");
         },
         "a local set"},
        {"an unknown booster word offers nothing there", "booster_sequence",
         [](OrbikGameConfig& c) {
             // Progress 1 moves past "weapon" to the second word, which names no booster.
             c.booster_sequence = "weapon, sheild";
             Var::SetBoosterProgress(1);
         },
         [] { return OfferName(Game::Boosters::BoosterManager().CurrentBoosterOffer()); }, "none"},
        {"an unknown win-screen word shows the plain screen", "winscreen_sequence",
         [](OrbikGameConfig& c) { c.winscreen_sequence = "chest, x3"; },
         [] { return ScreenName(UI::WinScreen::GetCurrentScreenType()); }, "none"},
        {"a negative trial period lends no weapon, even on a mapped level", "try_gun_period",
         [](OrbikGameConfig& c) {
             // The mapping names level 8, the current level in the setup, so the negative period
             // is what has to stop weapon 4 from being lent.
             c.try_gun_period = -3;
             c.booster_weapon_to_level_mapping = R"({"mappings":[{"id":4,"level":8}]})";
         },
         [] { return OfferName(Game::Boosters::BoosterManager().CurrentBoosterOffer()); }, "none"},
        {"a trial period of 0 lends no weapon, even where the sequence says weapon", "try_gun_period",
         [](OrbikGameConfig& c) {
             // The sequence offers nothing but a weapon, so "none" can only come from the period
             // of 0.
             c.try_gun_period = 0;
             c.booster_sequence = "weapon";
         },
         [] { return OfferName(Game::Boosters::BoosterManager().CurrentBoosterOffer()); }, "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lives for one case. Two cases share try_gun_period and two share
        // winscreen_chests_rewards, yet each expects its own warning, so neither values nor the
        // logged-once memory may carry over.
        Testing::ScopedRemoteConfig remote;
        GlobalSettings::SetWeaponConfig(
            CatalogueTest::Parse<Game::Configs::WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        GlobalSettings::SetCharactersConfig(
            CatalogueTest::Parse<Game::Configs::CharacterCustomizationConfig>(CatalogueTest::kCharacters));
        // A fixed seed gives each case the same random draws on every run.
        Engine::Random::InitState(99);
        // Level 7 just won: its win screen, then the booster screen of level 8. No first-shield
        // offer and no trial grid in the way.
        Var::SetCurrentLevel(8);
        // A start level of 1000 is out of reach at level 8, while a start level of 1 is long
        // passed.
        remote->shield_start_level = 1000;
        remote->weaponbooster_start_level = 1;
        remote->try_gun_min_level = 1000;
        remote->booster_weapon_to_level_mapping = "";
        remote->winscreen_sequence_start = 1;
        remote->money_x3_start_level = remote->chests_start_level = remote->gunshop_start_level = 1;
        // Has to follow the defaults above, or the empty weapon mapping would wipe out the one a
        // case sets.
        c.set(*remote);

        // Capturing starts after the setup, so only lines written by the reads are counted.
        Engine::LogCapture log;
        // One read would prove the fallback but not that the second and third stay silent.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.read(), c.expected) << "read " << i + 1;
        int warnings = 0;
        // The condition adds 0 or 1 per line. Errors count too, so a problem reported at both
        // levels would fail the check.
        for (const Engine::LogCapture::Line& line : log.Lines())
            warnings += line.level >= Engine::LogLevel::Warning && line.text.find(c.key) != std::string::npos;
        EXPECT_EQ(warnings, 1) << "logged once, with the key";
        // These statics outlive the case, and a weapon left lent here could change the next case's
        // offer.
        GlobalSettings::BoosterWeaponId = -1;
        GlobalSettings::GunBoosterLevelDelayed = -1;
    }
}

} // namespace
