/*
 * Tests the money, reward and shop rules against saved state: a test puts coins, owned items or
 * remote text in place, calls static functions and checks what they return, save, send to the SDK
 * or publish. The fixture listens on the global dispatcher and collects each published balance
 * change in `deltas`, while `Events` turns the recorded SDK calls into short strings. Together
 * they show whether a change was reported, published, both or neither.
 */
#include "Engine/Content/Json.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Meta/GunShopResolver.h"
#include "Game/Meta/MoneyAgent.h"
#include "Game/Meta/RewardResolver.h"
#include "Generic/GlobalEventDispatcher.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

using Game::Meta::GunShopResolver;
using Game::Meta::MoneyAgent;
using Game::Meta::RewardResolver;
using Game::Meta::RewardSource;
using Source = Game::Meta::MoneyAgent::MoneyChangeSource;
using namespace Game::Configs;

namespace
{

/// Fresh saves, the small test catalogues and an SDK stand-in that records every track call.
class MetaTest : public ::testing::Test
{
  protected:
    MetaTest()
    {
        Orbik::Configure({});
        GlobalSettings::SetWeaponConfig(CatalogueTest::Parse<WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        GlobalSettings::SetCharactersConfig(
            CatalogueTest::Parse<CharacterCustomizationConfig>(CatalogueTest::kCharacters));
        Generic::GlobalEventDispatcher::Instance().AddListener(Listener::Bind(this, &MetaTest::OnMoney));
    }
    ~MetaTest() override
    {
        // The dispatcher is a shared instance that outlives the fixture, so the listener is
        // removed with the same binding it was added with; otherwise later money events would call
        // into a destroyed object.
        Generic::GlobalEventDispatcher::Instance().RemoveListener(Listener::Bind(this, &MetaTest::OnMoney));
        Orbik::Configure({});
    }

    using Listener = Generic::GlobalEventDispatcher::Listener<MoneyAgent::MoneyAmountChangedEvent>;
    void OnMoney(const MoneyAgent::MoneyAmountChangedEvent& e) { deltas.push_back(e.Delta); }

    /// "name:params" of every SDK event sent since the fixture began.
    static std::vector<std::string> Events()
    {
        std::vector<std::string> out;
        for (const Engine::OrderedJson& call : Orbik::TrackedCalls())
            if (call.value("call", "") == "trackEvent")
                out.push_back(call["name"].get<std::string>() + ":" + call["params"].dump());
        return out;
    }

    Testing::ScopedRemoteConfig remote;
    std::vector<int> deltas;
};

TEST_F(MetaTest, SpendsThatTheBalanceCannotCoverChangeNothingAndEveryAppliedChangeIsReportedThenPublished)
{
    Var::SetCoins(50);
    EXPECT_FALSE(MoneyAgent::ChangeMoneyAmount(-51, Source::Outcome, "Magnum"));
    EXPECT_EQ(Var::Coins(), 50);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(deltas.empty());

    EXPECT_TRUE(MoneyAgent::ChangeMoneyAmount(-50, Source::Outcome, "Magnum"));
    EXPECT_EQ(MoneyAgent::GetCurrentAmountOfMoney(), 0);
    EXPECT_TRUE(MoneyAgent::ChangeMoneyAmount(30, Source::Level_Mult));
    // A change of zero succeeds and is still published, with a delta of 0, but sends no SDK event.
    EXPECT_TRUE(MoneyAgent::ChangeMoneyAmount(0, Source::Level));
    EXPECT_EQ(Var::Coins(), 30);
    // The balance before each change, the source's lower-case name, nothing sent for zero.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{R"(soft_outcome:[50,50,"Magnum"])", R"(soft_income:[30,0,"level_mult"])"}));
    EXPECT_EQ(deltas, (std::vector<int>{-50, 30, 0}));
}

TEST_F(MetaTest, TheBalanceNeitherWrapsPastTheLargestCountNorTakesTheSmallestSpend)
{
    Var::SetCoins(std::numeric_limits<int>::max() - 5);
    // Only 5 fit below the largest int, so the balance stops there instead of wrapping to a
    // negative number, and the call still succeeds.
    EXPECT_TRUE(MoneyAgent::ChangeMoneyAmount(100, Source::Chest_Ad2));
    EXPECT_EQ(Var::Coins(), std::numeric_limits<int>::max());
    Var::SetCoins(10);
    // The smallest int has no positive counterpart, so a cost check that simply negates it would
    // overflow.
    EXPECT_FALSE(MoneyAgent::ChangeMoneyAmount(std::numeric_limits<int>::min(), Source::Outcome, "x"));
    EXPECT_EQ(Var::Coins(), 10);
}

TEST_F(MetaTest, NextWeaponCyclesTheRewardOrderByGrantedRewardsWhetherOwnedOrNot)
{
    // The test catalogue's order is [3, 6].
    for (const auto& [count, id] : std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 6}, {3, 3}, {4, 6}})
    {
        // From the first reward on, the index is (count - 1) modulo the list's length: 4 rewards
        // give 3 % 2 = 1, so weapon 6. A count of 0 is treated like 1 and gives the first entry.
        Var::SetLevelRewardsCount(count);
        EXPECT_EQ(RewardResolver::NextWeaponId(), id) << "after " << count << " rewards";
    }
    Var::SetOwnedWeapon(3);
    Var::SetLevelRewardsCount(1);
    EXPECT_EQ(RewardResolver::NextWeaponId(), 3);
}

