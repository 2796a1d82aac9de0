/*
 * Pins down the scalar helpers with tables of inputs and expected results: wrapping, angles,
 * tolerant comparison, interpolation and damped motion. Most of the care goes to edges, such as
 * which end of a range is included, what negative input gives, and whether a step may pass its
 * target. The angle cases rely on the same signed shortest turn that DeltaAngle returns.
 * SmoothDamp keeps its state in a velocity the caller owns, so its tests run it in loops as a
 * frame update would.
 */
#include "Engine/Math/Mathf.h"

#include <gtest/gtest.h>
#include <utility>

using Engine::Mathf;

TEST(Mathf, DeltaAngleIsShortestSignedTurnInHalfOpenRange)
{
    struct Case
    {
        float current, target, expected;
    };
    // The range leaves out -180 and includes 180, so half turns either way must give +180. From
    // 721 to -1 the raw difference is -722, and adding two full turns gives -2.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f},
        {180.0f, 0.0f, 180.0f},  {0.0f, 540.0f, 180.0f}, {0.0f, 190.0f, -170.0f}, {-720.0f, 30.0f, 30.0f},
        {45.0f, 45.0f, 0.0f},    {0.0f, 360.0f, 0.0f},   {721.0f, -1.0f, -2.0f},
    };
    for (const Case& c : cases)
    {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, RepeatWrapsNegativeValuesIntoRange)
{
    struct Case
    {
        float t, length, expected;
    };
    // Exact multiples wrap to 0, never to the length: -3 with length 3 gives 0, and 7.5 is three
    // whole lengths of 2.5.
    const Case cases[] = {
        {-1.0f, 3.0f, 2.0f}, {-3.0f, 3.0f, 0.0f}, {7.5f, 2.5f, 0.0f},      {4.0f, 3.0f, 1.0f},
        {0.0f, 3.0f, 0.0f},  {-0.5f, 1.0f, 0.5f}, {-7.0f, 360.0f, 353.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f) << c.t << " mod " << c.length;

    // A tiny negative must not round up to the excluded upper end.
    const float r = Mathf::Repeat(-1e-7f, 360.0f);
    // Floats near 360 are about 3e-5 apart, so 360 - 1e-7 rounds to 360 itself.
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength)
{
    // With length 2 the pattern repeats every 4. So 6.5 becomes 2.5, which is on the way back at 4
    // - 2.5 = 1.5, and -1 wraps to 3 and gives 1.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f},  {3.0f, 1.0f},
                                             {4.0f, 0.0f}, {5.0f, 1.0f}, {-1.0f, 1.0f}, {6.5f, 1.5f}};
    for (const auto& [t, expected] : cases)
        EXPECT_NEAR(Mathf::PingPong(t, 2.0f), expected, 1e-5f) << "t=" << t;
}

TEST(Mathf, MoveTowardsNeverOvershoots)
{
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(-2.0f, -3.0f, 0.5f), -2.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(3.0f, 3.0f, 0.0f), 3.0f);

    // Stepping repeatedly lands exactly on the target and stays.
    float v = 0.0f;
    // The values run 0.3, 0.6, 0.9; the fourth call has only about 0.1 left, less than the step,
    // so it lands on the target, and the other six must not move it.
    for (int i = 0; i < 10; ++i)
        v = Mathf::MoveTowards(v, 1.0f, 0.3f);
    EXPECT_EQ(v, 1.0f);
}

TEST(Mathf, AngleHelpersGoTheShortWayAcrossZero)
{
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The turn is 20 degrees, so a step of 30 covers it and the target comes back as given, 10
    // rather than 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-4f);
    // 270 is a turn of -90 from 0, and half of that is -45; the result is not wrapped to a
    // positive angle.
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
}

TEST(Mathf, ApproximatelyScalesToleranceWithMagnitude)
{
    struct Case
    {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the inputs but has a floor near zero: at 1e6 a gap of 0.5 passes
    // and 2 fails, at 0 a gap of 5e-7 passes and 2e-6 fails.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 5e-7f, true},  {0.0f, 2e-6f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false}, {0.0f, 0.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Mathf, InterpolationEdgeCases)
{
    // Equal ends would mean dividing by zero, so the expected answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.5f), 15.0f);
    // The smoothing is 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.25f), 10.0f + 10.0f * 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 3.0f), 20.0f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndRespectsMaxSpeed)
{
    float v = 0.0f;
    float velocity = 0.0f;
    float previous = v;
    for (int i = 0; i < 300; ++i)
    {
        // Velocity is read and updated by each call, so the same variable must be passed every
        // step. The 300 steps cover five seconds, long against the 0.3 smoothing time.
        v = Mathf::SmoothDamp(v, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(v, 10.0f);
        ASSERT_GE(v, previous);
        previous = v;
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);

    float capped = 0.0f;
    float cappedVelocity = 0.0f;
    for (int i = 0; i < 60; ++i)
        capped = Mathf::SmoothDamp(capped, 1000.0f, cappedVelocity, 0.1f, 1.0f / 60.0f, 5.0f);
    // One second at no more than 5 units per second.
    EXPECT_LE(capped, 5.0f + 1e-3f);
    // The lower bound rules out passing by hardly moving; the shortfall from 5 leaves room for
    // speeding up.
    EXPECT_GT(capped, 4.0f);

    float still = 3.0f;
    float stillVelocity = 0.0f;
    // A zero time step must leave the value in place, although a velocity computed as change over
    // time would be 0 / 0.
    EXPECT_EQ(Mathf::SmoothDamp(still, 7.0f, stillVelocity, 0.3f, 0.0f), 3.0f);
}
