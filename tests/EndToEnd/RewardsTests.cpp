// The level-complete rewards through the real binary: a one-floor level won by scripted taps, then
// the x3 offer, the chest row or the weapon shop forced by the remote record; the booster screen
// before a level. Each advert mode of the simulated network, and the saves after a kill.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"
#include "Support/TestFiles.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Testing::Quote;

namespace RewardsE2E
{

// Pixels from the bottom-left of the 540x960 window. PLAY, then the tutorial floor's two guards:
// the level is won and the win screen is up from frame 748.
constexpr const char* kWinLevel1 = "130 tap 270 250\n430 tap 390 362\n640 tap 370 345\n";
constexpr const char* kClaimX3 = "387 638";
constexpr const char* kChest0 = "105 218";
constexpr const char* kChest1 = "270 218";
constexpr const char* kShopBuy = "270 195";
constexpr const char* kBoosterGetIt = "270 346";

std::string Tap(int frame, const char* where)
{
    return std::to_string(frame) + " tap " + where + "\n";
}

/// No booster before level 1, plain rules for the win screen of level 1 (no outfit bar, offers
/// unlocked from level 1, the shop only where a test opens it); `extra` overrides.
nlohmann::json RemoteRecord(const nlohmann::json& extra)
{
    nlohmann::json r = {{"booster_sequence_start_level", 1000},
                        {"weaponbooster_start_level", 1000},
                        {"shield_start_level", 1000},
                        {"booster_weapon_to_level_mapping", R"({"mappings":[]})"},
                        {"winscreen_sequence_start", 1},
                        {"money_x3_start_level", 1},
                        {"chests_start_level", 1},
                        {"gunshop_start_level", 1000},
                        {"clothes_customize_start_level", 1000},
                        {"delay_continue", 0.5},
                        {"delay_continue_boosters", 0.5}};
    r.update(extra);
    return r;
}

/// A table whose chests all hold 50 coins; `best` is the best prize (given by the first chest when
/// its chance is 1).
std::string ChestTable(const nlohmann::json& best)
{
    return nlohmann::json{{"config", {{{"best_reward", best}, {"chests", {50, 50, 50}}, {"p", 1}}}}}.dump();
}

/// A scratch game: the shipped content with level 1 cut to its first floor, a data folder and
/// the remote record.
class Game
{
  public:
    explicit Game(const nlohmann::json& remote)
    {
        fs::copy(SPIRE_CONTENT_DIR, Content(), fs::copy_options::recursive);
        fs::copy_file(fs::path(SPIRE_FIXTURES_DIR) / "Level/Configs/Patterns/OneFloorTutorial.json",
                      Content() / "Configs/Patterns/Tutorial_Shoot.json", fs::copy_options::overwrite_existing);
        Testing::WriteTextFile(_dir.Path() / "remote.json", remote.dump());
    }

    fs::path Content() const { return _dir.Path() / "Resources"; }
    fs::path Data() const { return _dir.Path() / "data"; }
    fs::path Dir() const { return _dir.Path(); }

    std::string Args(const std::string& taps, const std::string& ads, const std::string& name) const
    {
        const fs::path script = _dir.Path() / (name + ".txt");
        Testing::WriteTextFile(script, taps);
        return "--headless --scene GameplayScene --ads " + ads + " --content " + Quote(Content()) + " --data-dir " +
               Quote(Data()) + " --remote-config " + Quote(_dir.Path() / "remote.json") + " --script " + Quote(script);
    }

    Testing::SpireRun Run(const std::string& taps, int frames, const std::string& ads = "watch") const
    {
        return Testing::RunSpire(Args(taps, ads, "taps") + " --frames " + std::to_string(frames));
    }

