/*
 * Checks EaseValue, which maps a progress value to an eased fraction, with three tests. The first
 * sweeps a shared list of eases and demands exact end values. The second compares single points
 * with a table of computed results. The third bounds how far the elastic curve may stray from 1.
 * No state passes between the tests.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Kept by hand: an ease missing here gets no end-point check.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                              Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                              Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutElastic};
} // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly)
{
    for (Ease ease : kAllEases)
    {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared without tolerance, so a formula that merely comes close to 0 or 1 at its ends
        // fails.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Custom parameters must not break the ends either.
        EXPECT_EQ(EaseValue(ease, 0.0f, 3.0f, 0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f, 3.0f, 0.5f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << "progress is clamped";
    }
}

TEST(Ease, MatchesTheStandardFormulasAtSamplePoints)
{
    struct Case
    {
        Ease ease;
        float t;
        // The -1 entries select the default. InBack at 0.5 shows it: 0.25 * (2.70158 * 0.5 -
        // 1.70158) = -0.0876975, while an explicit 3 gives 0.25 * (4 * 0.5 - 3) = -0.25.
        float parameter;
        float period;
        float expected;
    };
    // Expected values worked out by hand from the textbook formulas.
    const Case cases[] = {
        {Ease::Linear, 0.25f, -1, -1, 0.25f},
        {Ease::InSine, 0.5f, -1, -1, 0.29289322f},
        {Ease::OutSine, 0.5f, -1, -1, 0.70710678f},
        {Ease::InOutSine, 0.25f, -1, -1, 0.14644661f},
        {Ease::InQuad, 0.5f, -1, -1, 0.25f},
        {Ease::OutQuad, 0.5f, -1, -1, 0.75f},
        {Ease::InOutQuad, 0.25f, -1, -1, 0.125f},
        {Ease::InOutQuad, 0.75f, -1, -1, 0.875f},
        {Ease::InCubic, 0.5f, -1, -1, 0.125f},
        {Ease::OutCubic, 0.5f, -1, -1, 0.875f},
        {Ease::InOutCubic, 0.25f, -1, -1, 0.0625f},
        {Ease::InOutCubic, 0.75f, -1, -1, 0.9375f},
        {Ease::InBack, 0.5f, -1, -1, -0.0876975f},
        {Ease::InBack, 0.5f, 3.0f, -1, -0.25f},
        {Ease::OutBack, 0.5f, -1, -1, 1.0876975f},
        // InOutBack overshoots by 1.70158 * 1.525 on each half.
        {Ease::InOutBack, 0.25f, -1, -1, -0.0996818f},
        {Ease::InOutBack, 0.75f, -1, -1, 1.0996818f},
        {Ease::InOutBack, 0.5f, -1, -1, 0.5f},
        // Amplitude 1, period 0.3: 2^-1 * sin(pi/6) + 1.
        {Ease::OutElastic, 0.1f, -1, -1, 1.25f},
        // Amplitude 2, period 0.4: phase shift p/(2 pi) * asin(1/2) = 1/30.
        {Ease::OutElastic, 0.1f, 2.0f, 0.4f, 1.8660254f},
        // An amplitude below 1 counts as 1.
        {Ease::OutElastic, 0.1f, 0.5f, 0.3f, 1.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.parameter, c.period), c.expected, 2e-6f);
    }
}

TEST(Ease, OutElasticSettlesWithinItsAmplitudeEnvelope)
{
    for (float t = 0.05f; t < 1.0f; t += 0.05f)
    {
        const float v = EaseValue(Ease::OutElastic, t);
        // With the default amplitude the swing around 1 shrinks as 2^(-10t). At t = 0.5 the value
        // must lie within 1/32 of 1; the extra 1e-6 absorbs float rounding.
        EXPECT_LE(std::fabs(v - 1.0f), std::pow(2.0f, -10.0f * t) + 1e-6f) << t;
    }
}
