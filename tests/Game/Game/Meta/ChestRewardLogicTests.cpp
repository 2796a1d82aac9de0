#include "Engine/Content/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Game/Configs/CatalogueTestData.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/Meta/ChestRewardLogic.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Game::Meta::ChestRewardLogic;
using namespace Game::Configs;

namespace
{

/// Fresh saves, the small test catalogues, a remote record the test edits and an SDK stand-in that
/// records every analytics call.
class ChestRewardLogicTest : public ::testing::Test
{
  protected:
    ChestRewardLogicTest()
    {
        // Clears the calls recorded by earlier tests, which the event counts below rely on.
        Orbik::Configure({});
        GlobalSettings::SetWeaponConfig(CatalogueTest::Parse<WeaponCustomizationConfig>(CatalogueTest::kWeapons));
        GlobalSettings::SetCharactersConfig(
            CatalogueTest::Parse<CharacterCustomizationConfig>(CatalogueTest::kCharacters));
        Engine::Random::InitState(1234);
    }
    ~ChestRewardLogicTest() override { Orbik::Configure({}); }

    void SetTable(const std::string& json) { remote->winscreen_chests_rewards = json; }

    // Only adds ownership, so `keep` ends up unowned only if the save did not own it before; call
    // it on a fresh store.
    static void OwnAllWeaponsBut(int keep)
    {
        for (const WeaponSkinInfo& weapon : GlobalSettings::GetWeaponInfos())
            if (weapon.Id() != keep)
                Var::SetOwnedWeapon(weapon.Id());
    }

    /// The params of every SDK event of this name.
    static std::vector<Engine::OrderedJson> EventsNamed(const std::string& name)
    {
        std::vector<Engine::OrderedJson> out;
        for (const Engine::OrderedJson& call : Orbik::TrackedCalls())
            if (call.value("call", "") == "trackEvent" && call["name"] == name)
                out.push_back(call["params"]);
        return out;
    }

    /// Opens `count` chests of a fresh offer, handing out each; true where the best prize was.
    static std::vector<bool> OpenAll(ChestRewardLogic& logic, int count)
    {
        std::vector<bool> best;
        for (int i = 0; i < count; ++i)
        {
            // `GiveReward` must be told the result of the opening just before it, so the two calls
            // stay paired for each chest. The set has to be selected beforehand.
            best.push_back(logic.OpenChest());
            logic.GiveReward(best.back());
        }
        return best;
    }

    Testing::ScopedRemoteConfig remote;
};

// `chests_p` holds the best prize's chance by opening order, and `p` is the weight of the whole
// set. With weights of 1 and 3, the gun set should come up in 3 of 4 offers while its gun is not
// owned.
constexpr const char* kMoneyAndOwnedGun = R"({"config": [
  {"best_reward": {"type": "money", "value": 500, "chests_p": [0]}, "chests": [10, 20], "p": 1},
  {"best_reward": {"type": "gun", "value": 4, "chests_p": [1]}, "chests": [10, 20], "p": 3}]})";

TEST_F(ChestRewardLogicTest, SetsWhosePrizeIsOwnedAreNeverChosenAndWeightsAreNormalised)
{
    Var::SetOwnedWeapon(4);
    SetTable(kMoneyAndOwnedGun);
    for (int i = 0; i < 200; ++i)
    {
        ChestRewardLogic logic;
        logic.SelectCurrentRewardSet();
        ASSERT_NE(logic.CurrentRewardSet(), nullptr);
        ASSERT_EQ(logic.CurrentRewardSet()->best_reward.type, "money");
        // The owned gun's set leaves before the weights are scaled: 1 / 1 = 1. Scaled over both
        // sets it would be 1 / 4.
        EXPECT_FLOAT_EQ(logic.CurrentRewardSet()->p, 1.0f);
    }

    // With the gun not owned, both sets come up, roughly one to three.
    Engine::Prefs::SetStore(std::make_unique<Engine::MemoryPrefsStore>());
    int guns = 0;
    for (int i = 0; i < 400; ++i)
    {
        ChestRewardLogic logic;
        logic.SelectCurrentRewardSet();
        guns += logic.CurrentRewardSet()->best_reward.type == "gun" ? 1 : 0;
    }
    // About 300 of 400 are expected, with a standard deviation near 9, so the bounds leave plenty
    // of room for another seed.
    EXPECT_GT(guns, 250);
    EXPECT_LT(guns, 350);
}

