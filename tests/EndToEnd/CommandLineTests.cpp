// Runs the real `spire` binary the way a developer or CI would.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

using Testing::Quote;
using Testing::RunSpire;
using RunResult = Testing::SpireRun;

// Starts the real executable as a child process with one option string after another and checks
// its exit code, its printed text and the files it leaves. Each test makes its own temporary
// folder and points saves, scripts, summaries and screenshots into it, so that runs do not read
// each other's progress. Most runs go through RunSpire, which hands back exit code and output
// together; the long table of bad options uses SpireChild for a bounded wait. The codes are part
// of the contract: 0 for a finished run, 2 for a refused option, 1 when no window can be opened.
TEST(CommandLine, HeadlessRunWritesASummaryOfEveryFrame)
{
    Testing::TempDir dir;
    fs::path summary = dir.Path() / "s.json";
    // The fixed step makes game time independent of the machine: 120 frames of 0.02 seconds are
    // 2.4 seconds. Wall time does depend on the machine, so further down it only has to be above
    // zero.
    RunResult r = RunSpire("--headless --frames 120 --fixed-dt 0.02 --data-dir " + Quote(dir.Path() / "data") +
                           " --summary " + Quote(summary));
    // Stops the test on a failed run, because parsing a missing or empty summary would throw and
    // hide the program's own output.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(summary);
    nlohmann::json s = nlohmann::json::parse(in);
    EXPECT_EQ(s["frames"], 120);
    EXPECT_NEAR(s["realTime"].get<double>(), 2.4, 1e-3);
    EXPECT_NEAR(s["gameTime"].get<double>(), 2.4, 1e-3);
    // Expects no scene change within the 2.4 seconds. A loading scene that hands over sooner
    // breaks this line and the load count below.
    EXPECT_EQ(s["scene"], "LoadingScene");
    // A wrong count has to stop here: on a non-const json array, indexing past the end adds nulls
    // instead of failing.
    ASSERT_EQ(s["sceneLoads"].size(), 1u);
    EXPECT_EQ(s["sceneLoads"][0]["scene"], "LoadingScene");
    // A missing key also fails the test, since it reads as null and converting null to a double
    // throws.
    for (const char* key : {"p50", "p99", "max"})
        EXPECT_GE(s["frameMs"][key].get<double>(), 0.0) << key;
    EXPECT_GT(s["wallSeconds"].get<double>(), 0.0);
    // The data folder did not exist before the run, so this shows that the program made both the
    // folder and the store.
    EXPECT_TRUE(fs::exists(dir.Path() / "data" / "prefs.sqlite"));
    // A run that ends on its own does not claim to wait for Ctrl+C.
    EXPECT_EQ(r.output.find("until interrupted"), std::string::npos) << r.output;
}

TEST(CommandLine, RenderEveryFrameDrawsAHeadlessRunThroughout)
{
    Testing::TempDir dir;
    const fs::path shot = dir.Path() / "last.png";
    // The screenshot is asked for at frame 20 of 20, which pins the boundary: the last frame still
    // counts.
    RunResult r = RunSpire("--headless --render-every-frame --frames 20 --scene Scenes/RenderDemo --data-dir " +
                           Quote(dir.Path() / "data") + " --screenshot " + Quote(shot) + " --at-frame 20");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("drawing every frame offscreen"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(shot)) << "the screenshot still comes from the frame asked for";
}

