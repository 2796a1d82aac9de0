/*
 * Checks which booster, if any, is offered at a given level. The fixture fills the global settings
 * and a scoped remote record, and a test then changes a field or adds boosters and asks `OfferAt`.
 * The answer depends on shared state in `Var`, `GlobalSettings` and the remote record, so steps
 * within a test build on the ones before. The last test reads the descriptions through the static
 * lookup and needs no fixture.
 */
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Boosters/BoosterManager.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Game::Boosters::BoosterManager;
using Game::Boosters::BoosterType;

namespace
{

/// The shipped booster descriptions, the small weapon catalogue and a remote record with no
/// trial mapping, so each test sets only what it is about.
class BoosterOffers : public ::testing::Test
{
  protected:
    BoosterOffers()
    {
        GlobalSettings::SetWeaponConfig(
            CatalogueTest::Parse<Game::Configs::WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        remote->booster_weapon_to_level_mapping = "";
        remote->shield_start_level = 3;
        remote->weaponbooster_start_level = 6;
        remote->booster_sequence = "";
        // Above every level asked for in these tests, so trial offers stay out of the way until a
        // test lowers it.
        remote->try_gun_min_level = 100;
        remote->try_gun_period = 5;
        remote->shield_booster_maxcount = 3;
    }
    ~BoosterOffers() override
    {
        // These are static and outlive the fixture; -1 is also what `BoosterWeaponId` holds again
        // once the weapon booster is removed.
        GlobalSettings::BoosterWeaponId = -1;
        GlobalSettings::GunBoosterLevelDelayed = -1;
        GlobalSettings::PlayerBoughtGunLastLevel = -1;
    }

    // Sets the level before asking, and turns a null offer into `nullopt` so that results compare
    // directly with a booster type.
    std::optional<BoosterType> OfferAt(int level)
    {
        Var::SetCurrentLevel(level);
        const auto* offer = manager.CurrentBoosterOffer();
        return offer ? std::optional(offer->Type()) : std::nullopt;
    }

    // Declared before the manager, so the record exists for the manager's whole life.
    Testing::ScopedRemoteConfig remote;
    BoosterManager manager;
};

TEST_F(BoosterOffers, TheShieldIsOfferedOnEveryLevelFromItsStartUntilOneIsOwned)
{
    EXPECT_EQ(OfferAt(2), std::nullopt);
    for (int level : {3, 4, 5})
        EXPECT_EQ(OfferAt(level), BoosterType::Shield) << "level " << level;
    for (int i = 0; i < 3; ++i)
        manager.AddBooster(BoosterType::Shield);
    EXPECT_EQ(Var::ShieldBoosterCount(), 3);
    EXPECT_EQ(OfferAt(6), std::nullopt);
    manager.RemoveBooster(BoosterType::Shield);
    EXPECT_EQ(Var::ShieldBoosterCount(), 2);
}

TEST_F(BoosterOffers, TheSequenceWordAtTheBoosterProgressDecidesWithinItsUnlockRules)
{
    manager.AddBooster(BoosterType::Shield); // owns one: the first-shield offer is over
    remote->booster_sequence = " shield, weapon";
    // The progress wraps around the word count: 5 with two words gives 5 % 2 = 1, and 4 below
    // gives 0. The spaces in the sequence must not spoil the match.
    Var::SetBoosterProgress(5); // index 1: weapon
    EXPECT_EQ(OfferAt(5), std::nullopt) << "weapon offers start at level 6";
    EXPECT_EQ(OfferAt(6), BoosterType::Weapon);
    Var::SetBoosterProgress(4); // shield, while fewer than the maximum are owned
    EXPECT_EQ(OfferAt(6), BoosterType::Shield);
    // One is owned already, so two more reach the maximum of 3.
    manager.AddBooster(BoosterType::Shield);
    manager.AddBooster(BoosterType::Shield);
    EXPECT_EQ(OfferAt(6), std::nullopt);

    for (const char* sequence : {"shield,,weapon", "shield,rocket", ""})
    {
        remote->booster_sequence = sequence;
        // Progress 1 lands on the empty word, then on an unknown one. Dropping empty words would
        // move "weapon" to index 1 and offer it, since level 7 is past its start level.
        Var::SetBoosterProgress(1);
        EXPECT_EQ(OfferAt(7), std::nullopt) << "'" << sequence << "'";
    }
}

TEST_F(BoosterOffers, TrialLevelsFollowTheGridAndAGunBoughtJustBeforePostponesTheTrialByOneLevel)
{
    manager.AddBooster(BoosterType::Shield);
    remote->try_gun_min_level = 10;
    remote->try_gun_period = 5;
    std::vector<int> trials;
    // The sequence is empty, so a weapon can only come from the grid: 10, 10 + 5, 10 + 10.
    for (int level = 8; level <= 21; ++level)
        if (OfferAt(level) == BoosterType::Weapon)
            trials.push_back(level);
    EXPECT_EQ(trials, (std::vector<int>{10, 15, 20}));

    GlobalSettings::PlayerBoughtGunLastLevel = 14;
    EXPECT_EQ(OfferAt(15), std::nullopt);
    EXPECT_EQ(OfferAt(15), std::nullopt) << "asking again gives the same";
    EXPECT_EQ(OfferAt(16), BoosterType::Weapon);

    manager.AddBooster(BoosterType::Weapon);
    EXPECT_NE(GlobalSettings::BoosterWeaponId, -1);
    EXPECT_EQ(OfferAt(20), std::nullopt) << "a lent weapon stays lent for the retry";
    manager.RemoveBooster(BoosterType::Weapon);
    EXPECT_EQ(GlobalSettings::BoosterWeaponId, -1);

    // The weapon was handed back above and 20 was on the grid before, so only the zero period can
    // withhold the offer.
    remote->try_gun_period = 0;
    EXPECT_EQ(OfferAt(20), std::nullopt) << "no grid without a period";
}

TEST(BoosterDescriptions, TheShippedOnesLoadOncePerKindWithTheirLineBreaks)
{
    const auto* shield = BoosterManager::GetDescription(BoosterType::Shield);
    const auto* weapon = BoosterManager::GetDescription(BoosterType::Weapon);
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(weapon, nullptr);
    EXPECT_GT(shield->ActiveTimeInSeconds(), 0.0f);
    // A real newline must be present, and the two characters backslash and n must be gone.
    EXPECT_NE(shield->Name().find('\n'), std::string::npos);
    EXPECT_EQ(shield->Name().find("\\n"), std::string::npos);
}

} // namespace
