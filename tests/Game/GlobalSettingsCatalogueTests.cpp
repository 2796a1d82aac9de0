/*
 * Checks how the global settings answer from the weapon, character, bomb and helicopter catalogues
 * together with the stored preferences. The fixture hands over weapons and characters, one test
 * hands over the bombs itself, and helicopters are read from a content folder. Tests set remote
 * values or stored ids, ask for an entry, then look at both the answer and what was written to the
 * preferences. The second look matters because asking for the current weapon, character part or
 * helicopter can store a default, while trial offers and bomb lookups must store nothing.
 */
#include "Engine/Core/Log.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Configs/CatalogueTestData.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::Configs;
using CatalogueTest::Ids;
using CatalogueTest::Parse;

namespace
{

class GlobalSettingsCatalogue : public ::testing::Test
{
  protected:
    // The fixture's member is constructed before SetUp runs, so its reset comes first and the
    // catalogues handed over here survive into the test body.
    void SetUp() override
    {
        GlobalSettings::SetWeaponConfig(Parse<WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        GlobalSettings::SetCharactersConfig(Parse<CharacterCustomizationConfig>(CatalogueTest::kCharacters));
    }

    /// Starts with fresh preferences and start-up settings; ends the same way.
    Testing::ScopedRemoteConfig remote;
};

// Turns a missing entry into -1, so a failed expectation prints an id instead of dereferencing
// null. The test catalogue numbers its weapons from 0, so -1 cannot be mistaken for one.
int WeaponIdOf(const WeaponSkinInfo* entry)
{
    return entry ? entry->Id() : -1;
}

// Keeps the order of the entries, so comparing the result also checks the catalogue order. Unlike
// WeaponIdOf, it needs every pointer to be non-null.
std::vector<int> IdsOf(const std::vector<const WeaponSkinInfo*>& entries)
{
    std::vector<int> ids;
    for (const WeaponSkinInfo* entry : entries)
        ids.push_back(entry->Id());
    return ids;
}

} // namespace

TEST_F(GlobalSettingsCatalogue, AFreshInstallationOwnsAndSelectsEveryDefaultOnce)
{
    // The first round finds nothing stored and makes the getters pick and grant the defaults; the
    // second finds them stored. A getter that granted again would show up below as a repeated id
    // in the owned lists.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(WeaponIdOf(GlobalSettings::GetCurrentWeaponSkinInfo()), 0);
        EXPECT_EQ(GlobalSettings::GetCurrentHeadSkinInfo()->Id(), 100);
        EXPECT_EQ(GlobalSettings::GetCurrentBodySkinInfo()->Id(), 200);
        EXPECT_EQ(GlobalSettings::GetCurrentLegsSkinInfo()->Id(), 300);
    }
    // The getters above wrote both the selection and the ownership: fresh preferences hold -1 and
    // no owned list.
    EXPECT_EQ(Var::WeaponSkinInfoId(), 0);
    EXPECT_EQ(Ids(Var::GetOwnedWeapons()), std::vector<int>{0});
    EXPECT_EQ(Ids(Var::GetOwnedCharacters()), (std::vector<int>{100, 200, 300}));
    EXPECT_TRUE(GlobalSettings::IsWeaponSkinOpen(0));
    EXPECT_TRUE(GlobalSettings::IsCharacterSkinOpen(300));
    // The starting kit alone unlocks neither customization screen.
    EXPECT_FALSE(GlobalSettings::IsGunCustomizeOpen());
    EXPECT_FALSE(GlobalSettings::IsCharacterCustomizeOpen());

    // A stored selection is answered as it is.
    Var::SetWeaponSkinInfoId(5);
    Var::SetCharacterBodySkinInfoId(7);
    EXPECT_EQ(WeaponIdOf(GlobalSettings::GetCurrentWeaponSkinInfo()), 5);
    EXPECT_EQ(GlobalSettings::GetCurrentBodySkinInfo()->Name(), "Camo Jacket");
    // Selecting is not owning: weapon 5 is now the current one, yet the owned list still holds
    // only the default.
    EXPECT_EQ(Ids(Var::GetOwnedWeapons()), std::vector<int>{0});
}

TEST_F(GlobalSettingsCatalogue, CatalogueListsComeFromTheHandedOverAssets)
{
    EXPECT_EQ(GlobalSettings::GetWeaponInfos().size(), 8u);
    // The two lists split the catalogue without overlap: 2 premium and 6 other weapons make up the
    // 8 entries.
    EXPECT_EQ(IdsOf(GlobalSettings::GetPremiumWeaponInfos()), (std::vector<int>{2, 5}));
    EXPECT_EQ(IdsOf(GlobalSettings::GetNonPremiumWeaponInfos()), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    const std::span<const int> order = GlobalSettings::GetWeaponRewardOrder();
    // A span has no equality operator, so it is copied into a vector before comparing.
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), (std::vector<int>{3, 6}));
    EXPECT_EQ(GlobalSettings::GetCharacterInfos().size(), 5u);
    // Id 7 is a body part but is asked for as legs. The id finds the entry, and the type passed in
    // does not filter it out.
    EXPECT_EQ(GlobalSettings::GetCharacterSkinInfo(7, SkinType::Legs)->Type(), SkinType::Body);
}