TEST(CommandLine, LaterOptionsAreAcceptedAndSaySo)
{
    Testing::TempDir dir;
    // The bare --autoplay is followed directly by another option, so it must fall back to its
    // default skill, printed below as 0.80, and not take --ads for its value.
    RunResult r = RunSpire("--headless --frames 3 --autoplay --ads close-early --data-dir " + Quote(dir.Path()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The bot is real now: it says its skill and its policy.
    EXPECT_NE(r.output.find("Autoplay: skill 0.80"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("--autoplay is accepted"), std::string::npos) << r.output;
    // The advert network is real now: it is taken without a word.
    EXPECT_EQ(r.output.find("--ads is accepted"), std::string::npos) << r.output;

    // Here any failure code will do; the table of bad command lines further down pins the exact
    // code and wording for the same value.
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
    // Only a copy is damaged, so the shipped content stays intact for the other tests.
    fs::copy(SPIRE_CONTENT_DIR, copy, fs::copy_options::recursive);
    {
        // A scene whose object has a mistyped field.
        std::ofstream out(copy / "Scenes" / "LoadingScene.json", std::ios::trunc);
        // The text is well-formed JSON, so the complaint has to come from checking the field's
        // type and not from the parser.
        out << R"({"name": "LoadingScene", "objects": [{"name": "Cam", "layer": "twelve"}]})";
    }
    // The writing stream closed at the end of its block, so the whole scene is on disk before the
    // program reads it.
    RunResult broken = RunSpire("--validate-content --content " + Quote(copy));
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_NE(broken.output.find("Scenes/LoadingScene"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("layer"), std::string::npos) << broken.output;
}

TEST(CommandLine, ScriptedInputIsReadUpFrontAndABrokenScriptStopsTheRun)
{
    Testing::TempDir dir;
    const fs::path good = dir.Path() / "taps.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the run starts. Of the three lines one is a remark, so the program must report
    // two taps.
    std::ofstream(good) << "# two taps\n10 tap 270 480\n20 tap 10 950\n";
    RunResult r = RunSpire("--headless --frames 30 --script " + Quote(good) + " --data-dir " + Quote(dir.Path()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("2 tap(s)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("not available"), std::string::npos) << r.output;

    const fs::path bad = dir.Path() / "bad.txt";
    // The first line is valid and the second has a misspelt verb, so the message must point at
    // bad.txt:2.
    std::ofstream(bad) << "10 tap 270 480\n20 tapp 1 2\n";
    RunResult broken = RunSpire("--headless --frames 30 --script " + Quote(bad) + " --data-dir " + Quote(dir.Path()));
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.output.find("bad.txt:2"), std::string::npos) << broken.output;
}

TEST(CommandLine, PlayingInAWindowWithNoDisplaySaysHowToRunHeadless)
{
    Testing::TempDir dir;
    // Leaves out --headless so that the program tries to open a window. The two-frame limit ends
    // the run where a display does exist.
    RunResult r = RunSpire("--frames 2 --data-dir " + Quote(dir.Path()) + " --fps 30");
    if (r.exitCode == 0)
        GTEST_SKIP() << "a display is available here: the window opened";
    // The options are valid and only the surroundings are lacking, hence 1 and not the 2 of a
    // refused command line.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(CommandLine, BadCommandLinesStopWithExitTwoAndSayWhichOptionAndWhatItTakes)
{
    Testing::TempDir dir;
    const fs::path file = dir.Path() / "plain-file";
    std::ofstream(file) << "not a folder\n";
    // Added to the cases with a bad output path, so that the check after the loop can tell whether
    // any of them got as far as creating saves.
    const std::string data = " --data-dir " + Quote(dir.Path() / "data");
    struct Case
    {
        // What follows --headless; the loop puts that option in front.
        std::string args;
        // Pieces that must all occur in the output, in any order; the message may say more.
        std::vector<std::string> said;
    };
    // The numeric rows sit outside the range or are not plain numbers: 99999999999 is above
    // 2147483647, and 4294967296 is 2 to the power 32, which would become 0 if it were cut to 32
    // bits. Skills are attached with an equals sign because --autoplay may also stand alone. Other
    // rows pair options that exclude or need each other, such as frame 9 of a 5-frame run.
    const Case cases[] = {
        {"--frames abc", {"--frames: expected a whole number from 0 to 2147483647, got 'abc'"}},
        {"--frames 99999999999", {"--frames: expected a whole number from 0 to 2147483647, got '99999999999'"}},
        {"--frames -3", {"--frames", "from 0 to 2147483647", "'-3'"}},
        {"--frames 1.5", {"--frames", "whole number", "'1.5'"}},
        {"--levels x", {"--levels: expected a whole number from 0 to 2147483647, got 'x'"}},
        {"--at-frame 0 --screenshot " + Quote(dir.Path() / "a.png"), {"--at-frame", "from 1 to 2147483647"}},
        {"--fps 5000", {"--fps: expected a whole number from 0 to 1000, got '5000'"}},
        {"--fixed-dt 5", {"--fixed-dt: expected a number of seconds from 0.0001 to 1, got '5'"}},
        {"--fixed-dt nan", {"--fixed-dt", "'nan'"}},
        {"--size 540", {"--size: expected WIDTHxHEIGHT in pixels, each from 100 to 4096", "'540'"}},
        {"--size 99x960", {"--size", "from 100 to 4096", "'99x960'"}},
        {"--size 540x5000", {"--size", "'540x5000'"}},
        {"--size 540x960x2", {"--size", "'540x960x2'"}},
        {"--size -540x960", {"--size", "'-540x960'"}},
        {"--ads sometimes", {"--ads: expected one of watch, close-early, unavailable, got 'sometimes'"}},
        {"--autoplay=1.5", {"--autoplay: expected a skill from 0 to 1, got '1.5'"}},
        {"--autoplay=-0.1", {"--autoplay", "'-0.1'"}},
        {"--autoplay --autoplay-lose sometimes", {"--autoplay-lose: expected one of restart, revive, skip"}},
        {"--autoplay --autoplay-offers maybe", {"--autoplay-offers: expected one of accept, decline"}},
        {"--autoplay-offers accept", {"--autoplay-offers only works together with --autoplay"}},
        {"--seed 1e3", {"--seed", "whole number", "'1e3'"}},
        {"--seed 4294967296", {"--seed", "from -2147483648 to 2147483647"}},
        {"--frames", {"--frames: needs a value"}},
        {"--frames 3 --frames 4", {"--frames: given more than once"}},
        {"--frames 3 --levels 2", {"--frames and --levels cannot be used together"}},
        {"--at-frame 3", {"--at-frame only works together with --screenshot"}},
        {"--no-such-option", {"--no-such-option"}},
        {"--script " + Quote(dir.Path() / "none.txt"), {"--script: no such file", "none.txt"}},
        {"--script " + Quote(dir.Path()), {"--script", "is a folder, not a file"}},
        {"--content " + Quote(dir.Path() / "none"), {"--content: no such folder"}},
        {"--frames 5 --screenshot " + Quote(dir.Path() / "a.png") + " --at-frame 9", {"--at-frame 9", "--frames 5"}},
        {"--scene ../Secrets", {"--scene", "'../Secrets'"}},
        {"--scene /etc/passwd", {"--scene", "absolute"}},
        {"--scene Scenes/NoSuchScene --data-dir " + Quote(dir.Path() / "scene-data"), {"--scene", "NoSuchScene"}},
        {"--data-dir ''", {"--data-dir", "expected a folder name"}},
        {"--summary " + Quote(dir.Path() / "missing" / "s.json") + data, {"--summary", "missing' does not exist"}},
        {"--summary " + Quote(file / "s.json") + data, {"--summary", "is a file, not a folder"}},
        {"--summary " + Quote(dir.Path()) + data, {"--summary", "is a folder, not a file"}},
        {"--screenshot " + Quote(dir.Path() / "missing" / "a.png") + data, {"--screenshot", "does not exist"}},
    };
    for (const Case& c : cases)
    {
        // Bounded: a value that slips through can start a run without end.
        Testing::SpireChild spire("--headless " + c.args, dir.Path() / "out.log");
        RunResult r = spire.Wait(60);
        // Exactly 2, so that a failure of another kind does not pass for a refusal.
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        for (const std::string& fragment : c.said)
            EXPECT_NE(r.output.find(fragment), std::string::npos) << c.args << ": no '" << fragment << "' in\n"
                                                                  << r.output;
        // CLI11's own range text spells the largest double out in full.
        EXPECT_EQ(r.output.find("00000000000000000000"), std::string::npos) << c.args << "\n" << r.output;
    }
    // Nothing was made on the way: the output folders stay missing, no run wrote files.
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
    // A refused output path has to be noticed before the saves are opened, otherwise the store
    // would exist by now.
    EXPECT_FALSE(fs::exists(dir.Path() / "data" / "prefs.sqlite"));

    RunResult help = RunSpire("--help");
    EXPECT_EQ(help.exitCode, 0) << help.output;
    EXPECT_NE(help.output.find("--frames N"), std::string::npos) << help.output;
}

TEST(CommandLine, ADataDirAskedForByNameMustHoldTheSaves)
{
    Testing::TempDir dir;
    const fs::path file = dir.Path() / "plain-file";
    std::ofstream(file) << "not a folder\n";
    // Puts a folder where the database file belongs: the data folder itself is usable, but the
    // name inside it is taken.
    fs::create_directories(dir.Path() / "odd" / "prefs.sqlite");
    // Cases that stop root too (the tests may run as root, for whom permission bits do not count).
    struct Case
    {
        // Passed to --data-dir and expected back unchanged in the message.
        fs::path dataDir;
        std::string said;
    };
    // For 'sub' the message must name the plain file that blocks the path, not just the folder
    // asked for. The deeper path, with two missing levels below that file, only has to be refused.
    const Case cases[] = {
        {file, "is a file, not a folder"},
        {file / "sub", "cannot be created: '" + file.string() + "' is a file"},
        {file / "a" / "b", "cannot be created"},
        {dir.Path() / "odd", "holds a folder named 'prefs.sqlite'"},
    };
    for (const Case& c : cases)
    {
        RunResult r = RunSpire("--headless --frames 3 --data-dir " + Quote(c.dataDir));
        EXPECT_EQ(r.exitCode, 2) << c.dataDir << "\n" << r.output;
        EXPECT_NE(r.output.find("--data-dir '" + c.dataDir.string() + "' cannot hold the saves"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.dataDir << "\n" << r.output;
        // The refusal must come before the first scene loads, so that nobody plays a run whose
        // progress cannot be kept.
        EXPECT_EQ(r.output.find("Scene 'LoadingScene' loaded"), std::string::npos) << "the run started\n" << r.output;
    }

    // A folder that does not exist yet is made, with its parents.
    const fs::path fresh = dir.Path() / "new" / "deeper" / "data";
    RunResult made = RunSpire("--headless --frames 3 --data-dir " + Quote(fresh));
    EXPECT_EQ(made.exitCode, 0) << made.output;
    EXPECT_TRUE(fs::exists(fresh / "prefs.sqlite"));
    // Testing the folder for writing must leave nothing behind next to the saves.
    EXPECT_FALSE(fs::exists(fresh / ".spire-write-probe"));
}

// The same obstacle as a plain file given to --data-dir, but nobody asked for this folder by name,
// so the run goes on with exit code 0 and a warning instead of stopping with 2.
TEST(CommandLine, AnUnusableDefaultDataDirRunsWithSavesInMemoryAndTellsThePlayer)
{
    Testing::TempDir dir;
    const fs::path file = dir.Path() / "plain-file";
    std::ofstream(file) << "not a folder\n";
    // The default folder is $XDG_DATA_HOME/spire: here, under a file.
    RunResult r = RunSpire("--headless --frames 3", "XDG_DATA_HOME=" + Quote(file));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Progress will not be saved this time"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find((file / "spire").string()), std::string::npos) << r.output;
}

TEST(CommandLine, SummaryAndScreenshotInAnExistingFolderAreFine)
{
    Testing::TempDir dir;
    // A relative name lives in the working folder; an existing summary is replaced.
    std::ofstream(dir.Path() / "s.json") << "old";
    // Goes through the shell because the run needs another working folder. SPIRE_BINARY must be an
    // absolute path, since a relative one would no longer resolve after the cd.
    const std::string command = "cd " + Quote(dir.Path()) + " && " + std::string(SPIRE_BINARY) +
                                " --headless --frames 2 --summary s.json --data-dir data >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The earlier content, "old", is not JSON, so parsing throws if the file was not replaced.
    nlohmann::json s = nlohmann::json::parse(std::ifstream(dir.Path() / "s.json"));
    EXPECT_EQ(s["frames"], 2);
}
