/*
 * Injects taps, presses and moves, runs frames, and checks which begin, hold, swipe and end events
 * a TouchController raises. A TouchRecorder component on its own object is initialised with the
 * controller and collects the events in vectors that the assertions read. The parameterised suite
 * runs each scenario once per input path, while the last test covers two simultaneous fingers on
 * the touch path alone.
 */
#include "Engine/Input/Input.h"
#include "Game/TouchController.h"
#include "Support/HeadlessGame.h"
#include "TapTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;
using Game::TouchController;
using TapTesting::TouchRecorder;

namespace
{

class TouchControllerTest : public ::testing::TestWithParam<bool>
{
  protected:
    /// The touch path when the parameter is true, the mouse path otherwise.
    void Start(bool isMobile)
    {
        // Calling Start again replaces the controller, so a test that loops must first get rid of
        // the recorder initialised with the old one.
        controller = std::make_unique<TouchController>(isMobile);
        recorder = &GameObject::Create("Touch").AddComponent<TouchRecorder>();
        recorder->Init(*controller);
    }

    // Declared first, so the game is built before the controller and destroyed after it.
    Testing::HeadlessGame game;
    std::unique_ptr<TouchController> controller;
    TouchRecorder* recorder = nullptr;
};

// gtest appends the result to the test names, so the two values must differ and may hold only
// letters, digits and underscores.
std::string TouchPathName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Touches" : "Mouse";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothPaths, TouchControllerTest, ::testing::Bool(), TouchPathName);

TEST_P(TouchControllerTest, TapBeginsHoldsAndEndsAtItsPosition)
{
    Start(GetParam());
    Input::InjectTap({300, 700});
    game.RunFrames(3);

    ASSERT_EQ(recorder->begins.size(), 1u);
    EXPECT_EQ(recorder->begins[0], Vector3(300, 700, 0));
    ASSERT_EQ(recorder->holds.size(), 1u) << "raised on begin";
    ASSERT_EQ(recorder->ends.size(), 1u);
    EXPECT_EQ(recorder->ends[0], Vector3(300, 700, 0));
}

TEST_P(TouchControllerTest, TapOnAUiControlIsNotSeenTapBesideItIs)
{
    Start(GetParam());
    int clicks = 0;
    TapTesting::MakeTapButton().onClick.AddListener([&clicks] { ++clicks; });

    Input::InjectTap(TapTesting::kOnButton);
    game.RunFrames(3);
    EXPECT_EQ(clicks, 1) << "the button still gets its click";
    EXPECT_TRUE(recorder->begins.empty());
    EXPECT_TRUE(recorder->holds.empty());
    EXPECT_TRUE(recorder->ends.empty());

    // This tap shows the controller still listens after ignoring one; the counts reach 1 because
    // the tap on the button added nothing.
    Input::InjectTap({540, 600});
    game.RunFrames(3);
    EXPECT_EQ(recorder->begins.size(), 1u);
    EXPECT_EQ(recorder->ends.size(), 1u);
}

TEST_P(TouchControllerTest, MoveBeyondOnePercentOfTheShorterSideIsNoClick)
{
    // 1 % of 1080 pixels is 10.8.
    struct Case
    {
        float move;
        bool ends;
    };
    // The pair 10.7 and 11.0 brackets the limit closely. Past it the begin is still raised and
    // only the end is withheld.
    const Case cases[] = {{0.0f, true}, {10.0f, true}, {10.7f, true}, {11.0f, false}, {40.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.move);
        Start(GetParam());
        const Vector2 from{500, 900};
        Input::InjectTouchDown(1, from);
        game.RunFrames(2);
        if (c.move > 0.0f)
        {
            Input::InjectTouchMove(1, from + Vector2{c.move, 0.0f});
            game.RunFrames(2);
            // Summing keeps the check independent of how many deltas the movement is split into.
            float swiped = 0.0f;
            for (float dx : recorder->swipes)
                swiped += dx;
            EXPECT_NEAR(swiped, c.move, 1e-3f) << "the swipes add up to the horizontal movement";
        }
        Input::InjectTouchUp(1, from + Vector2{c.move, 0.0f});
        game.RunFrames(2);
        EXPECT_EQ(recorder->begins.size(), 1u);
        EXPECT_EQ(recorder->ends.size(), c.ends ? 1u : 0u);
        EXPECT_GE(recorder->holds.size(), 2u) << "raised on begin and on held frames";
        // The frame after Destroy lets the removal take effect before the next case replaces the
        // controller.
        Engine::Destroy(&recorder->GetGameObject());
        game.RunFrames(1);
    }
}

TEST_P(TouchControllerTest, DisabledControllerRaisesNothing)
{
    Start(GetParam());
    controller->Enable(false);
    Input::InjectTouchDown(1, {500, 900});
    game.RunFrames(2);
    Input::InjectTouchMove(1, {560, 900});
    game.RunFrames(2);
    Input::InjectTouchUp(1, {560, 900});
    game.RunFrames(2);
    EXPECT_TRUE(recorder->begins.empty());
    EXPECT_TRUE(recorder->holds.empty());
    EXPECT_TRUE(recorder->swipes.empty());
    EXPECT_TRUE(recorder->ends.empty());
}

TEST(TouchControllerTouches, TwoTouchesBeginningInOneFrameBothBeginAndTheLastStaysTracked)
{
    Testing::HeadlessGame game;
    TouchController controller(true);
    auto& recorder = GameObject::Create("Touch").AddComponent<TouchRecorder>();
    recorder.Init(controller);

    // Both taps are queued before any frame runs, so they begin together; the later one becomes
    // the tracked finger.
    Input::InjectTap({200, 800});
    Input::InjectTap({800, 1000});
    game.RunFrames(3);

    ASSERT_EQ(recorder.begins.size(), 2u);
    EXPECT_EQ(recorder.begins[0], Vector3(200, 800, 0));
    EXPECT_EQ(recorder.begins[1], Vector3(800, 1000, 0));
    ASSERT_EQ(recorder.ends.size(), 1u) << "only the tracked finger ends";
    EXPECT_EQ(recorder.ends[0], Vector3(800, 1000, 0));
}
