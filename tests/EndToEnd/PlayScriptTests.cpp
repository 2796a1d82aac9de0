// scripts/play: its defaults give way to the options a player passes, and nothing is passed twice.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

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
// Climbs two folders from the content directory to reach the one that holds scripts: /r/a/b gives
// /r/scripts/play. The content path must not end in a slash, since parent_path would then strip
// only the slash.
const fs::path kPlay = fs::path(SPIRE_CONTENT_DIR).parent_path().parent_path() / "scripts" / "play";

using PlayRun = Testing::SpireRun;

// env removes the display variables before it applies the assignments, so a case passing
// DISPLAY=:77 still gets one, and the machine's own display never leaks in. The arguments are not
// quoted, so the shell splits them as it would for a player. Error output is merged in, as the
// tests search both streams as one text.
PlayRun RunPlay(const std::string& environment, const std::string& args)
{
    return Testing::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " " + Quote(kPlay) + " " + args +
                               " 2>&1");
}

// A stand-in for spire that writes down the arguments it was given, one a line.
class FakeSpire
{
  public:
    FakeSpire()
    {
        // The > truncates the file, so it holds the arguments of the latest launch only. One
        // argument per line means "--frames 5" is recorded as two lines, and "--frames=5" as one.
        // FAKE_EXIT picks the exit code, 0 when unset.
        std::ofstream(_binary) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << Quote(_args)
                               << "\nexit ${FAKE_EXIT:-0}\n";
        // A file made through ofstream has no execute permission, and the script could not start
        // it without this.
        fs::permissions(_binary, fs::perms::owner_all);
    }
    std::string Environment() const { return "SPIRE_PLAY_BINARY=" + Quote(_binary) + " SPIRE_OUT=" + Quote(Out()); }
    fs::path Out() const { return _dir.Path() / "out"; }
    // Reads the file afresh on each call. If the binary was never started there is no file, and
    // the list is empty.
    std::vector<std::string> Args() const
    {
        std::vector<std::string> args;
        std::ifstream in(_args);
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }

  private:
    // _dir must stay declared first: members are initialised in this order, and the two paths
    // below are built from its path.
    Testing::TempDir _dir;
    fs::path _binary = _dir.Path() / "spire";
    fs::path _args = _dir.Path() / "args.txt";
};
} // namespace

TEST(PlayScript, OptionsGivenReplaceItsDefaultsAndEverythingElsePassesThrough)
{
    FakeSpire fake;
    const std::string out = fake.Out().string();
    using Args = std::vector<std::string>;
    const Args data = {"--data-dir", out + "/data"};
    const Args summary = {"--summary", out + "/summary.json"};
    const Args shot = {"--screenshot", out + "/screenshot.png"};
    auto join = [](std::initializer_list<Args> parts) {
        Args all;
        for (const Args& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case
    {
        std::string environment;
        std::string args;
        // Compared in order: the defaults that remain come first, then the typed options as they
        // were typed.
        Args expected;
    };
    // The default --at-frame is 300 but never lies beyond a shorter run: --frames 100 gives 100
    // and --frames 5 gives 5, while 900 leaves it at 300. Giving --levels drops the default
    // --frames, as the level count then ends the run.
    const Case cases[] = {
        // No display: the headless run with every default.
        {"", "", join({{"--headless"}, data, summary, shot, {"--frames", "600", "--at-frame", "300"}})},
        {"", "--frames 100", join({{"--headless"}, data, summary, shot, {"--at-frame", "100", "--frames", "100"}})},
        {"", "--frames=900 --scene GameplayScene",
         join(
             {{"--headless"}, data, summary, shot, {"--at-frame", "300", "--frames=900", "--scene", "GameplayScene"}})},
        {"", "--levels 2", join({{"--headless"}, data, summary, shot, {"--at-frame", "300", "--levels", "2"}})},
        {"",
         "--headless --data-dir d --summary=s.json --screenshot p.png --at-frame 7 --ads unavailable",
         {"--frames", "600", "--headless", "--data-dir", "d", "--summary=s.json", "--screenshot", "p.png", "--at-frame",
          "7", "--ads", "unavailable"}},
        {"", "--help", {"--help"}},
        {"", "--validate-content", {"--validate-content"}},
        // A display: spire gets exactly what was typed.
        {"DISPLAY=:77", "--frames 100 --fps 30", {"--frames", "100", "--fps", "30"}},
        {"DISPLAY=:77", "--headless --frames 5",
         join({data, summary, shot, {"--at-frame", "5", "--headless", "--frames", "5"}})},
    };
    for (const Case& c : cases)
    {
        // The record is not cleared between cases. Each case expects a different list, so one left
        // over from the case before shows up as a mismatch.
        PlayRun run = RunPlay(c.environment + " " + fake.Environment(), c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args << "\n" << run.output;
        EXPECT_EQ(fake.Args(), c.expected) << c.environment << " " << c.args << "\n" << run.output;
    }

    // It says what it does instead of a window, and passes spire's exit code on.
    PlayRun failed = RunPlay("FAKE_EXIT=143 " + fake.Environment(), "--frames 5");
    // 143 is 128 + 15, the shell's status for a process ended by SIGTERM, which is why the output
    // is expected to say "stopped".
    EXPECT_EQ(failed.exitCode, 143);
    EXPECT_NE(failed.output.find("no display found; running headless instead: 5 frames"), std::string::npos)
        << failed.output;
    EXPECT_NE(failed.output.find("stopped"), std::string::npos) << failed.output;
    EXPECT_TRUE(fs::is_directory(fake.Out())) << "the default output folder is made";
}

TEST(PlayScript, AShortHeadlessRunWithTheRealSpire)
{
    Testing::TempDir dir;
    PlayRun run = RunPlay("SPIRE_PLAY_BINARY=" + Quote(SPIRE_BINARY) + " SPIRE_OUT=" + Quote(dir.Path() / "out"),
                          "--frames 20 --scene GameplayScene");
    if (run.output.find("Rendering is unavailable") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this machine:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json s = nlohmann::json::parse(std::ifstream(dir.Path() / "out" / "summary.json"));
    // The 20 typed has to win over the default of 600. By the same rule as above the screenshot
    // frame drops to 20, so the picture checked next still gets taken.
    EXPECT_EQ(s["frames"], 20);
    EXPECT_TRUE(fs::exists(dir.Path() / "out" / "screenshot.png"));
    EXPECT_TRUE(fs::exists(dir.Path() / "out" / "data" / "prefs.sqlite"));
}