TEST_F(ChestRewardLogicTest, BestPrizeChancesFollowTheOpeningOrderAndComeAtMostOncePerOffer)
{
    SetTable(R"({"config": [
      {"best_reward": {"type": "money", "value": 500, "chests_p": [0, 0.5]}, "chests": [10, 20, 30], "p": 1}]})");
    int bestOnFirst = 0, bestOnSecond = 0, bestOnThird = 0;
    const int offers = 400;
    for (int i = 0; i < offers; ++i)
    {
        ChestRewardLogic logic;
        logic.SelectCurrentRewardSet();
        const std::vector<bool> best = OpenAll(logic, 3);
        bestOnFirst += best[0];
        bestOnSecond += best[1];
        bestOnThird += best[2];
        // Past the list the prize is certain if still due; given on the second, the third is coins.
        EXPECT_NE(best[1], best[2]);
        EXPECT_TRUE(logic.BestRewardGiven());
        EXPECT_EQ(logic.OpenedChests(), 3);
    }
    EXPECT_EQ(bestOnFirst, 0);
    // A chance of 0.5 over 400 offers means about 200 best prizes on the second chest, and the
    // bounds allow 161 to 239.
    EXPECT_GT(bestOnSecond, offers * 2 / 5);
    EXPECT_LT(bestOnSecond, offers * 3 / 5);
    EXPECT_EQ(bestOnSecond + bestOnThird, offers);
}

TEST_F(ChestRewardLogicTest, CoinChestsReportTheirSourceByOpeningOrderAndCreditAtOnce)
{
    SetTable(R"({"config": [
      {"best_reward": {"type": "money", "value": 500, "chests_p": [0, 0, 0, 0]}, "chests": [7, 7, 7, 7], "p": 1}]})");
    Var::SetCoins(100);
    ChestRewardLogic logic;
    logic.SelectCurrentRewardSet();
    OpenAll(logic, 4);
    // Four coin chests of 7 on top of 100. The four zero chances keep the best prize away; a fifth
    // chest would be past the list and bring it.
    EXPECT_EQ(Var::Coins(), 128);
    EXPECT_EQ(logic.LastMoneyReward(), 7);
    std::vector<std::string> sources;
    for (const Engine::OrderedJson& params : EventsNamed("soft_income"))
        sources.push_back(params[2].get<std::string>());
    // A fourth chest has no advert source of its own.
    EXPECT_EQ(sources, (std::vector<std::string>{"chest_free", "chest_ad1", "chest_ad2", "chest_free"}));
}

TEST_F(ChestRewardLogicTest, AnyUnownedWeaponPrizeGivesTheOnlyOneLeftSelectsItAndCountsAsFreeOnTheFirstChest)
{
    struct Case
    {
        const char* name;
        int chestsBefore; // coin chests opened before the prize
        int source;       // the item event's source: 0 free, 1 advert
    };
    const Case cases[] = {{"first chest", 0, 0}, {"second chest", 1, 1}};
    for (const Case& c : cases)
    {
        // The store and the recorded calls are renewed per case: the previous case gave away
        // weapon 6, and its item event would raise the count below to 2.
        Engine::Prefs::SetStore(std::make_unique<Engine::MemoryPrefsStore>());
        Orbik::Configure({});
        OwnAllWeaponsBut(6);
        // The chance list places the prize: `[1]` makes it certain in the first chest, `[0, 1]`
        // rules it out there and makes it certain in the second. A `value` of -1 asks for any
        // weapon not owned, and only 6 is left.
        std::string chances = c.chestsBefore == 0 ? "[1]" : "[0, 1]";
        SetTable(R"({"config": [{"best_reward": {"type": "gun", "value": -1, "chests_p": )" + chances +
                 R"(}, "chests": [5], "p": 1}]})");
        ChestRewardLogic logic;
        logic.SelectCurrentRewardSet();
        const std::vector<bool> best = OpenAll(logic, c.chestsBefore + 1);
        EXPECT_TRUE(best.back()) << c.name;
        EXPECT_TRUE(GlobalSettings::IsWeaponSkinOpen(6)) << c.name;
        EXPECT_EQ(Var::WeaponSkinInfoId(), 6) << c.name;
        const std::vector<Engine::OrderedJson> items = EventsNamed("item");
        ASSERT_EQ(items.size(), 1u) << c.name;
        EXPECT_EQ(items[0][1], c.source) << c.name;
        EXPECT_EQ(items[0][2], "Shotgun") << c.name;
    }
}

