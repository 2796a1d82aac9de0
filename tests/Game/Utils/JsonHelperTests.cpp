/*
 * Checks how a JSON table wrapped in a "config" member becomes a vector of typed records, and how
 * bad input is reported. Good tables are read field by field; bad ones must throw an error whose
 * text points to the fault.
 */
#include "Game/Configs/ChestReward.h"
#include "Game/Configs/WeaponCost.h"
#include "Utils/JsonHelper.h"

#include <gtest/gtest.h>
#include <string>

using Game::Configs::ChestReward;
using Game::Configs::WeaponCost;
using Utils::FormatError;
using Utils::JsonHelper;

TEST(JsonHelper, FromJsonReturnsTheConfigArrayAsRecords)
{
    const auto costs = JsonHelper::FromJson<WeaponCost>(R"({"config": [{"id": 3, "cost": 500}, {"id": 4}]})");
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0].id, 3);
    EXPECT_EQ(costs[0].cost, 500);
    EXPECT_EQ(costs[1].cost, 0) << "a member left out keeps its default";

    // Comments inside the JSON are accepted, and nested records and arrays are filled along with
    // the plain members.
    const auto rewards = JsonHelper::FromJson<ChestReward>(R"({
        // designers annotate the tables
        "config": [{"best_reward": {"type": "gun", "value": -1, "chests_p": [0, 0.5]}, "chests": [30, 50], "p": 2}]
    })");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].best_reward.type, "gun");
    EXPECT_EQ(rewards[0].best_reward.value, -1);
    EXPECT_EQ(rewards[0].best_reward.chests_p, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(rewards[0].chests, (std::vector<int>{30, 50}));
    EXPECT_FLOAT_EQ(rewards[0].p, 2.0f);

    // An empty table is valid and gives an empty vector, unlike a missing "config" member, which
    // is an error.
    EXPECT_TRUE(JsonHelper::FromJson<WeaponCost>(R"({"config": []})").empty());
}

TEST(JsonHelper, FromJsonNamesWhatIsWrong)
{
    struct Case
    {
        const char* json;
        const char* message; // a fragment of the error
    };
    // The cases go from broken text through a wrong outer shape to single members. Errors inside
    // the array carry the index, so the unknown "price" in the second record is reported at
    // config[1]. Unknown members are refused at both levels, and 1.5 is not rounded into an
    // integer.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"config\": [", "not valid JSON"},
        {"[]", "expected an object"},
        {"{}", "missing member \"config\""},
        {R"({"config": {}})", "config: expected an array"},
        {R"({"config": [{"id": "x"}]})", "config[0].id"},
        {R"({"config": [{"id": 1, "cost": 2}, {"id": 1, "price": 2}]})", "config[1]"},
        {R"({"config": [], "extra": 1})", "extra"},
        {R"({"config": [{"id": 1.5}]})", "expected an integer"},
    };
    for (const Case& c : cases)
    {
        try
        {
            (void)JsonHelper::FromJson<WeaponCost>(c.json);
            // Reached only if parsing did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        }
        catch (const FormatError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << " -> " << e.what();
        }
    }
}
