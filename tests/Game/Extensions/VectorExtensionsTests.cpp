/*
 * Checks the vector helpers on plain values, with no game or scene. The setters must return a
 * changed copy and leave the other components as they were, and Lerp must blend each axis on its
 * own with its time held between 0 and 1.
 */
#include "Extensions/Vector2Extensions.h"
#include "Extensions/Vector3Extensions.h"

#include <gtest/gtest.h>

using Engine::Vector2;
using Engine::Vector3;
using Extensions::Vector2Extensions;
using Extensions::Vector3Extensions;

namespace
{
void ExpectVector(Vector3 actual, Vector3 expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}
} // namespace

TEST(VectorExtensions, SettersReplaceOneComponentAndLeaveTheInputAlone)
{
    const Vector2 v2{1.0f, 2.0f};
    const Vector2 x2 = Vector2Extensions::SetX(v2, 5.0f);
    const Vector2 y2 = Vector2Extensions::SetY(v2, -5.0f);
    EXPECT_FLOAT_EQ(x2.x, 5.0f);
    EXPECT_FLOAT_EQ(x2.y, 2.0f);
    EXPECT_FLOAT_EQ(y2.x, 1.0f);
    EXPECT_FLOAT_EQ(y2.y, -5.0f);

    const Vector3 v3{1.0f, 2.0f, 3.0f};
    ExpectVector(Vector3Extensions::SetX(v3, 9.0f), {9.0f, 2.0f, 3.0f});
    ExpectVector(Vector3Extensions::SetY(v3, 9.0f), {1.0f, 9.0f, 3.0f});
    ExpectVector(Vector3Extensions::SetZ(v3, 9.0f), {1.0f, 2.0f, 9.0f});
    // All three setters were given v3, so one that wrote to its input would show here.
    ExpectVector(v3, {1.0f, 2.0f, 3.0f});
}

TEST(VectorExtensions, LerpIsComponentWiseWithTimeClamped)
{
    const Vector3 from{0.0f, 10.0f, -4.0f};
    const Vector3 to{10.0f, 0.0f, 4.0f};
    struct Case
    {
        float t;
        Vector3 expected;
    };
    // At 0.25, x is 0 + 10 * 0.25 = 2.5, y is 10 - 10 * 0.25 = 7.5 and z is -4 + 8 * 0.25 = -2. A
    // time of -1 counts as 0 and a time of 3 as 1, giving the end points exactly.
    const Case cases[] = {
        {0.0f, from}, {0.25f, {2.5f, 7.5f, -2.0f}}, {1.0f, to}, {-1.0f, from}, {3.0f, to},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        ExpectVector(Vector3Extensions::Lerp(from, to, c.t), c.expected);
    }
}
