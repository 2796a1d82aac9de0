/*
 * Checks how the customization catalogues find entries, what a lookup writes to the preferences,
 * and what loading refuses. Most tests parse inline catalogues, which skips the load-time checks,
 * and read the result back through Var, the stored selection and ownership. Weapon, helicopter and
 * outfit lookups fall back to a default, select it and grant it, while bomb and collapse effect
 * lookups only fall back. The final test takes the other way in: it writes files and loads them
 * through the resources, so that the checks run. Stored state is shared, so each fixture test
 * begins with fresh preferences.
 */
#include "CatalogueTestData.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Resources.h"
#include "Engine/Render/Meshes.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/CollapseEffectCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Game::Configs;
using CatalogueTest::Ids;
using CatalogueTest::Parse;

namespace
{

class Catalogues : public ::testing::Test
{
  protected:
    // A new, empty store for each test, so ids selected or granted by one test are not seen by the
    // next.
    CatalogueTest::ScopedPrefs prefs;
    std::shared_ptr<const WeaponCustomizationConfig> weapons =
        Parse<WeaponCustomizationConfig>(CatalogueTest::kWeapons);
    std::shared_ptr<const CharacterCustomizationConfig> characters =
        Parse<CharacterCustomizationConfig>(CatalogueTest::kCharacters);
};

// Turns a lookup that found nothing into -1, so a failing comparison prints two numbers and no
// null entry is read.
int SkinIdOf(const WeaponSkinInfo* entry)
{
    return entry ? entry->Id() : -1;
}

} // namespace

TEST_F(Catalogues, WeaponLookupFallsBackToTheDefaultAndGrantsItOnce)
{
    struct Case
    {
        const char* what;
        int selectedBefore;
        std::vector<int> ownedBefore;
        int query;
        int expected;
        int selectedAfter;
        std::vector<int> ownedAfter;
    };
    // The default is weapon 0. In the third row 42 is no longer in the catalogue: 0 becomes the
    // selection, 42 stays owned, and 0 is not added again because it is owned already. In the last
    // row 0 is not owned, so it is appended after 4.
    const Case cases[] = {
        {"fresh installation", -1, {}, -1, 0, 0, {0}},
        {"a catalogue id changes nothing", 4, {0, 4}, 4, 4, 4, {0, 4}},
        {"an id that left the catalogue", 42, {0, 42}, 42, 0, 0, {0, 42}},
        {"default not owned yet", 42, {4}, 42, 0, 0, {4, 0}},
    };
    for (const Case& c : cases)
    {
        // Every row needs its own store, or the weapons granted in one would count as owned in the
        // next.
        CatalogueTest::ScopedPrefs fresh;
        Var::SetWeaponSkinInfoId(c.selectedBefore);
        for (int id : c.ownedBefore)
            Var::SetOwnedWeapon(id);
        EXPECT_EQ(SkinIdOf(weapons->GetSkinInfo(c.query)), c.expected) << c.what;
        // By now the default is selected and owned, so the second lookup must return the same
        // entry and leave the stored lists as they are: {0}, never {0, 0}.
        EXPECT_EQ(SkinIdOf(weapons->GetSkinInfo(c.query)), c.expected) << c.what << " (asked again)";
        EXPECT_EQ(Var::WeaponSkinInfoId(), c.selectedAfter) << c.what;
        EXPECT_EQ(Ids(Var::GetOwnedWeapons()), c.ownedAfter) << c.what;
    }
}

