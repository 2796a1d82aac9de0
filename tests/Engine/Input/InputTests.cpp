/*
 * Feeds touches, keys and tap scripts into the input system and checks what game code sees frame
 * by frame. Injected events wait until the next frame, where InputProbe copies the state during
 * Update for the test to examine afterwards. The script tests cover parsing, error messages and
 * file limits, and the last one follows a script file through a whole Application to the probe.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputService.h"
#include "Engine/Input/ScriptedInput.h"
#include "Support/HeadlessGame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
/// What game code saw of the input in one Update.
struct Seen
{
    int frame = 0;
    std::vector<Touch> touches;
    bool mouseDown = false;
    bool mouseHeld = false;
    bool mouseUp = false;
    Vector3 mouse{};
};

// Adds one entry per Update, so with the probe made before the first frame, seen[0] is frame 1.
// Touches are copied because the input state moves on with the next frame.
class InputProbe : public Component
{
  public:
    void Update() override
    {
        Seen s;
        s.frame = Time::FrameCount();
        s.touches.assign(Input::Touches().begin(), Input::Touches().end());
        s.mouseDown = Input::GetMouseButtonDown(0);
        s.mouseHeld = Input::GetMouseButton(0);
        s.mouseUp = Input::GetMouseButtonUp(0);
        s.mouse = Input::MousePosition();
        seen.push_back(s);
    }
    std::vector<Seen> seen;
};

class InputTest : public ::testing::Test
{
  protected:
    Testing::HeadlessGame game;
    // Needs game to be constructed first, so the declaration order matters.
    InputProbe& p = GameObject::Create("Probe").AddComponent<InputProbe>();
};
} // namespace

TEST_F(InputTest, TapBeginsInTheNextFrameEndsInTheOneAfterAndMirrorsTheMouse)
{
    game.RunFrames(1);
    game.Tap(100.0f, 1800.0f);
    // The tap came after frame 1, so seen[1] has the press, seen[2] the release and seen[3]
    // nothing.
    game.RunFrames(3);

    ASSERT_EQ(p.seen.size(), 4u);
    EXPECT_TRUE(p.seen[0].touches.empty());

    const Seen& began = p.seen[1];
    ASSERT_EQ(began.touches.size(), 1u);
    EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(began.touches[0].fingerId, 0);
    EXPECT_EQ(began.touches[0].position, Vector2(100.0f, 1800.0f));
    EXPECT_TRUE(began.mouseDown);
    EXPECT_TRUE(began.mouseHeld);
    EXPECT_FALSE(began.mouseUp);
    EXPECT_EQ(began.mouse, Vector3(100.0f, 1800.0f, 0.0f));

    const Seen& ended = p.seen[2];
    ASSERT_EQ(ended.touches.size(), 1u);
    EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(ended.mouseDown);
    // In the release frame the button already reads as not held; only the up flag is set.
    EXPECT_FALSE(ended.mouseHeld);
    EXPECT_TRUE(ended.mouseUp);

    EXPECT_TRUE(p.seen[3].touches.empty());
    EXPECT_FALSE(p.seen[3].mouseUp);
}

TEST_F(InputTest, HeldTouchesMoveStayAndTakeTheLowestFreeFingerId)
{
    // The ids 7 and 8 just match later moves and releases to their press; game code sees finger
    // ids counted from 0.
    Input::InjectTouchDown(7, {10.0f, 10.0f});
    Input::InjectTouchDown(8, {500.0f, 500.0f});
    game.RunFrames(1);
    ASSERT_EQ(p.seen.back().touches.size(), 2u);
    EXPECT_EQ(p.seen.back().touches[0].fingerId, 0);
    EXPECT_EQ(p.seen.back().touches[1].fingerId, 1);

    Input::InjectTouchMove(7, {40.0f, 30.0f});
    game.RunFrames(1);
    const auto& moved = p.seen.back().touches;
    EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
    // The delta is (40 - 10, 30 - 10) = (30, 20), while rawPosition stays where the finger went
    // down.
    EXPECT_EQ(moved[0].deltaPosition, Vector2(30.0f, 20.0f));
    EXPECT_EQ(moved[0].rawPosition, Vector2(10.0f, 10.0f));
    EXPECT_EQ(moved[1].phase, TouchPhase::Stationary);
    // The first finger drives the mouse; the second does not.
    EXPECT_EQ(p.seen.back().mouse, Vector3(40.0f, 30.0f, 0.0f));

    Input::InjectTouchUp(7, {40.0f, 30.0f});
    // The first frame reports the touch as ended and the second no longer lists it.
    game.RunFrames(2);
    ASSERT_EQ(p.seen.back().touches.size(), 1u);
    // The remaining touch moves to index 0 but keeps its finger id, so an index must not be taken
    // for an id.
    EXPECT_EQ(p.seen.back().touches[0].fingerId, 1);

    // Finger 0 is free again, so the next press takes it.
    Input::InjectTouchDown(9, {1.0f, 1.0f});
    game.RunFrames(1);
    ASSERT_EQ(p.seen.back().touches.size(), 2u);
    // The list is in order of pressing: the new touch comes last even though it has the lower
    // finger id.
    EXPECT_EQ(p.seen.back().touches[1].fingerId, 0);
}

TEST_F(InputTest, TwoTapsInOneFrameAreTwoFingersAndCancelEndsEveryTouch)
{
    game.Tap(1.0f, 2.0f);
    game.Tap(3.0f, 4.0f);
    game.RunFrames(1);
    ASSERT_EQ(p.seen.back().touches.size(), 2u);
    EXPECT_EQ(p.seen.back().touches[1].position, Vector2(3.0f, 4.0f));

    Input::InjectTouchDown(1, {5.0f, 5.0f});
    // The two taps end in the first of these frames and are gone in the second, leaving just the
    // held touch to cancel.
    game.RunFrames(2);
    Input::QueueCancelAll();
    game.RunFrames(1);
    ASSERT_EQ(p.seen.back().touches.size(), 1u);
    EXPECT_EQ(p.seen.back().touches[0].phase, TouchPhase::Canceled);
    game.RunFrames(1);
    EXPECT_TRUE(p.seen.back().touches.empty());
}

TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesIsSeenDownThenUp)
{
    // Both events arrive before one frame. The release is held back a frame, otherwise the press
    // would go unseen by code that polls once per frame.
    Input::QueueKey(KeyCode::F3, true);
    Input::QueueKey(KeyCode::F3, false);
    game.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(Input::GetKey(KeyCode::F3));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F3));
    game.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F3));
    EXPECT_FALSE(Input::GetKey(KeyCode::F3));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F3));
}

TEST(ScriptedInput, ParsesTapsInFrameOrderAndSkipsCommentsAndBlanks)
{
    ScriptedInput script =
        ScriptedInput::Parse("# warm-up\n\n30 tap 540 960\n 12\ttap 1.5 2 \r\n30 tap 0 0\n", "s.txt");
    ASSERT_EQ(script.Taps().size(), 3u);
    EXPECT_EQ(script.Taps()[0].frame, 12);
    EXPECT_EQ(script.Taps()[0].position, Vector2(1.5f, 2.0f));
    // Taps with the same frame keep their order in the file, so 540 960 stays ahead of 0 0.
    EXPECT_EQ(script.Taps()[1].position, Vector2(540.0f, 960.0f));
    EXPECT_EQ(script.Taps()[2].position, Vector2(0.0f, 0.0f));
}

// A comment mark ends the line's content even when it directly follows a number, and the largest
// frame and coordinate are inclusive.
TEST(ScriptedInput, ALineMayEndInACommentAndTheLimitsThemselvesAreAccepted)
{
    ScriptedInput script = ScriptedInput::Parse("120 tap 10 20   # start button\n"
                                                "   # indented whole-line comment\n"
                                                "7 tap 1 2#no space before it\r\n"
                                                "10000000 tap 100000 100000 # the last frame, the far corner\n",
                                                "s.txt");
    ASSERT_EQ(script.Taps().size(), 3u);
    EXPECT_EQ(script.Taps()[0].frame, 7);
    EXPECT_EQ(script.Taps()[0].position, Vector2(1.0f, 2.0f));
    EXPECT_EQ(script.Taps()[1].frame, 120);
    EXPECT_EQ(script.Taps()[1].position, Vector2(10.0f, 20.0f));
    EXPECT_EQ(script.Taps()[2].frame, 10000000);
    EXPECT_EQ(script.Taps()[2].position, Vector2(100000.0f, 100000.0f));
}

TEST(ScriptedInput, RejectsMalformedLinesNamingFileAndLine)
{
    const std::string longTail(200, 'x');
    // This is 211 characters long, so the quote holds the 11 leading characters and 49 of the x's.
    const std::string longLine = "10 tap 1 2 " + longTail;
    // What the error quotes of it: the first 60 characters, then an ellipsis.
    const std::string longQuote = "\"" + longLine.substr(0, 60) + "\xE2\x80\xA6\")";
    const std::string longAction = "10 " + std::string(500, 'z') + " 1 2";
    struct Case
    {
        // The fragment need only occur somewhere in the message, so wording around it may change
        // freely.
        std::string text;
        std::string fragment;
    };
    const Case cases[] = {
        {"10 tap 1", "s.txt:1"},
        {"# ok\n10 swipe 1 2", "s.txt:2: unknown action 'swipe'"},
        {"0 tap 1 2", "frame"},
        {"x tap 1 2", "frame"},
        {"10 tap 1 y", "numbers"},
        {"10 tap -1 2", "negative"},
        {"10 tap 1 2 3", "wrong number"},
        {"10 tap 1 2 # ok\n10 tap 1 # 2", "s.txt:2: wrong number"},
        {"\n\n10 tap nan 2", "s.txt:3: X and Y must be finite"},
        {"10 tap 1 -nan", "s.txt:1: X and Y must be finite"},
        {"10 tap inf 2", "finite"},
        {"10 tap 1 infinity", "finite"},
        {"10 tap 100000.5 2", "s.txt:1: X and Y must be at most 100000 pixels"},
        {"10 tap 1 1e9", "at most 100000"},
        {"10 tap 1e39 1", "numbers"},
        {"10000001 tap 1 2", "s.txt:1: the frame must be a whole number from 1 to 10000000"},
        {"99999999999999999999 tap 1 2", "from 1 to 10000000"},
        {"10 tap 1\x01 2", "got \"10 tap 1? 2\""},
        {"\n" + longLine, "s.txt:2: wrong number of words"},
        {longLine, longQuote},
        {longAction, "unknown action 'zzzzzzzzzzzzzzzzzzzz\xE2\x80\xA6'"},
    };
    for (const Case& c : cases)
    {
        try
        {
            ScriptedInput::Parse(c.text, "s.txt");
            // Reached only when Parse did not throw; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.fragment), std::string::npos) << c.text << " -> " << what;
            // Holds for the 500-character action too, so no part of a message may repeat its input
            // at full length.
            EXPECT_LT(what.size(), 250u) << "the line is quoted shortened: " << what;
        }
    }
}

TEST(ScriptedInput, LoadsOnlyARegularFileOfASaneSize)
{
    Testing::TempDir dir;
    // Requires an exception whose message names both the file and the cause.
    const auto expectRefused = [](const std::filesystem::path& file, const std::string& fragment) {
        try
        {
            ScriptedInput::LoadFile(file);
            ADD_FAILURE() << "loaded " << file;
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(fragment), std::string::npos) << what;
        }
    };
    // This device never reaches an end of file, so it has to be refused by its kind and not by
    // reading until a limit.
    expectRefused("/dev/zero", "not a regular file");
    expectRefused(dir.Path(), "not a regular file");
    expectRefused(dir.Path() / "missing.txt", "cannot read");

    // Comment lines up to the limit, then one tap: a file of exactly the limit loads.
    const auto file = dir.Path() / "big.txt";
    const std::string tap = "5 tap 1 2\n";
    // With a limit of 4 MiB, 4194304 - 10 leaves 4194294 bytes to fill: 65535 comment lines of 64
    // bytes and 54 spaces. The spaces share a line with the tap, which works because leading
    // blanks are skipped.
    const size_t fill = ScriptedInput::kMaxFileBytes - tap.size();
    std::string text;
    text.reserve(ScriptedInput::kMaxFileBytes + 1);
    while (text.size() + 64 <= fill)
        text += "#" + std::string(62, '-') + "\n";
    text += std::string(fill - text.size(), ' ');
    text += tap;
    ASSERT_EQ(text.size(), ScriptedInput::kMaxFileBytes);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load.
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(ScriptedInput::LoadFile(file).Taps().size(), 1u);

    // One more byte takes the file just past the limit; the content itself would still parse.
    std::ofstream(file, std::ios::binary | std::ios::app) << "\n";
    expectRefused(file, "larger than 4 MiB");
}

// Builds the Application directly, because the script path is given through its options.
TEST(ScriptedInput, ScriptFileTapsReachInputAtTheirFramesBottomLeftOrigin)
{
    Testing::TempDir dir;
    const auto file = dir.Path() / "taps.txt";
    std::ofstream(file) << "3 tap 10 20\n5 tap 1070 1900\n";

    ApplicationOptions options;
    options.width = 1080;
    options.height = 1920;
    options.startScene = "";
    options.scriptPath = file.string();
    Application app(options);
    InputProbe& probe = GameObject::Create("Probe").AddComponent<InputProbe>();
    // The taps begin in frames 3 and 5 and end one frame later, so seven frames leave room for
    // both to finish.
    for (int i = 0; i < 7; ++i)
        app.RunFrame();

    std::vector<std::pair<int, Vector2>> began;
    // Keeps just the Began phase, since a tap is also listed in the frame where it ends.
    for (const Seen& s : probe.seen)
        for (const Touch& t : s.touches)
            if (t.phase == TouchPhase::Began)
                began.emplace_back(s.frame, t.position);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].first, 3);
    // The y value arrives as written: 20 stays 20 and is not flipped to 1900 on the 1920-pixel
    // screen.
    EXPECT_EQ(began[0].second, Vector2(10.0f, 20.0f));
    EXPECT_EQ(began[1].first, 5);
    EXPECT_EQ(began[1].second, Vector2(1070.0f, 1900.0f));
    EXPECT_TRUE(app.GetService<InputService>()->Script().Finished());
}
