/*
 * Checks the clocks, the fixed step and the random generator. The time tests advance a headless
 * game whose frame clock hands out a fixed delta, so elapsed time follows from the number of
 * frames. FixedCounter records how many fixed steps ran and the delta they saw.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
class FixedCounter : public Component
{
  public:
    int steps = 0;
    float lastDelta = 0.0f;
    void FixedUpdate() override
    {
        ++steps;
        lastDelta = Time::DeltaTime();
    }
};
} // namespace

TEST(Time, ScaledAndUnscaledClocksAndClampedDelta)
{
    Testing::HeadlessGame game;
    Time::SetTimeScale(0.25f);
    game.RunFrames(60);
    // Sixty frames of 1/60 s make one real second, which a scale of 0.25 turns into 0.25 game
    // seconds.
    EXPECT_NEAR(Time::RealTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::GameTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(Time::DeltaTime(), 0.25f / 60.0f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 60);

    // A negative scale is clamped to zero, so game time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    auto* clock = dynamic_cast<FixedFrameClock*>(&Time::GetFrameClock());
    ASSERT_NE(clock, nullptr);
    clock->SetDelta(5.0); // a stalled frame
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime);
}

TEST(Time, FixedStepsFollowTheScaledClock)
{
    Testing::HeadlessGame game;
    auto& counter = GameObject::Create("F").AddComponent<FixedCounter>();
    game.RunFrames(1); // Start runs after the first frame's fixed steps
    counter.steps = 0;
    game.RunSeconds(1.0);
    // One second holds 1 / 0.02 = 50 steps; the tolerance covers a step falling on either side of
    // the boundary.
    EXPECT_NEAR(counter.steps, 50, 1);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);

    counter.steps = 0;
    Time::SetTimeScale(0.5f);
    game.RunSeconds(1.0);
    EXPECT_NEAR(counter.steps, 25, 1) << "slow motion slows physics";
}

TEST(Random, SeededSequencesRepeatAndRangesHold)
{
    Random::InitState(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::InitState(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

    struct Case
    {
        int min, max;
    };
    // The maximum is exclusive: {0, 1} can give just 0 and {-5, 5} gives -5 to 4. An empty or
    // reversed range returns its minimum, so {9, 3} gives 9.
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{7, 7}, Case{9, 3}})
    {
        for (int i = 0; i < 200; ++i)
        {
            int v = Random::Range(c.min, c.max);
            if (c.max <= c.min)
                EXPECT_EQ(v, c.min);
            else
            {
                EXPECT_GE(v, c.min);
                EXPECT_LT(v, c.max);
            }
        }
    }
    for (int i = 0; i < 500; ++i)
    {
        float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
}
