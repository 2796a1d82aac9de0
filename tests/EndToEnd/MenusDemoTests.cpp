// The menus demo with the real binary: scripted taps go through the real input path to the main
// menu's start button and the lose screen's restart button.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"
#include "Support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Testing::Quote;

namespace
{

// The frame of the first call named `name` (a screen or an event) at or after `from`; -1 if none.
int FrameOf(const std::vector<nlohmann::json>& calls, const std::string& name, int from = 0)
{
    for (const nlohmann::json& call : calls)
    {
        const std::string called =
            call.contains("name") ? call["name"].get<std::string>() : call["params"][0].get<std::string>();
        if (called == name && call["frame"].get<int>() >= from)
            return call["frame"].get<int>();
    }
    return -1;
}
} // namespace

TEST(MenusDemo, ScriptedTapsReachStartAndThenRestartOnlyOnceItHasComeIn)
{
    Testing::TempDir dir;
    const fs::path script = dir.Path() / "taps.txt";
    // The default window is 540x960: half the canvas' 1080x1920, so PLAY (centred 500 units up) is
    // at y 250 and RESTART (420 up) at y 210. The tap at frame 45 lands where restart will be, while
    // the lose screen's headline is still coming in.
    std::ofstream(script) << "30 tap 270 250   # PLAY\n"
                             "45 tap 270 210   # too early: nothing there yet\n"
                             "150 tap 270 210  # RESTART\n";
    const Testing::SpireRun run = Testing::RunSpire("--headless --scene Scenes/MenusDemo --frames 200 --data-dir " +
                                                    Quote(dir.Path() / "data") + " --script " + Quote(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> calls = Testing::ReadJsonLines(dir.Path() / "data" / "analytics.jsonl");

    EXPECT_EQ(FrameOf(calls, "MainMenu"), 1);
    const int lost = FrameOf(calls, "GameOverScreen");
    EXPECT_GE(lost, 30) << "the start tap shows the lose screen";
    EXPECT_LE(lost, 32);
    const int restart = FrameOf(calls, "level_restart");
    EXPECT_GE(restart, 150) << "the early tap did nothing";
    EXPECT_LE(restart, 152);
    EXPECT_NE(FrameOf(calls, "MainMenu", restart), -1) << "restart brings the menu back";
    EXPECT_NE(run.output.find("Menus demo: restart tapped"), std::string::npos);
}
