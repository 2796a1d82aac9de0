// The screens demo through the real binary: scripted taps reach the screens' buttons, --size sets
// the framebuffer, and broken screen content is named by validation and survived at run time.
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

namespace
{

// Matches may overlap, because each search resumes one character after the last hit: "aa" in "aaa"
// counts 2. No match gives 0.
size_t Count(const std::string& text, const std::string& fragment)
{
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// The screens analytics saw, in order.
std::vector<std::string> ScreenEvents(const fs::path& analytics)
{
    std::vector<std::string> screens;
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);)
    {
        // With exceptions turned off, a line that is not valid JSON becomes a discarded value.
        // is_object() then rejects it before value() is called, which would throw on anything but
        // an object. A log that can't be opened gives an empty list.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.value("call", "") == "trackScreen" && json.contains("params"))
            screens.push_back(json["params"][0].get<std::string>());
    }
    return screens;
}

// Writes the tap script into `dir` and returns the arguments for RunSpire. `extra` is appended as
// it stands, so it must begin with a space. Taps have to fall within the 150 frames of the run.
std::string DemoRun(const fs::path& dir, const std::string& taps, const std::string& extra = "")
{
    const fs::path script = dir / "taps.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game is started.
    std::ofstream(script, std::ios::trunc) << taps;
    return "--headless --scene Scenes/ScreensDemo --frames 150 --script " + Quote(script) + " --data-dir " +
           Quote(dir / "data") + extra;
}

// Pixels from the bottom-left of a 540x960 window (half the canvas's 1080x1920 units).
constexpr const char* kCornerButton = "55 905";
// In canvas units this is (540, 980): the middle of the width, just above half height.
constexpr const char* kResumeButton = "270 490";

} // namespace

TEST(ScreensDemo, ScriptedTapsPauseAndResumeThroughTheRealButtons)
{
    Testing::TempDir dir;
    const Testing::SpireRun run =
        RunSpire(DemoRun(dir.Path(), std::string("10 tap ") + kCornerButton + "\n60 tap " + kResumeButton + "\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Each find gives the first occurrence, so comparing the offsets compares the order in which
    // the messages were logged.
    const size_t paused = run.output.find("ScreensDemo: game paused");
    const size_t resume = run.output.find("Pause screen: resume");
    const size_t resumed = run.output.find("ScreensDemo: game resumed");
    ASSERT_NE(paused, std::string::npos) << run.output;
    ASSERT_NE(resume, std::string::npos) << run.output;
    ASSERT_NE(resumed, std::string::npos) << run.output;
    EXPECT_LT(paused, resume);
    EXPECT_LT(resume, resumed);
    EXPECT_EQ(Count(run.output, "ScreensDemo: game resumed"), 1u);

    // The whole list is compared, so a screen reported twice, or again after the resume, fails
    // too.
    EXPECT_EQ(ScreenEvents(dir.Path() / "data" / "analytics.jsonl"),
              (std::vector<std::string>{"LevelBar", "GameScreen", "PauseScreen"}));
}

TEST(ScreensDemo, SizeSetsTheFramebufferOfAScreenshot)
{
    Testing::TempDir dir;
    const fs::path shot = dir.Path() / "shot.png";
    const Testing::SpireRun run = RunSpire("--headless --scene Scenes/ScreensDemo --size 450x1000 --screenshot " +
                                           Quote(shot) + " --at-frame 5 --data-dir " + Quote(dir.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type (4 bytes each),
    // then width at byte 16 and height at byte 20. The zero fill makes a missing screenshot read
    // as size 0 and fail the checks.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof(header));
    // PNG integers are big-endian: 450 is stored as 00 00 01 C2, which gives 256 + 194.
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 450);
    EXPECT_EQ(be32(20), 1000);
}

// A copy of the shipped content to break.
class BrokenScreenContent : public ::testing::Test
{
  protected:
    BrokenScreenContent() { fs::copy(SPIRE_CONTENT_DIR, copy, fs::copy_options::recursive); }

    // Parses one file of the copy, lets `edit` change it in memory and writes it back. The reading
    // stream is gone before the same path is truncated for writing.
    template <class F> void Edit(const fs::path& file, F&& edit)
    {
        nlohmann::json json = nlohmann::json::parse(std::ifstream(copy / file));
        edit(json);
        std::ofstream(copy / file, std::ios::trunc) << json.dump(2);
    }
    static void EraseNamed(nlohmann::json& list, const char* key, const char* value)
    {
        // Goes from the back, so erasing an entry does not shift the ones still to be checked.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i][key] == value)
                list.erase(i);
    }

    // Must stay declared before `copy`, whose initializer uses its path.
    Testing::TempDir dir;
    fs::path copy = dir.Path() / "Resources";
};

TEST_F(BrokenScreenContent, ATemplateMissingAChildIsNamedAndTheScreenIsSkippedAtRunTime)
{
    // The mapping still points to this template; only a child inside it is gone.
    Edit("Prefabs/Screens/PauseScreen.json",
         [](nlohmann::json& pause) { EraseNamed(pause["children"][0]["children"], "name", "HomeButton"); });
    const Testing::SpireRun validation = RunSpire("--validate-content --content " + Quote(copy));
    EXPECT_EQ(validation.exitCode, 1) << validation.output;
    for (const char* fragment :
         {"Configs/UiPrefabMapping.json", "PauseScreen", "Prefabs/Screens/PauseScreen.json", "Window/HomeButton"})
        EXPECT_NE(validation.output.find(fragment), std::string::npos) << fragment << "\n" << validation.output;

    // Each tap on the pause button finds no usable template: logged once, the game is not left
    // paused behind a missing screen, and the run goes on to its last frame.
    const Testing::SpireRun run =
        RunSpire(DemoRun(dir.Path(), std::string("10 tap ") + kCornerButton + "\n40 tap " + kCornerButton + "\n",
                         " --content " + Quote(copy)));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Screen PauseScreen is not shown"), 1u) << run.output;
    // The second pause shows that the first one was undone, leaving the corner button usable at
    // frame 40.
    EXPECT_EQ(Count(run.output, "ScreensDemo: game paused"), 2u) << run.output;
    EXPECT_EQ(Count(run.output, "ScreensDemo: game resumed"), 2u) << run.output;
}

TEST_F(BrokenScreenContent, AScreenWithoutATemplateIsNamed)
{
    // The reverse of the test above: the mapping entry goes, while the prefab files stay
    // untouched.
    Edit("Configs/UiPrefabMapping.json",
         [](nlohmann::json& mapping) { EraseNamed(mapping["mapping"], "type", "SettingsScreen"); });
    const Testing::SpireRun validation = RunSpire("--validate-content --content " + Quote(copy));
    EXPECT_EQ(validation.exitCode, 1) << validation.output;
    for (const char* fragment : {"Configs/UiPrefabMapping.json", "mapping", "SettingsScreen", "has no template"})
        EXPECT_NE(validation.output.find(fragment), std::string::npos) << fragment << "\n" << validation.output;
}
