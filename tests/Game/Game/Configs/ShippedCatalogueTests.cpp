// The shipped catalogues must agree with each other and with the shipped remote defaults, which
// name catalogue ids (prices, rewards, trials): a renumbered entry would silently break those.

#include "CatalogueTestData.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Game/Configs/BoosterWeaponToLevelMapping.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCost.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Shooters/WeaponData.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Support/HeadlessGame.h"
#include "UI/UIPrefabMapping.h"
#include "Utils/JsonHelper.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace Game::Configs;
using Engine::Resources;

namespace
{

// Members are initialised in declaration order, so the content root and the remote config are in
// place before the two catalogues are loaded. Keep the catalogue pointers last. googletest builds
// a new fixture for each test, so nothing carries over between tests.
class ShippedCatalogues : public ::testing::Test
{
  protected:
    CatalogueTest::ScopedContentRoot content{SPIRE_CONTENT_DIR};
    Testing::ScopedRemoteConfig remote;
    std::shared_ptr<const WeaponCustomizationConfig> weapons =
        Resources::Load<WeaponCustomizationConfig>(WeaponCustomizationConfig::ResourcePath);
    std::shared_ptr<const CharacterCustomizationConfig> characters =
        Resources::Load<CharacterCustomizationConfig>(CharacterCustomizationConfig::ResourcePath);
};

// Reads the comma-separated id lists used by the remote config. Empty pieces are dropped, so
// "101,,203," gives {101, 203} and an empty text gives an empty list. A piece that doesn't start
// with a number makes std::stoi throw, which fails the test.
std::vector<int> SplitIds(const std::string& text)
{
    std::vector<int> ids;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, ',');)
        if (!piece.empty())
            ids.push_back(std::stoi(piece));
    return ids;
}

} // namespace

TEST_F(ShippedCatalogues, WeaponsAreThreeGunTypesOfThreeLevelsWithTheStartingPistolFirst)
{
    ASSERT_EQ(weapons->SkinInfos().size(), 9u);
    for (const WeaponSkinInfo& w : weapons->SkinInfos())
    {
        // Ids 0-2 pistols, 3-5 automates, 6-8 shotguns, each kind levels 1-3.
        EXPECT_EQ(static_cast<int>(w.GunType()), w.Id() / 3) << w.Name();
        // Integer division picks the gun type and the remainder picks the level: id 7 gives 7 / 3
        // = 2 for the type and 7 % 3 + 1 = 2 for the level. Renumbering a weapon therefore breaks
        // one of these two checks.
        EXPECT_EQ(w.GunLevel(), w.Id() % 3 + 1) << w.Name();
        EXPECT_FALSE(w.Name().empty());
        EXPECT_FALSE(w.Icon().empty()) << w.Name();
    }
    EXPECT_EQ(weapons->DefaultSkinId(), 0);
    EXPECT_EQ(weapons->FindSkinInfo(0)->GunType(), GunType::Pistol);

    // Every weapon the remote defaults price, lend or reward is in the catalogue.
    for (const WeaponCost& cost : Utils::JsonHelper::FromJson<WeaponCost>(RemoteConfigWrapper::WeaponsCostConfig()))
        EXPECT_NE(weapons->FindSkinInfo(cost.id), nullptr) << "priced weapon " << cost.id;
    // Booster trials refer to weapons by id only, so a mapping to an id that left the catalogue
    // shows up here and not when a trial is offered.
    for (const WeaponIdToLevelMapping& m : GlobalSettings::GetWeaponBoosterMappings().mappings)
        EXPECT_NE(weapons->FindSkinInfo(m.id), nullptr) << "trial weapon " << m.id;
    for (int id : weapons->RewardOrder())
        EXPECT_NE(id, weapons->DefaultSkinId()) << "the starting weapon is never a reward";
}

TEST_F(ShippedCatalogues, OutfitPartsAreNumberedByTypeAndCoverTheRewardOrder)
{
    std::map<SkinType, int> perType;
    for (const CharacterSkinInfo& part : characters->SkinInfos())
    {
        // The hundreds digit carries the type and the last two digits number the part within it:
        // id 205 gives 205 / 100 - 1 = 1. The default of each type is the round number, 100 * (1 +
        // 1) = 200 for that same type.
        EXPECT_EQ(part.Id() / 100 - 1, static_cast<int>(part.Type())) << part.Name();
        ++perType[part.Type()];
    }
    for (SkinType type : {SkinType::Head, SkinType::Body, SkinType::Legs})
    {
        // operator[] creates a zero count for a type that has no parts, so a missing type fails
        // this check like a type with a single part does.
        EXPECT_GE(perType[type], 2) << "a type needs something to change to";
        EXPECT_EQ(characters->DefaultSkinId(type), 100 * (static_cast<int>(type) + 1));
    }
    std::set<int> rewarded;
    for (int id : SplitIds(remote->character_skin_order))
    {
        EXPECT_NE(characters->FindSkinInfo(id), nullptr) << "rewarded part " << id;
        // std::set::insert reports false in second when the id is already there, which is how a
        // repeated reward is caught.
        EXPECT_TRUE(rewarded.insert(id).second) << "part " << id << " rewarded twice";
    }
}

TEST_F(ShippedCatalogues, TheOtherBootAssetsLoad)
{
    auto helicopters = Resources::Load<HelicopterCustomizationConfig>(HelicopterCustomizationConfig::ResourcePath);
    EXPECT_GE(helicopters->SkinInfos().size(), 2u);
    // The default id has to resolve within the same catalogue; a default that names no entry would
    // give a null result here.
    EXPECT_NE(helicopters->FindSkinInfo(helicopters->DefaultSkinId()), nullptr);
    EXPECT_NO_THROW(Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath));
    EXPECT_NO_THROW(Resources::Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::ResourcePath));
}

// Walks the catalogue once and compares each weapon with the one before it of the same gun type.
// This relies on the entries of a type being listed from low to high level.
TEST(ShippedWeaponModels, EveryWeaponHasAFiringModelAndHigherLevelsOfAGunTypeHitHarderPerPull)
{
    Testing::HeadlessGame::Options options;
    options.contentRoot = SPIRE_CONTENT_DIR;
    Testing::HeadlessGame game(options);
    auto weapons = Resources::Load<WeaponCustomizationConfig>(WeaponCustomizationConfig::ResourcePath);
    std::map<int, float> previousPull; // gun type -> impulse of one pull at the level below
    for (const WeaponSkinInfo& w : weapons->SkinInfos())
    {
        ASSERT_NE(w.Prefab(), nullptr) << w.Name();
        Engine::GameObject& model = Engine::Instantiate(w.Prefab());
        const auto* data = model.GetComponent<Game::Shooters::WeaponData>();
        ASSERT_NE(data, nullptr) << w.Name();
        // One pull may fire several bullets, so the strength compared is impulse times burst
        // count. A burst of 3 bullets at 10 each counts as 30 and beats a single bullet at 25.
        const float pull = data->BulletImpulse() * static_cast<float>(data->BurstCount());
        const int type = static_cast<int>(w.GunType());
        // The first weapon of a type has nothing to beat. Without this test, operator[] would
        // insert a 0 and compare against that.
        if (previousPull.contains(type))
        {
            EXPECT_GT(pull, previousPull[type]) << w.Name();
        }
        // Overwritten on each step, so level 3 must beat level 2 and not merely level 1.
        previousPull[type] = pull;
    }
}