    /// Saves written before the game first opens them.
    void Seed(const std::string& values) const
    {
        fs::create_directories(Data());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((Data() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
                                "(kind IN ('int','float','string')), value NOT NULL); INSERT INTO prefs VALUES " +
                                values;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    /// A saved value as text, empty when it was never written.
    std::string Pref(const std::string& key) const
    {
        Testing::SpireRun run = Testing::RunCommand("sqlite3 " + Quote(Data() / "prefs.sqlite") +
                                                    " \"select value from prefs where key='" + key + "'\"");
        std::string value = run.output;
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
            value.pop_back();
        return value;
    }

    std::vector<nlohmann::json> Events(const std::string& name) const
    {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& call : Testing::ReadJsonLines(Data() / "analytics.jsonl"))
            if (call.value("name", "") == name)
                out.push_back(call);
        return out;
    }

    /// The last "slot_on_screen" report of `placement`: "available" or "unavailable".
    std::string SlotState(const std::string& placement) const
    {
        std::string state;
        for (const nlohmann::json& call : Events("slot_on_screen"))
            if (call["params"][0] == placement)
                state = call["params"][1].get<std::string>();
        return state;
    }

    /// The coin incomes of one source, in order.
    std::vector<int> Incomes(const std::string& source) const
    {
        std::vector<int> out;
        for (const nlohmann::json& call : Events("soft_income"))
            if (call["params"][2] == source)
                out.push_back(call["params"][0].get<int>());
        return out;
    }

  private:
    Testing::TempDir _dir;
};

/// The balance the player was last shown: the balance before the last coin event plus its change.
std::optional<int> LastShownBalance(const Game& game)
{
    std::optional<int> balance;
    for (const nlohmann::json& call : Testing::ReadJsonLines(game.Data() / "analytics.jsonl"))
    {
        const std::string name = call.value("name", "");
        if (name == "soft_income")
            balance = call["params"][1].get<int>() + call["params"][0].get<int>();
        else if (name == "soft_outcome")
            balance = call["params"][1].get<int>() - call["params"][0].get<int>();
    }
    return balance;
}

} // namespace RewardsE2E

using namespace RewardsE2E;

// Every rewarded offer against every mode of the advert network: a watched video pays, one closed
// half way pays nothing and leaves the offer, and with no advert to show the button says so (its
// placement is reported unavailable) and a tap pays nothing.
TEST(RewardsEndToEnd, EachRewardedOfferPaysOnlyForAWatchedVideoAndShowsWhenNoneIsAvailable)
{
    struct Offer
    {
        const char* name;
        nlohmann::json remote;
        std::string taps;
        int frames;
        const char* placement;
        // Checks the saves and analytics after the run, `paid` telling whether the video paid.
        std::function<void(const Game&, bool paid)> expect;
    };
    const Offer offers[] = {
        {"x3", RemoteRecord({{"winscreen_sequence", "x3"}}), std::string(kWinLevel1) + Tap(800, kClaimX3), 1000,
         "ad_rewarded_winscreen_x3",
         [](const Game& game, bool paid) {
             // 2 guards at 10 coins each, and twice that again for the video.
             EXPECT_EQ(game.Incomes("level"), std::vector<int>{20});
             EXPECT_EQ(game.Incomes("level_mult"), paid ? std::vector<int>{40} : std::vector<int>{});
             EXPECT_EQ(game.Pref("coins"), paid ? "60" : "20");
         }},
        {"a paid chest",
         RemoteRecord({{"winscreen_sequence", "chests"},
                       {"winscreen_chests_rewards",
                        ChestTable({{"type", "money"}, {"value", 300}, {"chests_p", {0, 0, 0, 0}}})}}),
         std::string(kWinLevel1) + Tap(900, kChest0) + Tap(1000, kChest1), 1250, "ad_rewarded_winscreen_chest",
         [](const Game& game, bool paid) {
             EXPECT_EQ(game.Incomes("chest_free"), std::vector<int>{50}) << "the first chest is free in every mode";
             EXPECT_EQ(game.Incomes("chest_ad1"), paid ? std::vector<int>{50} : std::vector<int>{});
             EXPECT_EQ(game.Pref("coins"), paid ? "120" : "70");
         }},
        {"the shield booster", RemoteRecord({{"shield_start_level", 1}}), "130 tap 270 250\n" + Tap(250, kBoosterGetIt),
         420, "ad_rewarded_booster_mainmenu_shield",
         [](const Game& game, bool paid) {
             // The stock is filled to the maximum of 3 at once.
             EXPECT_EQ(game.Pref("shield_booster_count"), paid ? "3" : "") << "never written without the video";
             EXPECT_EQ(game.Pref("ShieldBoosterOfferShown"), "1");
         }},
    };
    const char* modes[] = {"watch", "close-early", "unavailable"};
    for (const Offer& offer : offers)
        for (const std::string mode : modes)
        {
            SCOPED_TRACE(std::string(offer.name) + ", --ads " + mode);
            Game game(offer.remote);
            const Testing::SpireRun run =
                Testing::RunSpire(game.Args(offer.taps, mode, "taps") + " --frames " + std::to_string(offer.frames));
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(game.SlotState(offer.placement), mode == "unavailable" ? "unavailable" : "available")
                << run.output;
            offer.expect(game, mode == "watch");
        }
}

namespace RewardsE2E
{
/// Runs `taps` in the background, waits until `done` holds for the analytics log, then kills the
/// game outright; returns false when `done` never held.
bool KillAfter(const Game& game, const std::string& taps, const std::function<bool(const Game&)>& done,
               std::string* output)
{
    Testing::SpireChild child(game.Args(taps, "watch", "killed"), game.Dir() / "killed.log");
    bool reached = false;
    // Up to half a minute: an instrumented build on a busy machine is slow to reach a reward.
    for (int i = 0; i < 3000 && !reached; ++i)
    {
        reached = done(game);
        if (!reached)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child.Signal(SIGKILL);
    child.Wait(10.0);
    *output = child.Output();
    return reached;
}
} // namespace RewardsE2E

// Killed the moment a reward lands, the game comes back with exactly the coins and items the
// player was just shown: nothing lost, nothing paid twice, and the relaunch pays nothing again.
TEST(RewardsEndToEnd, KilledRightAfterARewardTheRelaunchKeepsExactlyWhatWasShown)
{
    struct Case
    {
        const char* name;
        nlohmann::json remote;
        std::string seed;
        std::string taps;
        std::function<bool(const Game&)> done;
        std::string ownedWeapons;
        std::string selectedWeapon;
    };
    const Case cases[] = {
        {"an x3 credit", RemoteRecord({{"winscreen_sequence", "x3"}}), "('coins', 'int', 100)",
         std::string(kWinLevel1) + Tap(800, kClaimX3), [](const Game& g) { return !g.Incomes("level_mult").empty(); },
         "0", ""},
        {"a weapon-shop purchase",
         // x3 from the shop's start level opens the shop beside the plate: the SMG (id 3) for 500.
         RemoteRecord({{"winscreen_sequence", "x3"}, {"gunshop_start_level", 1}}), "('coins', 'int', 600)",
         std::string(kWinLevel1) + Tap(900, kShopBuy), [](const Game& g) { return !g.Events("soft_outcome").empty(); },
         "0,3", "3"},
        {"chest openings",
         // The free chest certainly holds the SMG, the paid one 50 coins.
         RemoteRecord({{"winscreen_sequence", "chests"},
                       {"winscreen_chests_rewards", ChestTable({{"type", "gun"}, {"value", 3}, {"chests_p", {1}}})}}),
         "('coins', 'int', 100)", std::string(kWinLevel1) + Tap(900, kChest0) + Tap(1000, kChest1),
         [](const Game& g) { return !g.Incomes("chest_ad1").empty(); }, "0,3", "3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game game(c.remote);
        game.Seed(c.seed);
        std::string output;
        ASSERT_TRUE(KillAfter(game, c.taps, c.done, &output)) << output;
        const std::optional<int> shown = LastShownBalance(game);
        ASSERT_TRUE(shown.has_value());
        const size_t eventsBefore = Testing::ReadJsonLines(game.Data() / "analytics.jsonl").size();
        EXPECT_EQ(game.Pref("coins"), std::to_string(*shown)) << "saved the moment it was shown";
        EXPECT_EQ(game.Pref("ownedWeapons"), c.ownedWeapons);

        // The relaunch shows the menu of level 2 and pays or spends nothing on its own.
        const Testing::SpireRun again = game.Run("", 200);
        ASSERT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(game.Pref("coins"), std::to_string(*shown));
        EXPECT_EQ(game.Pref("level"), "2");
        EXPECT_EQ(game.Pref("ownedWeapons"), c.ownedWeapons) << "the starting pistol and what was given";
        if (!c.selectedWeapon.empty())
        {
            EXPECT_EQ(game.Pref("WeaponSkinInfoId"), c.selectedWeapon);
        }
        std::vector<nlohmann::json> later = Testing::ReadJsonLines(game.Data() / "analytics.jsonl");
        later.erase(later.begin(), later.begin() + static_cast<long>(eventsBefore));
        for (const nlohmann::json& call : later)
        {
            const std::string name = call.value("name", "");
            EXPECT_TRUE(name != "soft_income" && name != "soft_outcome" && name != "item") << call.dump();
        }
    }
}