TEST_F(Catalogues, LookupsWithoutTheirDefaultFindNothingAndChangeNothing)
{
    // Default 9 is in none of these catalogues. Loading would refuse such content, so only parsing
    // it directly can reach this case.
    auto weaponsWithoutDefault =
        Parse<WeaponCustomizationConfig>(R"({"_skinInfos": [{"_id": 1}], "_defaultSkinId": 9})");
    auto helicoptersWithoutDefault =
        Parse<HelicopterCustomizationConfig>(R"({"_skinInfos": [{"_id": 1}], "_defaultSkinId": 9})");
    auto charactersWithoutDefault = Parse<CharacterCustomizationConfig>(
        R"({"_skinInfos": [{"_id": 1, "_type": 0}], "_defaultHeadId": 9, "_defaultBodyId": 9, "_defaultLegsId": 9})");
    auto bombsWithoutDefault = Parse<BombCustomizationConfig>(R"({"_bombInfos": [{"_id": 1}], "_defaultBombId": 9})");
    auto effectsWithoutDefault =
        Parse<CollapseEffectCustomizationConfig>(R"({"_collapseEffects": [{"_id": 1}], "_defaultEffectId": 9})");

    // Id 5 is missing and so is the fallback 9, which leaves nothing to return. The lookup must
    // then not store the unusable 9 either.
    EXPECT_EQ(weaponsWithoutDefault->GetSkinInfo(5), nullptr);
    EXPECT_EQ(helicoptersWithoutDefault->GetSkinInfo(5), nullptr);
    EXPECT_EQ(charactersWithoutDefault->GetSkinInfo(5, SkinType::Legs), nullptr);
    EXPECT_EQ(bombsWithoutDefault->GetBombInfo(5), nullptr);
    EXPECT_EQ(effectsWithoutDefault->GetCollapseEffect(5), nullptr);
    // -1 is what an empty store reports for a selection.
    EXPECT_EQ(Var::WeaponSkinInfoId(), -1);
    EXPECT_EQ(Var::HelicopterSkinInfoId(), -1);
    EXPECT_EQ(Var::CharacterLegsSkinInfoId(), -1);
    // The owned lists are optional: no list at all means that nothing was written, not even an
    // empty one.
    EXPECT_FALSE(Var::GetOwnedWeapons() || Var::GetOwnedHelicopters() || Var::GetOwnedCharacters());

    // An entry that exists is still found.
    EXPECT_NE(weaponsWithoutDefault->GetSkinInfo(1), nullptr);
    EXPECT_NE(bombsWithoutDefault->GetBombInfo(1), nullptr);
}

TEST_F(Catalogues, RepeatedIdsFindTheFirstEntry)
{
    auto config = Parse<WeaponCustomizationConfig>(
        R"({"_skinInfos": [{"_id": 3, "_name": "first"}, {"_id": 3, "_name": "second"}], "_defaultSkinId": 3})");
    EXPECT_EQ(config->GetSkinInfo(3)->Name(), "first");
    // 8 is not in the catalogue, so the default id 3 is looked up, and that also stops at the
    // first of the two entries.
    EXPECT_EQ(config->GetSkinInfo(8)->Name(), "first");
}

TEST_F(Catalogues, HelicopterLookupFallsBackToTheDefaultAndGrantsItOnce)
{
    auto helicopters = Parse<HelicopterCustomizationConfig>(CatalogueTest::kHelicopters);
    EXPECT_EQ(helicopters->GetSkinInfo(-1)->Id(), 0);
    // Asked twice so that the checks below can tell one grant from two.
    EXPECT_EQ(helicopters->GetSkinInfo(-1)->Id(), 0);
    EXPECT_EQ(Var::HelicopterSkinInfoId(), 0);
    EXPECT_EQ(Ids(Var::GetOwnedHelicopters()), std::vector<int>{0});

    EXPECT_EQ(helicopters->GetSkinInfo(1)->Name(), "Rescue");
    EXPECT_EQ(Var::HelicopterSkinInfoId(), 0) << "finding an entry selects nothing";
}

TEST_F(Catalogues, OutfitLookupIgnoresThePartTypeWhichOnlyChoosesTheFallback)
{
    // 7 is a body part: asked for as a head it is still found, and nothing is stored.
    const CharacterSkinInfo* found = characters->GetSkinInfo(7, SkinType::Head);
    // The pointer is read in the next lines, so a failed lookup has to end the test here.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), "Camo Jacket");
    EXPECT_EQ(found->Type(), SkinType::Body);
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), -1);
    EXPECT_FALSE(Var::GetOwnedCharacters());

    struct Case
    {
        SkinType type;
        int expected;
    };
    // Neither -1 nor 55 is in the catalogue, so each type runs through its fallback twice. The
    // part type picks which of the three defaults is used.
    for (const Case& c : {Case{SkinType::Head, 100}, Case{SkinType::Body, 200}, Case{SkinType::Legs, 300}})
    {
        EXPECT_EQ(characters->GetSkinInfo(-1, c.type)->Id(), c.expected);
        EXPECT_EQ(characters->GetSkinInfo(55, c.type)->Id(), c.expected);
    }
    // Each fallback selected its own slot and was granted once.
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), 100);
    EXPECT_EQ(Var::CharacterBodySkinInfoId(), 200);
    EXPECT_EQ(Var::CharacterLegsSkinInfoId(), 300);
    // The list is in the order of the fallbacks. Six lookups leave three entries, because an
    // outfit part that is already owned is not added again.
    EXPECT_EQ(Ids(Var::GetOwnedCharacters()), (std::vector<int>{100, 200, 300}));
}

