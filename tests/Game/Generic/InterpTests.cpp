/*
 * Checks a sine ease matching a + (b - a) * sin(t * pi / 2), t clamped to 0..1; from -4 to 4 at t
 * = 1/3 the sine is 0.5, giving 0.
 */
#include "Generic/Interp.h"

#include <gtest/gtest.h>

using Generic::Interp;

TEST(Interp, SineInEasesOutAndClampsTime)
{
    struct Case
    {
        float a, b, t, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 0.0f},        {0.0f, 10.0f, 0.5f, 7.0710678f}, {0.0f, 10.0f, 1.0f, 10.0f},
        {0.0f, 10.0f, 1.5f, 10.0f},       {0.0f, 10.0f, -2.0f, 0.0f},      {10.0f, 0.0f, 0.5f, 2.9289322f},
        {-4.0f, 4.0f, 1.0f / 3.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Interp::SineIn(c.a, c.b, c.t), c.expected, 1e-5f) << "a=" << c.a << " b=" << c.b << " t=" << c.t;
}