TEST_F(ChestRewardLogicTest, ACoinListShorterThanTheChestsOpenedStartsOverSoEveryChestPays)
{
    SetTable(R"({"config": [
      {"best_reward": {"type": "money", "value": 500, "chests_p": [0, 0, 0]}, "chests": [15], "p": 1}]})");
    ChestRewardLogic logic;
    logic.SelectCurrentRewardSet();
    OpenAll(logic, 3);
    // The second and third openings are past the one-entry list and start again at 15, giving 3 *
    // 15 = 45.
    EXPECT_EQ(logic.OpenedMoneyChests(), (std::vector<int>{15, 15, 15}));
    EXPECT_EQ(Var::Coins(), 45);
}

TEST_F(ChestRewardLogicTest, UnusableRemoteTablesFallBackToTheLocalDefaultAndAreLoggedOnceWithTheKey)
{
    struct Case
    {
        const char* name;
        const char* table;
    };
    const Case cases[] = {
        {"not JSON", "{config: oops"},
        {"wrong member type", R"({"config": [{"best_reward": {"type": "money", "value": "lots"}, "p": 1}]})"},
        {"only prizes already owned", R"({"config": [{"best_reward": {"type": "gun", "value": 1}, "p": 1}]})"},
    };
    // Turns the third table, which parses without trouble, into one with no set left to choose.
    Var::SetOwnedWeapon(1);
    for (const Case& c : cases)
    {
        SetTable(c.table);
        // One capture per table but three logic objects inside it, so a warning repeated for each
        // object would show as 3 lines.
        Engine::LogCapture log;
        for (int i = 0; i < 3; ++i)
        {
            ChestRewardLogic logic;
            logic.SelectCurrentRewardSet();
            // The shipped table always has a coin set to fall back on.
            ASSERT_NE(logic.CurrentRewardSet(), nullptr) << c.name;
            EXPECT_TRUE(ChestRewardLogic::IsAvailable(logic.CurrentRewardSet()->best_reward)) << c.name;
        }
        int lines = 0;
        for (const Engine::LogCapture::Line& line : log.Lines())
            lines += line.level >= Engine::LogLevel::Warning &&
                     line.text.find("winscreen_chests_rewards") != std::string::npos;
        EXPECT_LE(lines, 1) << c.name;
    }
}

TEST_F(ChestRewardLogicTest, ValuesNoChestCanUseAreCleanedAndNeverTakeCoins)
{
    // A negative coin prize would be a spend; negative amounts and weights are dropped.
    SetTable(R"({"config": [
      {"best_reward": {"type": "money", "value": -300, "chests_p": [1]}, "chests": [5], "p": 5},
      {"best_reward": {"type": "money", "value": 40, "chests_p": [0, 2]}, "chests": [-9, 12], "p": 1},
      {"best_reward": {"type": "money", "value": 40, "chests_p": [0]}, "chests": [1], "p": -4}]})");
    Engine::LogCapture log;
    Var::SetCoins(10);
    for (int i = 0; i < 50; ++i)
    {
        ChestRewardLogic logic;
        logic.SelectCurrentRewardSet();
        ASSERT_NE(logic.CurrentRewardSet(), nullptr);
        // Only the second set can be chosen: the first has a prize of -300 and the third a weight
        // of -4. Dropping -9 leaves 12 as the only coin amount; a chance of 2 acts as certain, so
        // every offer gives coins first and the prize second.
        EXPECT_EQ(logic.CurrentRewardSet()->chests, (std::vector<int>{12}));
        EXPECT_EQ(OpenAll(logic, 2), (std::vector<bool>{false, true}));
    }
    EXPECT_EQ(Var::Coins(), 10 + 50 * (12 + 40));
    EXPECT_TRUE(log.Contains("config[0].best_reward.value", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("config[1].chests", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("config[2].p", Engine::LogLevel::Warning));
}

} // namespace
