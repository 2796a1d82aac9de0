// A level played through the real binary with scripted taps: start, the tutorial, a loss, the lose
// screen's restart, and the same chunks built again; read from the saves and the analytics log as
// the player's device and the publisher's dashboards see them.
#include "Support/AnalyticsShape.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"
#include "Support/TestFiles.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Testing::Quote;

namespace
{

/// The "level_config" payloads of one kind ("started", "failed", "complete"), in order.
std::vector<nlohmann::json> LevelConfigs(const std::vector<nlohmann::json>& calls, const std::string& eventId)
{
    std::vector<nlohmann::json> out;
    // The log mixes events, which carry a "name", with calls such as trackScreen that are told
    // apart by "call". value() with a default lets an entry without a name compare as "" and be
    // passed over, where at() would throw.
    for (const nlohmann::json& call : calls)
        if (call.value("name", "") == "level_config")
        {
            // The payload is JSON text stored as a string in the first parameter, so it has to be
            // parsed a second time. Malformed text throws here and fails the test that asked.
            nlohmann::json data = nlohmann::json::parse(call["params"][0].get<std::string>());
            if (data["eventId"] == eventId)
                out.push_back(data);
        }
    return out;
}
} // namespace

TEST(LevelFlow, ALostLevelReportsItsFailureAndTheRestartBuildsTheSameChunksAgain)
{
    Testing::TempDir dir;
    const fs::path script = dir.Path() / "taps.txt";
    // At 540x960: PLAY is at y 250, the lose screen's RESTART at y 210. The tap at frame 430 closes
    // the first tutorial's message (aimed at the sky, it kills nobody), and then nobody shoots back.
    // The later taps at y 210 are RESTART once the lose screen is up, and PLAY in the level after it.
    std::ofstream(script) << "130 tap 270 250\n"
                             "430 tap 270 640\n"
                             "1300 tap 270 210\n"
                             "1600 tap 270 250\n";
    const fs::path data = dir.Path() / "data";
    // The data folder is new, so the run begins as a first launch with no save. 1900 frames leave
    // 300 after the last tap at 1600, enough for the second level to start but not to be lost.
    const Testing::SpireRun run = Testing::RunSpire("--headless --scene GameplayScene --frames 1900 --data-dir " +
                                                    Quote(data) + " --script " + Quote(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> calls = Testing::ReadJsonLines(data / "analytics.jsonl");

    const auto started = LevelConfigs(calls, "started");
    const auto failed = LevelConfigs(calls, "failed");
    // The sizes are asserted, not just expected, because the lines below index [0] and [1]. Two
    // starts come from PLAY at 130 and PLAY again at 1600. The single failure lies between them.
    ASSERT_EQ(started.size(), 2u) << run.output;
    ASSERT_EQ(failed.size(), 1u) << run.output;
    EXPECT_EQ(failed[0]["last_chunk_number"], 1) << "lost on the first chunk played";
    EXPECT_EQ(failed[0]["chunks"], started[0]["chunks"]);
    EXPECT_EQ(started[1]["chunks"], started[0]["chunks"]) << "a restart rebuilds the same chunks";

    // One restart event anywhere in the log is enough. Its place between the two starts is not
    // checked here.
    bool restartLogged = false;
    for (const nlohmann::json& call : calls)
        restartLogged = restartLogged || call.value("name", "") == "level_restart";
    EXPECT_TRUE(restartLogged);

    const fs::path db = data / "prefs.sqlite";
    EXPECT_EQ(Testing::PrefValue(db, "gameoversInArow"), "1");
    EXPECT_EQ(Testing::PrefValue(db, "IsRestarted"), "1");
    EXPECT_EQ(Testing::PrefValue(db, "level"), "") << "still level 1 (the default)";
}

TEST(LevelFlow, LevelsEndsTheRunOnceThatManyLevelsHaveEndedAndTheSummaryListsThem)
{
    Testing::TempDir dir;
    const fs::path script = dir.Path() / "taps.txt";
    std::ofstream(script) << "130 tap 270 250\n430 tap 270 640\n"; // start, then close the tutorial
    const fs::path summary = dir.Path() / "summary.json";
    // No --frames is given: the run has to stop by itself when the first level ends, and the frame
    // count below shows whether it did.
    const Testing::SpireRun run =
        Testing::RunSpire("--headless --scene GameplayScene --levels 1 --data-dir " + Quote(dir.Path() / "data") +
                          " --script " + Quote(script) + " --summary " + Quote(summary));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(summary);
    const nlohmann::json s = nlohmann::json::parse(in);
    // s is const, and indexing past the end of a const json array is undefined, so the size must
    // be settled before [0] is read.
    ASSERT_EQ(s["levelsEnded"].size(), 1u) << s.dump();
    EXPECT_EQ(s["levelsEnded"][0]["number"], 1);
    EXPECT_EQ(s["levelsEnded"][0]["result"], "lost");
    EXPECT_LT(s["frames"].get<int>(), 1200) << "the run ends with the level, not long after";
}

TEST(LevelFlow, KilledMidLevelTheGameComesBackToTheMenuWithTheSameChunksAndStartsAtTheCheckpoint)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path script = dir.Path() / "taps.txt";
    // Start, shoot the tutorial's guard (the first chunk is then cleared and its checkpoint kept),
    // then pause in the second chunk: the game holds still there until the process is killed.
    std::ofstream(script) << "130 tap 270 250\n430 tap 390 362\n900 tap 45 905\n";
    {
        // The child lives in its own scope, so its object is gone before the second launch opens
        // the same data folder. It runs alongside the test, which has to watch the log to learn
        // how far the game has got.
        Testing::SpireChild child("--headless --scene GameplayScene --data-dir " + Quote(data) + " --script " +
                                      Quote(script),
                                  dir.Path() / "first.log");
        bool paused = false;
        // Polls up to 1000 times with 20 ms between tries, so about 20 seconds of waiting at the
        // longest. The whole log is read again on each try, and the loop ends as soon as the pause
        // screen has been logged.
        for (int i = 0; i < 1000 && !paused; ++i)
        {
            for (const nlohmann::json& call : Testing::ReadJsonLines(data / "analytics.jsonl"))
                paused = paused || (call.value("call", "") == "trackScreen" && call["params"][0] == "PauseScreen");
            if (!paused)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(paused) << child.Output();
        // SIGKILL cannot be caught, so the game gets no chance to save on the way out. Whatever is
        // found on disk afterwards was written while it was still playing.
        child.Signal(SIGKILL);
        child.Wait(10.0);
    }
    // Read once the process is gone, so the count is final. Its size later marks where the second
    // launch's calls begin.
    const std::vector<nlohmann::json> first = Testing::ReadJsonLines(data / "analytics.jsonl");
    const auto firstStart = LevelConfigs(first, "started");
    ASSERT_EQ(firstStart.size(), 1u);
    EXPECT_EQ(Testing::PrefValue(data / "prefs.sqlite", "StartFromChunk"), "2");
    EXPECT_EQ(Testing::PrefValue(data / "prefs.sqlite", "CompleteTutorials"), "1")
        << "the tutorial done before the kill is kept";

    const fs::path again = dir.Path() / "again.txt";
    std::ofstream(again) << "130 tap 270 250\n";
    // Same data folder, new script: only PLAY is tapped. The tutorial's tap is not needed, as
    // CompleteTutorials was kept. 270 frames remain after the tap for the level to start.
    const Testing::SpireRun run = Testing::RunSpire("--headless --scene GameplayScene --frames 400 --data-dir " +
                                                    Quote(data) + " --script " + Quote(again));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> second = Testing::ReadJsonLines(data / "analytics.jsonl");
    // Both launches append to one log. Dropping the first launch's calls keeps its own main menu
    // and level start from satisfying the checks below.
    second.erase(second.begin(), second.begin() + static_cast<long>(first.size()));

    bool menu = false;
    for (const nlohmann::json& call : second)
        menu = menu || (call.value("call", "") == "trackScreen" && call["params"][0] == "MainMenu");
    EXPECT_TRUE(menu) << "a relaunch shows the main menu";
    const auto secondStart = LevelConfigs(second, "started");
    ASSERT_EQ(secondStart.size(), 1u) << run.output;
    EXPECT_EQ(secondStart[0]["chunks"], firstStart[0]["chunks"]);
    // Stays -1 if no chunk starts, which fails the comparison. The loop does not stop at the first
    // match, so the value is that of the last chunk started in the run, and going on to a third
    // chunk would fail as well.
    int startedChunk = -1;
    for (const nlohmann::json& call : second)
        if (call.value("name", "") == "chunk_started")
            startedChunk = call["params"][1].get<int>();
    EXPECT_EQ(startedChunk, 2) << "play resumes at the checkpoint";
}

TEST(LevelFlow, AFreshPlayersFirstTutorialFreezesTheGameUntilTheTapThatShootsAndThenNeverAgain)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // Launches the game on the shared data folder and returns its summary. Saves and the analytics
    // log carry over from one call to the next, while the script and the summary are overwritten,
    // so the order of the calls below matters. The exit code is checked with EXPECT because ASSERT
    // returns without a value, which a lambda returning json cannot do. If no summary was written,
    // parse throws and the test fails there.
    auto run = [&](const std::string& taps, int frames) {
        const fs::path script = dir.Path() / "taps.txt";
        std::ofstream(script) << taps;
        const fs::path summary = dir.Path() / "summary.json";
        const Testing::SpireRun r =
            Testing::RunSpire("--headless --scene GameplayScene --frames " + std::to_string(frames) + " --data-dir " +
                              Quote(data) + " --script " + Quote(script) + " --summary " + Quote(summary));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(summary);
        return nlohmann::json::parse(in);
    };
    // Start and wait: the first floor's tutorial stops the clock under its message.
    const nlohmann::json frozen = run("130 tap 270 250\n", 600);
    // 100 frames more than the run before, yet the game time must agree to a millionth: had the
    // clock moved under the message, the longer run would be ahead. This relies on the first run
    // having left the tutorial undone, so that it shows again.
    const nlohmann::json longer = run("130 tap 270 250\n", 700);
    EXPECT_NEAR(frozen["gameTime"].get<double>(), longer["gameTime"].get<double>(), 1e-6) << "frozen";
    EXPECT_EQ(Testing::PrefValue(data / "prefs.sqlite", "CompleteTutorials"), "") << "not done while it waits";
    int shown = 0;
    for (const nlohmann::json& call : Testing::ReadJsonLines(data / "analytics.jsonl"))
        shown += call.value("call", "") == "trackScreen" && call["params"][0] == "TutorialMessage" ? 1 : 0;
    EXPECT_EQ(shown, 2) << "once in each of the two runs";

    // The tap on its guard shoots him and the game goes on; the next launch has no tutorial.
    const nlohmann::json resumed = run("130 tap 270 250\n430 tap 390 362\n", 700);
    // The tap at 430 leaves 270 of the 700 frames for play, so the clock has to gain well over the
    // 3 seconds asked for here.
    EXPECT_GT(resumed["gameTime"].get<double>(), frozen["gameTime"].get<double>() + 3.0);
    EXPECT_EQ(Testing::PrefValue(data / "prefs.sqlite", "CompleteTutorials"), "1");
    // Counts the calls of the three launches so far, so that only the fourth launch's calls are
    // searched for the tutorial.
    const size_t before = Testing::ReadJsonLines(data / "analytics.jsonl").size();
    run("130 tap 270 250\n", 600);
    std::vector<nlohmann::json> last = Testing::ReadJsonLines(data / "analytics.jsonl");
    last.erase(last.begin(), last.begin() + static_cast<long>(before));
    for (const nlohmann::json& call : last)
        EXPECT_FALSE(call.value("call", "") == "trackScreen" && call["params"][0] == "TutorialMessage");
}

TEST(LevelFlow, TheAnalyticsOfALostLevelKeepTheirNamesKindsAndOrder)
{
    Testing::TempDir dir;
    const fs::path script = dir.Path() / "taps.txt";
    std::ofstream(script) << "130 tap 270 250\n430 tap 270 640\n"; // start; the tutorial's tap hits nobody
    const fs::path data = dir.Path() / "data";
    const Testing::SpireRun run = Testing::RunSpire("--headless --scene GameplayScene --levels 1 --data-dir " +
                                                    Quote(data) + " --script " + Quote(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // ordered_json keeps the keys of each object in the order they have in the file, where plain
    // json sorts them by name. That is why the log is read by hand here and not through
    // ReadJsonLines, which returns plain json.
    std::vector<nlohmann::ordered_json> calls;
    {
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                calls.push_back(nlohmann::ordered_json::parse(line));
    }
    std::vector<std::string> expected;
    {
        // Blank lines and lines starting with # are skipped, so the fixture can hold notes between
        // the expected lines.
        std::ifstream in(fs::path(SPIRE_FIXTURES_DIR) / "Analytics/LostLevel.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line.front() != '#')
                expected.push_back(line);
    }
    // Opening a missing fixture raises no error and merely yields no lines. This stops the test
    // with a clear cause before the comparison.
    ASSERT_FALSE(expected.empty());
    // Compares whole vectors, so an extra, missing or moved call fails just as a renamed one does.
    EXPECT_EQ(Testing::StreamShape(calls), expected);
}
