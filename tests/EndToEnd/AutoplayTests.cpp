// The built-in bot through the real binary: a seeded run played twice in two processes is the same
// game frame for frame, a full-skill bot wins the first levels of a fresh player, and one that
// never shoots loses the first level. Checked in the summary, the saves and the analytics log.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"
#include "Support/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Testing::Quote;

namespace
{
nlohmann::json ReadSummary(const fs::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

/// The levels the SDK was told of by `call` ("trackLevelCompleted"), in order; the level is the
/// parameter at `index`.
std::vector<int> LevelsTracked(const fs::path& analytics, const std::string& call, size_t index)
{
    std::vector<int> levels;
    for (const nlohmann::json& line : Testing::ReadJsonLines(analytics))
        if (line.value("call", "") == call)
            levels.push_back(line["params"][index].get<int>());
    return levels;
}

/// The level from which wins and losses in a row are kept (before it, every level resets them).
int AdaptiveDifficultyStartLevel()
{
    std::ifstream in(fs::path(SPIRE_CONTENT_DIR) / "Configs" / "default_orbik_configs.json");
    return nlohmann::json::parse(in, nullptr, true, true)["adaptive_difficulty_start_level"].get<int>();
}

/// A headless bot run on a fresh data folder DIR/data; its output and its summary.
struct BotRun
{
    Testing::SpireRun run;
    nlohmann::json summary;
};
BotRun RunBot(const Testing::TempDir& dir, const std::string& args)
{
    const fs::path summary = dir.Path() / "s.json";
    BotRun bot;
    bot.run = Testing::RunSpire("--headless " + args + " --data-dir " + Quote(dir.Path() / "data") + " --summary " +
                                Quote(summary));
    if (bot.run.exitCode == 0)
        bot.summary = ReadSummary(summary);
    return bot;
}

/// "" when the two streams agree, else where they part.
std::string FirstDifference(const nlohmann::json& a, const nlohmann::json& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return "the state hashes first differ after frame " + std::to_string((i + 1) * 60) + " (" +
                   a[i].get<std::string>() + " vs " + b[i].get<std::string>() + ")";
    if (a.size() != b.size())
        return "one run has " + std::to_string(a.size()) + " hashes, the other " + std::to_string(b.size());
    return {};
}
} // namespace

TEST(Autoplay, TheSameSeededRunPlayedTwiceInTwoProcessesIsTheSameGameFrameForFrame)
{
    Testing::TempDir dir;
    // Skill 0.6 misses now and then, so the hashes also see the lose screen and the restart.
    auto start = [&](const std::string& name, int seed) {
        return std::make_unique<Testing::SpireChild>(
            "--headless --autoplay=0.6 --levels 3 --fixed-dt 0.0166666667 --seed " + std::to_string(seed) +
                " --data-dir " + Quote(dir.Path() / name) + " --summary " + Quote(dir.Path() / (name + ".json")),
            dir.Path() / (name + ".log"));
    };
    auto first = start("first", 11);
    auto second = start("second", 11);
    auto other = start("other", 12);
    for (auto* child : {first.get(), second.get(), other.get()})
    {
        const Testing::SpireRun run = child->Wait(240);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const nlohmann::json a = ReadSummary(dir.Path() / "first.json");
    const nlohmann::json b = ReadSummary(dir.Path() / "second.json");
    ASSERT_GT(a["stateHashes"].size(), 20u) << a.dump(1);
    EXPECT_EQ(FirstDifference(a["stateHashes"], b["stateHashes"]), "");
    EXPECT_EQ(a["levels"], b["levels"]);
    EXPECT_EQ(a["frames"], b["frames"]);

    // The hash follows the game: another seed plays another game, and the state keeps changing.
    const nlohmann::json c = ReadSummary(dir.Path() / "other.json");
    EXPECT_NE(FirstDifference(a["stateHashes"], c["stateHashes"]), "");
    EXPECT_NE(a["stateHashes"][0], a["stateHashes"][10]);
}

TEST(Autoplay, AFullSkillBotWinsTheFirstLevelsOfAFreshPlayer)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const auto [run, s] = RunBot(dir, "--autoplay=1 --levels 5 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Autoplay: MainMenu: StartButton"), std::string::npos) << run.output;