TEST_F(GlobalSettingsCatalogue, WithoutCataloguesEveryLookupFindsNothingAndStoresNothing)
{
    // Drops the catalogues that SetUp handed over, so the lookups below have nothing to search.
    GlobalSettings::Reset();
    EXPECT_TRUE(GlobalSettings::GetWeaponInfos().empty());
    EXPECT_TRUE(GlobalSettings::GetPremiumWeaponInfos().empty());
    EXPECT_TRUE(GlobalSettings::GetWeaponRewardOrder().empty());
    EXPECT_EQ(GlobalSettings::GetCurrentWeaponSkinInfo(), nullptr);
    EXPECT_TRUE(GlobalSettings::GetCharacterInfos().empty());
    EXPECT_EQ(GlobalSettings::GetCurrentHeadSkinInfo(), nullptr);
    EXPECT_EQ(GlobalSettings::GetCurrentBombInfo(), nullptr);
    EXPECT_EQ(GlobalSettings::GetCurrentGunOfSequence(), nullptr);
    EXPECT_EQ(GlobalSettings::GetBoosterWeaponSkinInfoByLevel(6), nullptr);
    // With no default to choose, the current-skin getters must leave the selection at -1, the
    // value for nothing stored.
    EXPECT_EQ(Var::WeaponSkinInfoId(), -1);
    EXPECT_FALSE(Var::GetOwnedWeapons());
}

// The offer aims at the best owned level of the type plus two. If the type has no weapon that
// high, it takes the highest one still above the best, and if there is none it offers nothing.
TEST_F(GlobalSettingsCatalogue, NextTrialWeaponIsTwoLevelsAboveTheBestOwnedOfTheSequenceType)
{
    // Catalogue: pistols 0, 1, 2 (levels 1-3), automates 3, 4, 5 (1-3), shotguns 6, 7 (1-2).
    struct Case
    {
        const char* sequence;
        // Picks the entry of the sequence by remainder: 1 mod 3 = 1 takes the second word,
        // shotgun, where nothing is owned, so level 2 gives weapon 7.
        int shownTimes;
        // Written in the order of granting, since the stored list is compared with it directly
        // afterwards.
        std::vector<int> owned;
        int expected;
    };
    const Case cases[] = {
        {"automate", 0, {}, 4},      // nothing of the type owned: best 0, level 2
        {"automate", 0, {3}, 5},     // best 1: level 3
        {"automate", 0, {4}, 5},     // best 2: no level 4, so level 3
        {"automate", 0, {5, 3}, -1}, // best 3: nothing above it
        {"shotgun", 0, {6}, 7},      // no level 3 shotgun: level 2
        {"pistol", 0, {5, 7}, 1},    // other types do not count
        {"pistol", 0, {99, 0}, 2},   // an owned id the catalogue lacks is skipped
        {"automate,shotgun,pistol", 1, {}, 7},
        {"automate,shotgun,pistol", 5, {0}, 2}, // 5 mod 3 = 2: pistol
        {"", 0, {}, -1},
        {"laser", 0, {}, -1},
    };
    for (const Case& c : cases)
    {
        // Each case needs its own preferences. Otherwise weapon 5 from the fourth row would stay
        // owned and break the ownership check of the next ones.
        CatalogueTest::ScopedPrefs fresh;
        remote->try_gun_sequence = c.sequence;
        Var::SetTryGunBoosterShownTimes(c.shownTimes);
        for (int id : c.owned)
            Var::SetOwnedWeapon(id);
        Engine::LogCapture quiet;
        EXPECT_EQ(WeaponIdOf(GlobalSettings::GetCurrentGunOfSequence()), c.expected)
            << "\"" << c.sequence << "\" shown " << c.shownTimes;
        EXPECT_EQ(Var::WeaponSkinInfoId(), -1) << "the offer selects nothing";
        EXPECT_EQ(Ids(Var::GetOwnedWeapons()), c.owned) << "the offer grants nothing";
    }
}

