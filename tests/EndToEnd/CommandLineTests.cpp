// Runs the real `spire` binary the way a developer or CI would.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

using Testing::Quote;
using Testing::RunSpire;
using RunResult = Testing::SpireRun;

TEST(CommandLine, HeadlessRunWritesASummaryOfEveryFrame)
{
    Testing::TempDir dir;
    fs::path summary = dir.Path() / "s.json";
    RunResult r = RunSpire("--headless --frames 120 --fixed-dt 0.02 --data-dir " + Quote(dir.Path() / "data") +
                           " --summary " + Quote(summary));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(summary);
    nlohmann::json s = nlohmann::json::parse(in);
    EXPECT_EQ(s["frames"], 120);
    EXPECT_NEAR(s["realTime"].get<double>(), 2.4, 1e-3);
    EXPECT_NEAR(s["gameTime"].get<double>(), 2.4, 1e-3);
    EXPECT_EQ(s["scene"], "LoadingScene");
    ASSERT_EQ(s["sceneLoads"].size(), 1u);
    EXPECT_EQ(s["sceneLoads"][0]["scene"], "LoadingScene");
    for (const char* key : {"p50", "p99", "max"})
        EXPECT_GE(s["frameMs"][key].get<double>(), 0.0) << key;
    EXPECT_GT(s["wallSeconds"].get<double>(), 0.0);
    EXPECT_TRUE(fs::exists(dir.Path() / "data" / "prefs.sqlite"));
}

TEST(CommandLine, LaterOptionsAreAcceptedAndSaySo)
{
    Testing::TempDir dir;
    RunResult r = RunSpire("--headless --frames 3 --autoplay --ads close-early --data-dir " + Quote(dir.Path()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("--autoplay"), std::string::npos) << r.output;
    // The advert network is real now: it is taken without a word.
    EXPECT_EQ(r.output.find("--ads is accepted"), std::string::npos) << r.output;

    RunResult bad = RunSpire("--headless --ads sometimes");
    EXPECT_NE(bad.exitCode, 0);
    RunResult missing = RunSpire("--headless --frames 2 --scene Scenes/NoSuchScene --data-dir " + Quote(dir.Path()));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("NoSuchScene"), std::string::npos) << missing.output;
}

TEST(CommandLine, ValidateContentPassesOnShippedContentAndNamesFileAndFieldOnBrokenCopy)
{
    RunResult ok = RunSpire("--validate-content");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;

    Testing::TempDir dir;
    fs::path copy = dir.Path() / "Resources";
    fs::copy(SPIRE_CONTENT_DIR, copy, fs::copy_options::recursive);
    {
        // A scene whose object has a mistyped field.
        std::ofstream out(copy / "Scenes" / "LoadingScene.json", std::ios::trunc);
        out << R"({"name": "LoadingScene", "objects": [{"name": "Cam", "layer": "twelve"}]})";
    }
    RunResult broken = RunSpire("--validate-content --content " + Quote(copy));
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_NE(broken.output.find("Scenes/LoadingScene"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("layer"), std::string::npos) << broken.output;
}

TEST(CommandLine, ScriptedInputIsReadUpFrontAndABrokenScriptStopsTheRun)
{
    Testing::TempDir dir;
    const fs::path good = dir.Path() / "taps.txt";
    std::ofstream(good) << "# two taps\n10 tap 270 480\n20 tap 10 950\n";
    RunResult r = RunSpire("--headless --frames 30 --script " + Quote(good) + " --data-dir " + Quote(dir.Path()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("2 tap(s)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("not available"), std::string::npos) << r.output;

    const fs::path bad = dir.Path() / "bad.txt";
    std::ofstream(bad) << "10 tap 270 480\n20 tapp 1 2\n";
    RunResult broken = RunSpire("--headless --frames 30 --script " + Quote(bad) + " --data-dir " + Quote(dir.Path()));
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.output.find("bad.txt:2"), std::string::npos) << broken.output;
}

TEST(CommandLine, PlayingInAWindowWithNoDisplaySaysHowToRunHeadless)
{
    Testing::TempDir dir;
    RunResult r = RunSpire("--frames 2 --data-dir " + Quote(dir.Path()) + " --fps 30");
    if (r.exitCode == 0)
        GTEST_SKIP() << "a display is available here: the window opened";
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
