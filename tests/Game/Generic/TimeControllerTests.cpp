/*
 * Checks how competing time scale requests are ranked, how the winner is applied to the engine's
 * Time, and how the defaults come back. Requests are added, updated and removed through integer
 * tokens, while the scale normally changes on a frame step that the timer triggers. Time is
 * global, so the fixture resets it around each test.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Game/Timer.h"
#include "Generic/TimeController.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using Engine::Time;
using Generic::TimeController;
using Priority = Generic::TimeController::Priority;

namespace
{

class TimeControllerTest : public ::testing::Test
{
  protected:
    // The timer must exist before the controller, which registers itself there when created.
    // TearDown releases them in the opposite order.
    void SetUp() override
    {
        Time::Reset();
        timer = std::make_unique<Game::Timer>();
        controller = std::make_unique<TimeController>();
    }
    void TearDown() override
    {
        controller.reset();
        timer.reset();
        Time::Reset();
    }

    /// One frame of the level: the timer runs the controller's frame step.
    void Frame() { timer->Update(); }

    // Empty when no request is current, so tests can compare it directly with a token or with
    // nullopt.
    std::optional<int> CurrentToken() const
    {
        const auto* current = controller->CurrentRequest();
        return current ? std::optional<int>(current->Token) : std::nullopt;
    }

    std::unique_ptr<Game::Timer> timer;
    std::unique_ptr<TimeController> controller;
};

} // namespace

TEST_F(TimeControllerTest, TheHighestPriorityIsCurrentAndTiesKeepTheOlderRequest)
{
    struct Add
    {
        Priority priority;
        int currentAfter; // 1-based index of the request that is current after this add
    };
    struct Case
    {
        const char* name;
        std::vector<Add> adds;
    };
    // In "mixed" the first explosion outlasts a lower and an equal request until the fourth,
    // higher one takes over. In "none first" a None request becomes current because nothing else
    // is there, and the first real priority replaces it.
    const Case cases[] = {
        {"equal priorities", {{Priority::Default, 1}, {Priority::Default, 1}, {Priority::Default, 1}}},
        {"rising", {{Priority::Default, 1}, {Priority::BombExplosion, 2}, {Priority::KillCamera, 3}}},
        {"falling", {{Priority::GamePause, 1}, {Priority::KillCamera, 1}, {Priority::Default, 1}}},
        {"mixed",
         {{Priority::BombExplosion, 1},
          {Priority::Default, 1},
          {Priority::BombExplosion, 1},
          {Priority::LastEnemyOnChunkKilled, 4}}},
        {"none first", {{Priority::None, 1}, {Priority::None, 1}, {Priority::Default, 3}}},
    };
    for (const Case& c : cases)
    {
        // Each case starts without requests, but tokens go on counting, so the check looks them up
        // in the recorded list instead of assuming values.
        controller->Clear();
        std::vector<int> tokens;
        for (const Add& add : c.adds)
        {
            tokens.push_back(controller->AddRequest(0.5f, add.priority));
            EXPECT_EQ(CurrentToken(), tokens[add.currentAfter - 1]) << c.name << ", after add " << tokens.size();
        }
    }
}

TEST_F(TimeControllerTest, RemovalHandsOverToTheBestRemainingRequestOrRestoresTheDefaultsAtOnce)
{
    const float defaultStep = Time::FixedDeltaTime();
    const int bomb = controller->AddRequest(0.15f, Priority::BombExplosion);
    const int low = controller->AddRequest(0.5f, Priority::Default);
    const int killA = controller->AddRequest(0.3f, Priority::KillCamera);
    const int killB = controller->AddRequest(0.2f, Priority::KillCamera);
    // No smoothing was given, so the scale may move by up to 1 per frame and goes from 1 to 0.3 in
    // a single step.
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);

    controller->RemoveRequest(bomb);  // not current: nothing visible changes
    controller->RemoveRequest(12345); // unknown: nothing at all
    EXPECT_EQ(CurrentToken(), killA);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);

    controller->RemoveRequest(killA); // the equal-priority one met first takes over
    EXPECT_EQ(CurrentToken(), killB);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f) << "applied only by the next frame step";
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);

    controller->RemoveRequest(killB); // the lower request waited behind the higher ones
    EXPECT_EQ(CurrentToken(), low);
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // The physics step shrinks with the scale: half speed gives half the default step.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.5f * defaultStep);

    controller->RemoveRequest(low);
    EXPECT_EQ(CurrentToken(), std::nullopt);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the last removal restores in the same call";
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), defaultStep);
}

TEST_F(TimeControllerTest, ANoneRequestIsNeverChosenOnRemoval)
{
    // Current for now, being the only request, until the pause outranks it.
    controller->AddRequest(0.1f, Priority::None);
    const int pause = controller->AddRequest(0.0f, Priority::TutorialPause);
    Frame();
    // The None request is still stored but is passed over, so the defaults return as if the list
    // were empty.
    controller->RemoveRequest(pause);
    EXPECT_EQ(CurrentToken(), std::nullopt);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(controller->RequestCount(), 1);
}

TEST_F(TimeControllerTest, UpdateRequestChangesTargetAndSmoothingButNotTheChoice)
{
    const int high = controller->AddRequest(0.5f, Priority::KillCamera);
    const int low = controller->AddRequest(0.9f, Priority::Default);
    // The values of a waiting request can change without making it current, because only priority
    // decides.
    controller->UpdateRequest(low, 0.1f, 0.25f);
    EXPECT_EQ(CurrentToken(), high);
    EXPECT_FLOAT_EQ(controller->FindRequest(low)->TimeScale, 0.1f);
    EXPECT_FLOAT_EQ(*controller->FindRequest(low)->Smoothing, 0.25f);
    controller->UpdateRequest(low, 0.2f); // no smoothing given: the old one stays
    EXPECT_FLOAT_EQ(*controller->FindRequest(low)->Smoothing, 0.25f);

    controller->UpdateRequest(high, 0.4f);
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f);

    // Created before the call, since it has to be in place to catch the message. An unknown token
    // logs an error and adds no request.
    Engine::LogCapture log;
    controller->UpdateRequest(999, 0.0f);
    EXPECT_TRUE(log.Contains("Try to update key that doesn't exist", Engine::LogLevel::Error));
    EXPECT_EQ(controller->RequestCount(), 2);
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f);
}

TEST_F(TimeControllerTest, APauseStretchesTheFixedStepToTenSecondsUntilRemoved)
{
    const float defaultStep = Time::FixedDeltaTime();
    const int pause = controller->AddRequest(0.0f, Priority::GamePause, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 10.0f);

    // A freeze that is not a pause scales the step like any other request.
    const int tutorial = controller->AddRequest(0.0f, Priority::TutorialPause);
    // The tutorial request was added first, so this removal hands over to it and the scale stays
    // at 0 without a return to the defaults.
    controller->RemoveRequest(pause);
    Frame();
    EXPECT_EQ(CurrentToken(), tutorial);
    EXPECT_LT(Time::FixedDeltaTime(), defaultStep);

    controller->RemoveRequest(tutorial);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), defaultStep);
}

TEST_F(TimeControllerTest, SmoothingLimitsTheChangePerFrameAndOutlivesItsRequest)
{
    controller->AddRequest(0.8f, Priority::Default, 0.05f);
    // From 1 the scale drops by 0.05 a frame and reaches 0.8 on the fourth; the fifth frame shows
    // that it stops there.
    const float approach[] = {0.95f, 0.9f, 0.85f, 0.8f, 0.8f};
    for (float expected : approach)
    {
        Frame();
        EXPECT_NEAR(Time::TimeScale(), expected, 1e-5f);
    }

    // A request without its own smoothing inherits 0.05 until it reaches its target...
    const int kill = controller->AddRequest(0.6f, Priority::KillCamera);
    // The distance from 0.8 to 0.6 takes four more steps of 0.05, although the new request named
    // no smoothing.
    const float inherited[] = {0.75f, 0.7f, 0.65f, 0.6f};
    for (float expected : inherited)
    {
        Frame();
        EXPECT_NEAR(Time::TimeScale(), expected, 1e-5f);
    }
    EXPECT_FLOAT_EQ(controller->CurrentSmoothing(), 1.0f);
    // ...then moves at the default smoothing of 1 per frame.
    controller->UpdateRequest(kill, 0.0f);
    // The limit is now 1, so 0.6 falls to 0 in one frame.
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.0001f) << "the engine's floor, never a zero step";
}

TEST_F(TimeControllerTest, WithoutRequestsTheFrameStepReturnsToTheDefaultScale)
{
    // Another system changed the scale behind the controller's back: it is walked back.
    Time::SetTimeScale(3.0f);
    // One step at the default smoothing moves the scale by 1, from 3 to 2.
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 2.0f);
    // Applies the scale without waiting for a timer frame.
    controller->ForceUpdate();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeControllerTest, ClearDropsEverythingButTokensKeepCounting)
{
    const int first = controller->AddRequest(0.2f, Priority::KillCamera);
    controller->AddRequest(0.3f, Priority::Default);
    Frame();
    // Clear restores the scale in the same call; no frame runs before the checks.
    controller->Clear();
    EXPECT_EQ(controller->RequestCount(), 0);
    EXPECT_EQ(CurrentToken(), std::nullopt);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    const int next = controller->AddRequest(0.5f, Priority::Default);
    // The second request used up a token after the first, so a value beyond first + 1 shows that
    // Clear did not restart the count.
    EXPECT_GT(next, first + 1) << "tokens are never reused";
    controller->RemoveRequest(first); // a stale token from before Clear touches nothing
    EXPECT_EQ(CurrentToken(), next);
}

TEST_F(TimeControllerTest, DefaultsAreTheEngineValuesAtCreation)
{
    // The fixture's controller read its defaults when it was created, so a new one has to be built
    // after Time has changed.
    controller.reset();
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    controller = std::make_unique<TimeController>();
    EXPECT_FLOAT_EQ(controller->DefaultTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(controller->DefaultFixedDeltaTime(), 0.01f);
    const int token = controller->AddRequest(0.25f, Priority::Default);
    Frame();
    // The step is the request's scale times the default step, 0.25 * 0.01 = 0.0025; the default
    // scale of 0.5 plays no part.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.25f * 0.01f);
    controller->RemoveRequest(token);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
}

TEST_F(TimeControllerTest, DeInitUnregistersFromTheTimerAndRestores)
{
    // Creating the controller was enough to register it; the test made no call for it.
    EXPECT_EQ(timer->ListenerCount(), 1);
    controller->AddRequest(0.2f, Priority::KillCamera);
    Frame();
    controller->DeInit();
    EXPECT_EQ(timer->ListenerCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // Requests are still accepted after DeInit, but no frame step applies them any more.
    controller->AddRequest(0.2f, Priority::KillCamera);
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "no longer driven by the timer";

    // A controller destroyed without DeInit leaves no listener behind to call into freed memory.
    auto another = std::make_unique<TimeController>();
    EXPECT_EQ(timer->ListenerCount(), 1);
    another.reset();
    EXPECT_EQ(timer->ListenerCount(), 0);
    Frame();
}
