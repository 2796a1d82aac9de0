/*
 * Evaluates small keyframe curves and compares the results with values worked out by hand. Keys
 * are written as time, value, incoming slope and outgoing slope, and a segment is shaped by the
 * outgoing slope of its left key and the incoming slope of its right key. The tests go from curves
 * with no segment, through clamped ends, the ready-made curves and slope scaling, to stepped
 * segments. The last one also changes a curve through AddKey and checks that order, lookup and
 * duration follow.
 */
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Mathf.h"

#include <gtest/gtest.h>

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::Mathf;

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(5.0f), 0.0f);
    EXPECT_EQ(empty.Duration(), 0.0f);

    // With one key there is no segment to interpolate, so the slope of 3 must have no effect
    // before, at or after time 2.
    const AnimationCurve single({Keyframe(2.0f, 7.0f, 3.0f, 3.0f)});
    EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideKeyRange)
{
    // Steep tangents would extrapolate far away if the ends were not clamped.
    const AnimationCurve curve({Keyframe(1.0f, 2.0f, 10.0f, 10.0f), Keyframe(3.0f, 6.0f, 10.0f, 10.0f)});
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 6.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 6.0f);
    // Duration is the time of the last key, 3, not the span of 2 between the two keys.
    EXPECT_EQ(curve.Duration(), 3.0f);
}

TEST(AnimationCurve, LinearIsStraightAndEaseInOutIsSmoothStep)
{
    const AnimationCurve linear = AnimationCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f);
    // Steps of 0.25 are exact in binary, so t reaches 6.0 exactly and the end key is tested as
    // well.
    for (float t = 2.0f; t <= 6.0f; t += 0.25f)
        EXPECT_NEAR(linear.Evaluate(t), 10.0f + (t - 2.0f) * 5.0f, 1e-4f) << "t=" << t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    for (float t = 0.0f; t <= 1.0f; t += 0.125f)
        EXPECT_NEAR(ease.Evaluate(t), Mathf::SmoothStep(0.0f, 1.0f, t), 1e-5f) << "t=" << t;

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 4.0f, 2.5f);
    EXPECT_EQ(constant.Evaluate(1.3f), 2.5f);
    EXPECT_EQ(constant.Length(), 2);
}

TEST(AnimationCurve, TangentsAreScaledBySegmentLength)
{
    // A flat segment of length 2 with slope 1 leaving the first key: at the midpoint the Hermite
    // term is h10 * dt * out = 0.125 * 2 * 1.
    const AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)});
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.25f, 1e-6f);

    // Slope on the arriving side pulls the other way.
    const AnimationCurve arriving({Keyframe(0.0f, 0.0f), Keyframe(4.0f, 0.0f, 1.0f, 0.0f)});
    // The arriving slope is weighted by s^3 - s^2, which at s = 0.5 is 0.125 - 0.25 = -0.125;
    // times length 4 and slope 1 that gives -0.5.
    EXPECT_NEAR(arriving.Evaluate(2.0f), -0.125f * 4.0f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentMakesSegmentAStep)
{
    const float inf = Mathf::Infinity;
    const AnimationCurve outStep({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f), Keyframe(2.0f, 9.0f)});
    EXPECT_EQ(outStep.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    // The held value ends just before the next key: at its exact time that key's own value counts.
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    // Only the segment with the infinite tangent steps.
    EXPECT_GT(outStep.Evaluate(1.5f), 5.0f);
    EXPECT_LT(outStep.Evaluate(1.5f), 9.0f);

    // An infinite slope on the arriving side steps the segment too, and its sign does not matter.
    const AnimationCurve inStep({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, -inf, 0.0f)});
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, KeysStaySortedByTime)
{
    AnimationCurve curve({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f)});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);

    // AddKey returns the index where the key landed. With times 0, 1, 2 the key at 1.5 goes to
    // index 2, then -1 goes to the front, and 5 becomes the last of six at index 5.
    EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 15.0f)), 2);
    EXPECT_EQ(curve.AddKey(Keyframe(-1.0f, -10.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(5.0f, 50.0f)), 5);
    EXPECT_EQ(curve.Length(), 6);
    for (int i = 1; i < curve.Length(); ++i)
        EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
    EXPECT_EQ(curve.Evaluate(-5.0f), -10.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 15.0f);
    EXPECT_EQ(curve.Duration(), 5.0f);
}