    const nlohmann::json& levels = s["levels"];
    ASSERT_EQ(levels.size(), 5u) << s.dump(1);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const nlohmann::json& level = levels[i];
        SCOPED_TRACE(level.dump());
        EXPECT_EQ(level["number"], static_cast<int>(i) + 1);
        EXPECT_EQ(level["result"], "won");
        EXPECT_FALSE(level["chunks"].empty());
        EXPECT_GT(level["frames"].get<int>(), 0);
        EXPECT_GT(level["shots"].get<int>(), 0);
        EXPECT_GT(level["kills"].get<int>(), 0);
        EXPECT_LE(level["headshots"].get<int>(), level["kills"].get<int>());
        EXPECT_LE(level["misses"].get<int>(), level["shots"].get<int>());
    }
    EXPECT_GT(levels[0]["headshots"].get<int>(), 0) << "full skill aims at heads";
    EXPECT_GT(levels[0]["coins"].get<int>(), 0) << "the win screen paid the first level";
    EXPECT_EQ(s["levelsEnded"].size(), levels.size()) << "the older list keeps going beside the new one";

    const fs::path db = data / "prefs.sqlite";
    EXPECT_EQ(Testing::PrefValue(db, "level"), "6");
    const int start = AdaptiveDifficultyStartLevel();
    ASSERT_GE(start, 1);
    EXPECT_EQ(Testing::PrefValue(db, "winStreak"), std::to_string(std::max(0, 5 - start + 1)));
    EXPECT_EQ(Testing::PrefValue(db, "loseStreak"), "0");
    EXPECT_EQ(LevelsTracked(data / "analytics.jsonl", "trackLevelCompleted", 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(LevelsTracked(data / "analytics.jsonl", "trackLevelFailed", 1).empty());
}

TEST(Autoplay, ABotThatNeverShootsLosesTheFirstLevelWithoutFiringOnce)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const auto [run, s] = RunBot(dir, "--autoplay=0 --levels 1 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("never shoots"), std::string::npos) << run.output;

    ASSERT_EQ(s["levels"].size(), 1u) << s.dump(1);
    const nlohmann::json& level = s["levels"][0];
    EXPECT_EQ(level["number"], 1);
    EXPECT_EQ(level["result"], "lost");
    EXPECT_EQ(level["shots"], 0) << "the tutorial let go without a shot";
    EXPECT_EQ(level["kills"], 0);

    const fs::path db = data / "prefs.sqlite";
    EXPECT_EQ(Testing::PrefValue(db, "level"), "") << "still level 1 (the default)";
    EXPECT_EQ(Testing::PrefValue(db, "gameoversInArow"), "1");
    EXPECT_EQ(Testing::PrefValue(db, "loseStreak"), "0") << "the first levels keep no streak";
    EXPECT_EQ(Testing::PrefValue(db, "CompleteTutorials"), "1") << "the first tutorial's message was closed";
    EXPECT_EQ(LevelsTracked(data / "analytics.jsonl", "trackLevelFailed", 1), std::vector<int>{1});
}

TEST(Autoplay, TheLoseScreenPolicyRestartsRevivesOrSkipsAsToldAndTheSummarySaysWhichLevelCameNext)
{
    Testing::TempDir dir;
    struct Case
    {
        std::string lose;
        std::string pressed;
        std::string firstResult;
        int secondLevel;
        std::string event; // the analytics event of the choice
    };
    // Level 4, where streaks count, after two losses in a row: the next loss brings the skip
    // button too.
    const Case cases[] = {
        {"restart", "LoseScreen: RestartButton", "lost", 4, "level_restart"},
        {"revive", "LoseScreen: ReviveButton", "lost", 4, "level_revive"},
        {"skip", "LoseScreen: SkipButton", "skipped", 5, ""},
    };
    ASSERT_LE(AdaptiveDifficultyStartLevel(), 4);
    std::vector<std::unique_ptr<Testing::SpireChild>> runs;
    for (const Case& c : cases)
    {
        const fs::path data = dir.Path() / c.lose;
        Testing::SetIntPrefs(data, {{"level", 4}, {"gameoversInArow", 2}, {"CompleteTutorials", 7}});
        runs.push_back(std::make_unique<Testing::SpireChild>("--headless --autoplay=0 --autoplay-lose " + c.lose +
                                                                 " --levels 2 --seed 3 --data-dir " + Quote(data) +
                                                                 " --summary " + Quote(dir.Path() / (c.lose + ".json")),
                                                             dir.Path() / (c.lose + ".log")));
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.lose);
        const Testing::SpireRun run = runs[i]->Wait(240);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("lose screen: " + c.lose), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.pressed), std::string::npos) << run.output;
        const nlohmann::json s = ReadSummary(dir.Path() / (c.lose + ".json"));
        ASSERT_EQ(s["levels"].size(), 2u) << s.dump(1);
        EXPECT_EQ(s["levels"][0]["number"], 4);
        EXPECT_EQ(s["levels"][0]["result"], c.firstResult);
        EXPECT_EQ(s["levels"][1]["number"], c.secondLevel);
        EXPECT_EQ(s["levels"][1]["result"], "lost");
        const fs::path db = dir.Path() / c.lose / "prefs.sqlite";
        EXPECT_EQ(Testing::PrefValue(db, "level"), std::to_string(c.secondLevel));
        // A skip starts the count of losses in a row again; restarting and reviving go on with it.
        EXPECT_EQ(Testing::PrefValue(db, "gameoversInArow"), c.lose == "skip" ? "1" : "4");
        EXPECT_EQ(Testing::PrefValue(db, "loseStreak"), "2");
        bool restarted = false;
        bool revived = false;
        for (const nlohmann::json& line : Testing::ReadJsonLines(dir.Path() / c.lose / "analytics.jsonl"))
        {
            restarted = restarted || line.value("name", "") == "level_restart";
            revived = revived || line.value("name", "") == "level_revive";
        }
        EXPECT_EQ(restarted, c.event == "level_restart");
        EXPECT_EQ(revived, c.event == "level_revive");
    }
}