TEST_F(Catalogues, OutfitSelectionIsPersistedPerPartType)
{
    // Both ids are in the inline catalogue, so the results can be dereferenced at once. The
    // references stay valid because the fixture holds the catalogue.
    const CharacterSkinInfo& head = *characters->FindSkinInfo(101);
    const CharacterSkinInfo& body = *characters->FindSkinInfo(7);
    EXPECT_FALSE(head.IsSelected());
    head.Select();
    body.Select();
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), 101);
    EXPECT_EQ(Var::CharacterBodySkinInfoId(), 7);
    // A head and a body were selected, so the slot for the legs must still be empty.
    EXPECT_EQ(Var::CharacterLegsSkinInfoId(), -1);
    EXPECT_TRUE(head.IsSelected());
    EXPECT_TRUE(body.IsSelected());
    EXPECT_FALSE(characters->FindSkinInfo(100)->IsSelected());

    // The same id stored for another slot does not make a part selected.
    Var::SetCharacterLegsSkinInfoId(101);
    // Now 101 is stored for the legs and 100 for the head. Entry 101 is a head, so it must compare
    // itself with the head slot alone and report that it is not selected.
    Var::SetCharacterHeadSkinInfoId(100);
    EXPECT_FALSE(head.IsSelected());
}

TEST_F(Catalogues, APartTypeOutsideTheThreeIsAnArgumentError)
{
    const auto bad = static_cast<SkinType>(5);
    // Parsing keeps the number 5 as the part type, where loading would report it. This gives the
    // test an entry whose own type is wrong, for Select and IsSelected.
    auto oddPart = Parse<CharacterCustomizationConfig>(R"({"_skinInfos": [{"_id": 1, "_type": 5}]})");
    const CharacterSkinInfo& part = oddPart->SkinInfos()[0];

    // The first three calls pass the wrong type as an argument, the last two take it from the
    // entry. All five must fail in the same way.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        // The type is checked even when the id would have been found.
        {"GetSkinInfo", [&] { characters->GetSkinInfo(100, bad); }},
        {"GetUiPrefab", [&] { characters->GetUiPrefab(bad); }},
        {"DefaultSkinId", [&] { characters->DefaultSkinId(bad); }},
        {"Select", [&] { part.Select(); }},
        {"IsSelected", [&] { (void)part.IsSelected(); }},
    };
    for (const auto& [name, call] : calls)
    {
        try
        {
            call();
            // Only reached when the call returned. The loop goes on, so one run names every call
            // that did not throw.
            ADD_FAILURE() << name << " did not throw";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "Unknown character skin type: 5") << name;
        }
    }
    // Select must throw before it stores anything, so the wrong type does not end up in the head
    // slot.
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), -1);
}

TEST_F(Catalogues, BombAndCollapseLookupsFallBackWithoutStoringAnything)
{
    auto bombs = Parse<BombCustomizationConfig>(CatalogueTest::kBombs);
    auto effects = Parse<CollapseEffectCustomizationConfig>(
        R"({"_collapseEffects": [{"_id": 4}, {"_id": 6}], "_defaultEffectId": 6})");
    EXPECT_EQ(bombs->GetBombInfo(0)->Name(), "Grenade");
    // 77 is unknown, so the default id 1 is used, which is the C4. The line below reaches the same
    // entry through -1 and reads its radius of 6.
    EXPECT_EQ(bombs->GetBombInfo(77)->Name(), "C4");
    EXPECT_EQ(bombs->GetBombInfo(-1)->ExplosionRadius(), 6.0f);
    EXPECT_EQ(effects->GetCollapseEffect(4)->Id(), 4);
    EXPECT_EQ(effects->GetCollapseEffect(5)->Id(), 6);
    // Unlike the weapon lookup, falling back here must not select the default for the player.
    EXPECT_EQ(Var::BombInfoId(), -1);
}