TEST_F(GlobalSettingsCatalogue, BoosterLevelsTakeTheirMappedWeaponElseTheSequenceWeapon)
{
    // Level 6 is mapped twice, level 7 names a weapon the catalogue lacks, and level 8 has no
    // mapping, so each branch has one level to test it.
    remote->booster_weapon_to_level_mapping =
        R"({"mappings": [{"id": 4, "level": 6}, {"id": 99, "level": 7}, {"id": 1, "level": 6}]})";
    // No shotgun is owned, so the sequence offers the level 2 one, weapon 7. Both fallbacks below
    // expect that id.
    remote->try_gun_sequence = "shotgun";
    // A selection other than the default 0, so an unwanted fallback to the default would be
    // noticed at the end.
    Var::SetWeaponSkinInfoId(3);

    EXPECT_EQ(WeaponIdOf(GlobalSettings::GetBoosterWeaponSkinInfoByLevel(6)), 4) << "the first mapping of the level";
    EXPECT_EQ(WeaponIdOf(GlobalSettings::GetBoosterWeaponSkinInfoByLevel(8)), 7) << "no mapping: the sequence weapon";
    {
        Engine::LogCapture log;
        // The two sevens are unrelated: the argument is a level, the result is the id of the
        // sequence weapon that replaces the unknown 99.
        EXPECT_EQ(WeaponIdOf(GlobalSettings::GetBoosterWeaponSkinInfoByLevel(7)), 7);
        EXPECT_TRUE(log.Contains("names an unknown weapon: 99", Engine::LogLevel::Error));
    }
    // A bad mapping must not take the player's own weapon away through the default fallback.
    EXPECT_EQ(Var::WeaponSkinInfoId(), 3);
    EXPECT_FALSE(Var::GetOwnedWeapons());
}

TEST_F(GlobalSettingsCatalogue, CurrentBombComesFromTheHandedOverCatalogueAndStoresNothing)
{
    EXPECT_EQ(GlobalSettings::GetCurrentBombInfo(), nullptr) << "nothing loads the bombs by itself";
    GlobalSettings::SetBombConfig(Parse<BombCustomizationConfig>(CatalogueTest::kBombs));
    EXPECT_EQ(GlobalSettings::GetCurrentBombInfo()->Name(), "C4") << "nothing stored: the default";
    // Unlike the weapon getter, the bomb getter answers with its default without storing it.
    EXPECT_EQ(Var::BombInfoId(), -1);
    Var::SetBombInfoId(0);
    EXPECT_EQ(GlobalSettings::GetCurrentBombInfo()->Name(), "Grenade");
    Var::SetBombInfoId(12);
    EXPECT_EQ(GlobalSettings::GetCurrentBombInfo()->Name(), "C4");
    // Id 12 is answered with the default bomb, but the stored value is not corrected.
    EXPECT_EQ(Var::BombInfoId(), 12);
}

TEST_F(GlobalSettingsCatalogue, HelicopterCatalogueLoadsOnFirstUseAndRetriesAfterAFailure)
{
    Testing::TempDir root;
    // Declared after the folder, so it is destroyed first and the content root is given back
    // before the folder object goes.
    CatalogueTest::ScopedContentRoot content(root.Path());
    {
        Engine::LogCapture log;
        EXPECT_TRUE(GlobalSettings::GetHelicopterInfos().empty());
        EXPECT_EQ(GlobalSettings::GetCurrentHelicopterSkinInfo(), nullptr);
        EXPECT_TRUE(log.Contains("Helicopter catalogue is not available", Engine::LogLevel::Error));
    }
    // A failed load must not grant a default, or the player would own something no catalogue had
    // confirmed.
    EXPECT_FALSE(Var::GetOwnedHelicopters());

    // The file appears only after the failed attempt, so the next lookup succeeds only if the
    // failure was not remembered.
    CatalogueTest::WriteFile(root.Path() / "Configs" / "HelicopterCustomizationConfig.json",
                             CatalogueTest::kHelicopters);
    EXPECT_EQ(GlobalSettings::GetHelicopterInfos().size(), 2u);
    EXPECT_EQ(GlobalSettings::GetCurrentHelicopterSkinInfo()->Name(), "Classic");
    // Asked twice on purpose: the first call stores the default, the second reads it back, and the
    // owned list must still hold it once.
    EXPECT_EQ(GlobalSettings::GetCurrentHelicopterSkinInfo()->Name(), "Classic");
    EXPECT_EQ(Var::HelicopterSkinInfoId(), 0);
    EXPECT_EQ(Ids(Var::GetOwnedHelicopters()), std::vector<int>{0});
    EXPECT_EQ(GlobalSettings::GetHelicopterSkinInfo(1)->Name(), "Rescue");

    // Loaded once: it stays even when the file goes.
    std::filesystem::remove(root.Path() / "Configs" / "HelicopterCustomizationConfig.json");
    // Without this, a cached asset could hide a second load. With file and cache both gone, the
    // two entries can only come from what the settings already hold.
    Engine::Resources::ClearCache();
    EXPECT_EQ(GlobalSettings::GetHelicopterInfos().size(), 2u);
}
