/*
 * Runs coroutines on a component inside a headless game and checks when they resume, nest, stop
 * and fail. StartRoutine runs a body to its first wait at once, and RunFrames then carries it on.
 * Steps and Host write to the shared g_log, which shows their order within a frame; the other
 * routines report through references to the test's locals, which must outlive them.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
std::vector<std::string> g_log;

class Host : public Component
{
  public:
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

Routine Steps()
{
    g_log.push_back("start");
    co_await NextFrame{};
    g_log.push_back("next:" + std::to_string(Time::FrameCount()));
    co_await EndOfFrame{};
    g_log.push_back("end:" + std::to_string(Time::FrameCount()));
}

// Adds one in each of the two frames after it starts, so two runs in a row take four frames.
Routine Child(int& counter)
{
    co_await NextFrame{};
    ++counter;
    co_await NextFrame{};
    ++counter;
}

Routine Parent(int& counter, bool& done)
{
    co_await Child(counter);
    co_await Child(counter);
    done = true;
}

// Ticks once inside StartRoutine and once per resumed frame, so n frames give n + 1 ticks.
Routine Forever(int& ticks)
{
    for (;;)
    {
        ++ticks;
        co_await NextFrame{};
    }
}

Routine Failing()
{
    // Waiting first makes the exception surface inside the frame loop, not in the StartRoutine
    // call.
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

class RoutineTest : public ::testing::Test
{
  protected:
    void SetUp() override { g_log.clear(); }
    Testing::HeadlessGame game;
    Host& host() { return *_host; }
    // Must stay declared after game: members initialise in declaration order, and the object is
    // created while the game exists.
    Host* _host = &GameObject::Create("Host").AddComponent<Host>();
};
} // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsTheFrameSteps)
{
    game.RunFrames(1); // frame 1
    g_log.clear();
    host().StartRoutine(Steps());
    EXPECT_EQ(g_log, std::vector<std::string>{"start"});
    game.RunFrames(1); // frame 2: resumes in the routine step, before LateUpdate; end-of-frame after it
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "next:2", "LateUpdate", "end:2"}));
}

TEST_F(RoutineTest, GameTimeWaitsStretchWithTheTimeScaleRealTimeWaitsDoNot)
{
    bool gameDone = false, realDone = false;
    auto waitGame = [](bool& flag) -> Routine {
        co_await WaitForSeconds{1.0f};
        flag = true;
    };
    auto waitReal = [](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        flag = true;
    };
    Time::SetTimeScale(0.5f);
    host().StartRoutine(waitGame(gameDone));
    host().StartRoutine(waitReal(realDone));
    // At half scale 1.05 real seconds are 0.525 game seconds; the second run brings game time to
    // about 1.025.
    game.RunSeconds(1.05);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    game.RunSeconds(1.0);
    EXPECT_TRUE(gameDone);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines)
{
    int counter = 0;
    bool done = false;
    host().StartRoutine(Parent(counter, done));
    bool flag = false;
    bool seen = false;
    auto waiter = [](bool& f, bool& s) -> Routine {
        co_await WaitUntil{[&f] { return f; }};
        s = true;
    };
    host().StartRoutine(waiter(flag, seen));
    game.RunFrames(3);
    // The second Child starts in the frame the first ends: the counter is 2 after frame two and 3
    // after frame three.
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(done);
    game.RunFrames(1);
    EXPECT_EQ(counter, 4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(seen);
    flag = true;
    game.RunFrames(1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, StoppedWithTheComponentAndOnDeactivation)
{
    int ticksA = 0, ticksB = 0;
    GameObject& other = GameObject::Create("Other");
    auto& otherHost = other.AddComponent<Host>();
    host().StartRoutine(Forever(ticksA));
    otherHost.StartRoutine(Forever(ticksB));
    game.RunFrames(2);
    EXPECT_EQ(ticksA, 3);
    Destroy(&host().GetGameObject());
    other.SetActive(false);
    game.RunFrames(3);
    // The destroyed object lives to the end of the next frame, so its routine ticks once more.
    EXPECT_EQ(ticksA, 4);
    // Deactivation stops the routine before it resumes again, leaving one tick from the start and
    // two from the frames.
    EXPECT_EQ(ticksB, 3);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, ExplicitStopAndFailureAreContained)
{
    LogCapture log;
    int ticks = 0;
    RoutineHandle h = host().StartRoutine(Forever(ticks));
    host().StartRoutine(Failing());
    game.RunFrames(1);
    EXPECT_TRUE(log.Contains("routine broke", LogLevel::Error));
    // The other routine's exception was logged and did not end this one.
    EXPECT_TRUE(Routines::IsRunning(h));
    host().StopRoutine(h);
    EXPECT_FALSE(Routines::IsRunning(h));
    game.RunFrames(2);
    EXPECT_EQ(ticks, 2);
}