TEST_F(Catalogues, WeaponListsKeepCatalogueOrderAndEntriesReadTheirFields)
{
    std::vector<int> premium, others;
    // Both lists hold pointers to entries, so they are turned into ids first, to be compared as
    // plain numbers together with their order.
    for (const WeaponSkinInfo* w : weapons->PremiumSkinInfos())
        premium.push_back(w->Id());
    for (const WeaponSkinInfo* w : weapons->NonPremiumSkinInfos())
        others.push_back(w->Id());
    // Only 2 and 5 are marked premium in the inline catalogue. An entry that does not say so
    // counts as not premium, and every weapon is in exactly one of the two lists.
    EXPECT_EQ(premium, (std::vector<int>{2, 5}));
    EXPECT_EQ(others, (std::vector<int>{0, 1, 3, 4, 6, 7}));
    EXPECT_EQ(std::vector<int>(weapons->RewardOrder().begin(), weapons->RewardOrder().end()), (std::vector<int>{3, 6}));

    // A single entry with some fields written and others left out, to check the values read and
    // the defaults in one go. It leaves out the scale and the prefab.
    auto one = Parse<WeaponCustomizationConfig>(R"({"_skinInfos": [
        {"_id": 5, "_gunType": 2, "_ui3dPosition": [1, 2, 3], "_ui3dRotation": [0, 90, 0], "_gunLevel": 3,
         "_availableInShop": false}]})");
    const WeaponSkinInfo& w = one->SkinInfos()[0];
    EXPECT_EQ(w.GunType(), GunType::Shotgun);
    EXPECT_EQ(w.Ui3dPosition(), Engine::Vector3(1, 2, 3));
    // The rotation is written as three Euler angles and must become the quaternion that Euler
    // builds from the same numbers.
    EXPECT_TRUE(w.Ui3dRotation() == Engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(w.Ui3dScale(), Engine::Vector3::One()) << "an unwritten scale is unit, not zero";
    EXPECT_EQ(w.GunLevel(), 3);
    EXPECT_FALSE(w.AvailableInShop());
    EXPECT_EQ(w.Prefab(), nullptr);

    const CharacterSkinInfo& jacket = *characters->FindSkinInfo(7);
    EXPECT_EQ(jacket.Mesh(), Engine::Meshes::Find("HumanChest"));
    // The expected colour is read from the same text by the same conversion, so the comparison
    // does not depend on how a channel is rounded.
    EXPECT_EQ(jacket.UIMaskedMaterial().color, Engine::Json("#102030").get<Engine::Color>());
    EXPECT_EQ(jacket.Material(), Engine::Material{}) << "an unwritten material is the default one";
}

