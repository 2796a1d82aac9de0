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
    InputProbe& p = GameObject::Create("Probe").AddComponent<InputProbe>();
};
} // namespace

TEST_F(InputTest, TapBeginsInTheNextFrameEndsInTheOneAfterAndMirrorsTheMouse)
{
    game.RunFrames(1);
    game.Tap(100.0f, 1800.0f);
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
    EXPECT_FALSE(ended.mouseHeld);
    EXPECT_TRUE(ended.mouseUp);

    EXPECT_TRUE(p.seen[3].touches.empty());
    EXPECT_FALSE(p.seen[3].mouseUp);
}

TEST_F(InputTest, HeldTouchesMoveStayAndTakeTheLowestFreeFingerId)
{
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
    EXPECT_EQ(moved[0].deltaPosition, Vector2(30.0f, 20.0f));
    EXPECT_EQ(moved[0].rawPosition, Vector2(10.0f, 10.0f));
    EXPECT_EQ(moved[1].phase, TouchPhase::Stationary);
    // The first finger drives the mouse; the second does not.
    EXPECT_EQ(p.seen.back().mouse, Vector3(40.0f, 30.0f, 0.0f));

    Input::InjectTouchUp(7, {40.0f, 30.0f});
    game.RunFrames(2);
    ASSERT_EQ(p.seen.back().touches.size(), 1u);
    EXPECT_EQ(p.seen.back().touches[0].fingerId, 1);

    // Finger 0 is free again, so the next press takes it.
    Input::InjectTouchDown(9, {1.0f, 1.0f});
    game.RunFrames(1);
    ASSERT_EQ(p.seen.back().touches.size(), 2u);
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
    EXPECT_EQ(script.Taps()[1].position, Vector2(540.0f, 960.0f));
    EXPECT_EQ(script.Taps()[2].position, Vector2(0.0f, 0.0f));
}

TEST(ScriptedInput, RejectsMalformedLinesNamingFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"10 tap 1", "s.txt:1"},          {"# ok\n10 swipe 1 2", "s.txt:2: unknown action 'swipe'"},
        {"0 tap 1 2", "frame"},           {"x tap 1 2", "frame"},
        {"10 tap 1 y", "numbers"},        {"10 tap -1 2", "negative"},
        {"10 tap 1 2 3", "wrong number"},
    };
    for (const Case& c : cases)
    {
        try
        {
            ScriptedInput::Parse(c.text, "s.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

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
    for (int i = 0; i < 7; ++i)
        app.RunFrame();

    std::vector<std::pair<int, Vector2>> began;
    for (const Seen& s : probe.seen)
        for (const Touch& t : s.touches)
            if (t.phase == TouchPhase::Began)
                began.emplace_back(s.frame, t.position);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].first, 3);
    EXPECT_EQ(began[0].second, Vector2(10.0f, 20.0f));
    EXPECT_EQ(began[1].first, 5);
    EXPECT_EQ(began[1].second, Vector2(1070.0f, 1900.0f));
    EXPECT_TRUE(app.GetService<InputService>()->Script().Finished());
}