TEST_F(MetaTest, WithoutARewardOrderTheNextWeaponIsNeverTheHeldOneAndPrefersWeaponsNotOwned)
{
    GlobalSettings::SetWeaponConfig(CatalogueTest::Parse<WeaponCustomizationConfig>(R"({
      "_skinInfos": [{"_id": 0, "_name": "Pistol"}, {"_id": 1, "_name": "SMG", "_gunType": 1},
                     {"_id": 2, "_name": "Shotgun", "_gunType": 2}],
      "_defaultSkinId": 0})"));
    // Needed for its side effect too: asking for the current weapon records the default as owned,
    // so once weapon 1 is added only 2 is left unowned.
    ASSERT_EQ(GlobalSettings::GetCurrentWeaponSkinInfo()->Id(), 0); // held, and now owned
    Var::SetOwnedWeapon(1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(RewardResolver::NextWeaponId(), 2);
    Var::SetOwnedWeapon(2);
    // Now all three are owned, so the choice falls back to the weapons not in hand. It is random,
    // and 60 draws make it very unlikely that 1 or 2 is missed.
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(RewardResolver::NextWeaponId());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(MetaTest, NextOutfitPartIsTheFirstOfTheRemoteOrderNeitherOwnedNorDeclined)
{
    // Spaces are trimmed, and `x` is skipped as it is no number, without ending the list: 300
    // after it still counts.
    remote->character_skin_order = "101, 7,x, 300";
    EXPECT_EQ(RewardResolver::GetOrderCharacters(), (std::vector<int>{101, 7, 300}));
    Var::SetOwnedCharacter(101);
    // 101 is owned and 7 declined, so 300 is next; once that is declined too the result is null,
    // which callers must expect.
    Var::SetSkipCharacter(7);
    ASSERT_NE(RewardResolver::NextCharacterSkinId(), nullptr);
    EXPECT_EQ(RewardResolver::NextCharacterSkinId()->Id(), 300);
    Var::SetSkipCharacter(300);
    EXPECT_EQ(RewardResolver::NextCharacterSkinId(), nullptr);

    remote->character_skin_order = "999"; // not in the catalogue: nothing outside the order either
    EXPECT_EQ(RewardResolver::NextCharacterSkinId(), nullptr);
    remote->character_skin_order = "";
    EXPECT_TRUE(RewardResolver::GetOrderCharacters().empty());
}

TEST_F(MetaTest, OwnershipIsRecordedWithTheCountOwnedBeforeIt)
{
    // A fresh save may already own a default weapon, so the count is read first instead of being
    // assumed.
    const int weaponsBefore = static_cast<int>(CatalogueTest::Ids(Var::GetOwnedWeapons()).size());
    RewardResolver::SetWeaponOwned(4, RewardSource::Money);
    RewardResolver::SetCharacterOwned(*GlobalSettings::GetCharacterSkinInfo(101, SkinType::Head), RewardSource::Ads);
    const int helicoptersBefore = static_cast<int>(CatalogueTest::Ids(Var::GetOwnedHelicopters()).size());
    RewardResolver::SetHelicopterOwned(1, RewardSource::Free);

    const std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "item:[" + std::to_string(weaponsBefore) + R"(,2,"Rifle","weapon"])");
    // The count before is not read for characters, so only the rest of the params is checked. The
    // source shows as 2 for money, 1 for adverts and 0 for free.
    EXPECT_NE(events[1].find(R"(1,"Camo Mask","character"])"), std::string::npos) << events[1];
    EXPECT_EQ(events[2], "item:[" + std::to_string(helicoptersBefore) + R"(,0,"Rescue","helicopter"])");
    EXPECT_EQ(CatalogueTest::Ids(Var::GetOwnedWeapons()).back(), 4);
    EXPECT_EQ(CatalogueTest::Ids(Var::GetOwnedCharacters()).back(), 101);
    EXPECT_EQ(CatalogueTest::Ids(Var::GetOwnedHelicopters()).back(), 1);
}

TEST_F(MetaTest, TheShopOffersTheWeakestUnownedWeaponsPistolsFirstAndOneSlotUntilTwoAreOwned)
{
    GlobalSettings::SetWeaponConfig(CatalogueTest::Parse<WeaponCustomizationConfig>(R"({
      "_skinInfos": [
        {"_id": 0, "_name": "Pistol", "_gunLevel": 1},
        {"_id": 1, "_name": "Shotgun", "_gunType": 2, "_gunLevel": 1, "_availableInShop": true},
        {"_id": 2, "_name": "SMG", "_gunType": 1, "_gunLevel": 1, "_availableInShop": true},
        {"_id": 3, "_name": "Magnum", "_gunType": 0, "_gunLevel": 2, "_availableInShop": true},
        {"_id": 4, "_name": "Heavy Pistol", "_gunType": 0, "_gunLevel": 1, "_availableInShop": true},
        {"_id": 5, "_name": "Not sold", "_gunType": 0, "_gunLevel": 1, "_availableInShop": false}],
      "_defaultSkinId": 0})"));
    auto ids = [](const std::vector<const WeaponSkinInfo*>& infos) {
        std::vector<int> out;
        for (const WeaponSkinInfo* w : infos)
            out.push_back(w->Id());
        return out;
    };
    (void)GlobalSettings::GetCurrentWeaponSkinInfo(); // owns the default
    // Level comes before type: the three weapons of level 1 lead in type order 0, 1, 2, and the
    // Magnum is last although its type is 0. Weapon 5 is left out as not sold, and 0 is owned.
    EXPECT_EQ(ids(GunShopResolver::GetOrderedSkinInfos()), (std::vector<int>{4, 2, 1, 3}));
    // Only the default is owned, so there is one slot. With 4 owned as well there are two, and
    // when a single weapon is left for sale the list is shorter rather than padded.
    EXPECT_EQ(ids(GunShopResolver::GetShopSlots()), (std::vector<int>{4}));
    Var::SetOwnedWeapon(4);
    EXPECT_EQ(ids(GunShopResolver::GetShopSlots()), (std::vector<int>{2, 1}));
    Var::SetOwnedWeapon(2);
    Var::SetOwnedWeapon(1);
    EXPECT_EQ(ids(GunShopResolver::GetShopSlots()), (std::vector<int>{3}));
    Var::SetOwnedWeapon(3);
    EXPECT_TRUE(GunShopResolver::GetShopSlots().empty());
}

} // namespace