// Uses real files and Load instead of Parse, because the checks belong to loading. It needs no
// preferences, as no entry is looked up or selected.
TEST(CatalogueValidation, LoadingReportsContentTheGameCannotUse)
{
    struct Case
    {
        const char* file;
        const char* json;
        // Where the reported field path has to begin.
        const char* field;
        // Words that have to appear somewhere in the full error text.
        const char* problem;
    };
    // Each row has one thing that cannot be used, and the expected path points at it. For a
    // repeated id that is the later entry: 2 is used at index 1 and again at index 2, so index 2
    // is reported and index 1 is named in the text. The second character row gives one id as the
    // default of all three parts; it belongs to a head, so the body is the first default to be
    // reported.
    const Case cases[] = {
        {"WeaponCustomizationConfig", R"({"_skinInfos": [{"_id": 0}, {"_id": 1, "_gunType": 3}]})",
         "_skinInfos[1]._gunType", "unknown gun type 3"},
        {"WeaponCustomizationConfig", R"({"_skinInfos": [{"_id": 0, "_icon": "pistol_icon"}]})", "_skinInfos[0]._icon",
         "unknown sprite 'pistol_icon'"},
        {"WeaponCustomizationConfig", R"({"_skinInfos": [{"_id": 0}, {"_id": 2}, {"_id": 2}]})", "_skinInfos[2]._id",
         "already used by _skinInfos[1]"},
        {"WeaponCustomizationConfig", R"({"_skinInfos": [{"_id": 1}], "_defaultSkinId": 0})", "_defaultSkinId",
         "no weapon has id 0"},
        {"WeaponCustomizationConfig", R"({"_skinInfos": [{"_id": 0}], "_rewardOrder": [0, 4]})", "_rewardOrder[1]",
         "no weapon has id 4"},
        {"WeaponCustomizationConfig", R"({"_skinInfos": [{"_id": 0, "_gunlevel": 2}]})", "_skinInfos[0]", "_gunlevel"},
        {"CharacterCustomizationConfig",
         R"({"_skinInfos": [{"_id": 1, "_mesh": "HumanHead"}, {"_id": 2, "_mesh": "HumanChest", "_type": 1}],
             "_defaultHeadId": 1, "_defaultBodyId": 1, "_defaultLegsId": 1})",
         "_defaultBodyId", "another part type"},
        {"CharacterCustomizationConfig", R"({"_skinInfos": [{"_id": 1, "_type": 0}], "_defaultHeadId": 1})",
         "_skinInfos[0]._mesh", "needs a mesh"},
        {"CharacterCustomizationConfig", R"({"_skinInfos": [{"_id": 1, "_mesh": "Hat"}]})", "_skinInfos[0]._mesh",
         "unknown mesh 'Hat'"},
        {"CharacterCustomizationConfig", R"({"_skinInfos": [{"_id": 1, "_mesh": "HumanHead", "_type": 4}]})",
         "_skinInfos[0]._type", "unknown part type 4"},
        {"HelicopterCustomizationConfig", R"({"_skinInfos": [{"_id": 3}], "_defaultSkinId": 0})", "_defaultSkinId",
         "no helicopter has id 0"},
        {"BombCustomizationConfig", R"({"_bombInfos": [{"_id": 0, "_explosionRadius": -2}]})",
         "_bombInfos[0]._explosionRadius", "must not be negative"},
        {"CollapseEffectCustomizationConfig", R"({"_collapseEffects": [{"_id": 0}, {"_id": 0}]})",
         "_collapseEffects[1]._id", "already used"},
    };
    for (const Case& c : cases)
    {
        // The rows reuse the same few file names, so each one gets a folder of its own, and the
        // scope below also empties the resource cache between them.
        Testing::TempDir root;
        CatalogueTest::WriteFile(root.Path() / "Configs" / (std::string(c.file) + ".json"), c.json);
        CatalogueTest::ScopedContentRoot content(root.Path());
        const std::string path = std::string("Configs/") + c.file;
        try
        {
            // Load needs its type at compile time, so the file name from the row is matched to a
            // type by hand. The last branch takes whatever is left: a row for another catalogue
            // needs a branch of its own, or it would be read as collapse effects.
            if (std::string_view(c.file) == "WeaponCustomizationConfig")
                Engine::Resources::Load<WeaponCustomizationConfig>(path);
            else if (std::string_view(c.file) == "CharacterCustomizationConfig")
                Engine::Resources::Load<CharacterCustomizationConfig>(path);
            else if (std::string_view(c.file) == "HelicopterCustomizationConfig")
                Engine::Resources::Load<HelicopterCustomizationConfig>(path);
            else if (std::string_view(c.file) == "BombCustomizationConfig")
                Engine::Resources::Load<BombCustomizationConfig>(path);
            else
                Engine::Resources::Load<CollapseEffectCustomizationConfig>(path);
            ADD_FAILURE() << c.json << " loaded";
        }
        catch (const Engine::ContentError& e)
        {
            EXPECT_EQ(e.file, path + ".json") << c.json;
            // Searching backwards from position 0 can only match at the very start, so this asks
            // whether the path begins with the expected one. It may go on after that and name a
            // deeper field.
            EXPECT_EQ(e.field.rfind(c.field, 0), 0u) << e.what();
            // The whole text is searched and not just the problem, so a row such as the misspelt
            // "_gunlevel" passes wherever in the message the key is named.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}
