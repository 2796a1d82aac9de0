// Stopping a run with Ctrl+C or SIGTERM, the way a terminal or a CI job does, through the real binary.
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Prefs/SqlitePrefs.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Testing::Quote;

TEST(Interrupt, SigtermAndSigintEndTheFrameKeepProgressAndWriteTheSummary)
{
    struct Case
    {
        int signal;
        int exitCode;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}})
    {
        SCOPED_TRACE(c.signal == SIGTERM ? "SIGTERM" : "SIGINT");
        Testing::TempDir dir;
        const fs::path summary = dir.Path() / "s.json";
        const fs::path data = dir.Path() / "data";
        Testing::SpireChild spire("--headless --data-dir " + Quote(data) + " --summary " + Quote(summary),
                                  dir.Path() / "out.log", "-u SPIRE_GDPR_APPLICABLE");
        ASSERT_TRUE(spire.WaitForOutput("Running until interrupted (Ctrl+C or SIGTERM)", 60)) << spire.Output();
        // The device class is stored while the loading scene runs; the gameplay scene comes after it
        // (with no consent question to wait for).
        ASSERT_TRUE(spire.WaitForOutput("Scene 'GameplayScene' loaded", 60)) << spire.Output();
        spire.Signal(c.signal);
        const Testing::SpireRun run = spire.Wait(60);
        EXPECT_EQ(run.signal, 0) << "killed instead of stopping\n" << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find("progress saved"), std::string::npos) << run.output;

        ASSERT_TRUE(fs::exists(summary)) << run.output;
        const nlohmann::json s = nlohmann::json::parse(std::ifstream(summary));
        EXPECT_GT(s["frames"].get<int>(), 0);
        EXPECT_EQ(s["scene"], "GameplayScene");

        ASSERT_TRUE(fs::exists(data / "prefs.sqlite"));
        auto store = Engine::OpenSqlitePrefs(data / "prefs.sqlite");
        EXPECT_TRUE(store->HasKey("PerformanceConfig")) << "the device class written at boot is missing";
    }
}

TEST(Interrupt, AWindowRunStoppedBySigintEndsTheSameWay)
{
    // SDL, once started, would turn SIGINT into a quit event of its own unless spire holds the signal.
    Testing::TempDir dir;
    const fs::path summary = dir.Path() / "s.json";
    Testing::SpireChild spire(
        "--fps 0 --data-dir " + Quote(dir.Path() / "data") + " --summary " + Quote(summary), dir.Path() / "out.log",
        // The software GL driver behind the offscreen window leaks a little at exit in any
        // window run; that is not what this looks at.
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
    if (!spire.WaitForOutput("Scene 'LoadingScene' loaded", 60))
        GTEST_SKIP() << "no window on the offscreen driver here:\n" << spire.Output();
    ASSERT_NE(spire.Output().find("Window "), std::string::npos) << spire.Output();
    spire.Signal(SIGINT);
    const Testing::SpireRun run = spire.Wait(60);
    EXPECT_EQ(run.signal, 0) << run.output;
    EXPECT_EQ(run.exitCode, 130) << run.output;
    EXPECT_TRUE(fs::exists(summary)) << run.output;
}
