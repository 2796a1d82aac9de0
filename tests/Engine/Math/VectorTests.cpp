/*
 * Checks 3D vector operations, then a smaller set of the same ones in 2D. The cross product test
 * fixes the left-handed axes, and the signed angle cases depend on that sense of turning. Angles
 * are in degrees. Many cases use zero or parallel vectors, where a direct formula would divide by
 * zero, and expect a plain finite result instead.
 */
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <gtest/gtest.h>

using Engine::Vector2;
using Engine::Vector3;

namespace
{

// Used where rounding is expected; the checks that call EXPECT_EQ rely on the vector's own
// comparison.
void ExpectVectorNear(Vector3 actual, Vector3 expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

} // namespace

TEST(Vector3, CrossFollowsLeftHandedAxes)
{
    // Right x Up points forward in a left-handed frame with the usual component formula.
    ExpectVectorNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    // Going round the cycle right, up, forward, the cross product of two neighbours gives the
    // third; swapping the operands would flip the sign.
    ExpectVectorNear(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    ExpectVectorNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(Vector3, AngleIsUnsignedDegreesAndZeroForZeroVectors)
{
    struct Case
    {
        Vector3 from, to;
        float expected;
    };
    // Lengths must not matter, and swapping the arguments gives the same 90. The last case is
    // atan(0.001) in degrees: its cosine is only about 5e-7 below 1, a few float steps, so an
    // arccosine of a float dot product would be too coarse for the tolerance.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f}, {Vector3::Right(), Vector3::Forward(), 90.0f},
        {Vector3::Forward(), Vector3::Back(), 180.0f}, {Vector3::Forward() * 5.0f, Vector3{1.0f, 0.0f, 1.0f}, 45.0f},
        {Vector3::Up(), Vector3::Up() * 0.001f, 0.0f}, {Vector3::Zero(), Vector3::Up(), 0.0f},
        {Vector3::Up(), Vector3::Zero(), 0.0f},        {Vector3::Forward(), Vector3{0.001f, 0.0f, 1.0f}, 0.0572958f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f) << c.expected;
}

TEST(Vector3, SignedAngleIsPositiveForTurnsMatchingPositiveRotation)
{
    // The axis decides the sign: about up, forward to right is positive and forward to left is
    // negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Up(), Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
}

TEST(Vector3, SlerpRotatesDirectionAndLerpsMagnitude)
{
    // Direction and length are blended separately: halfway from length 1 to 3 is 2, at 45 degrees
    // from both ends. A straight lerp would lean towards the longer vector.
    const Vector3 mid = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Right()), 45.0f, 1e-3f);

    // Factors outside 0 to 1 are clamped, so 2 stops at the end and -1 stays at the start.
    ExpectVectorNear(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 2.0f), Vector3::Right());
    ExpectVectorNear(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), -1.0f), Vector3::Forward());

    // Opposite directions still turn through a perpendicular instead of collapsing to zero.
    const Vector3 half = Vector3::Slerp(Vector3::Forward() * 2.0f, Vector3::Back() * 2.0f, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-5f);
    // Which perpendicular is used is left open; only the right angle and the length are fixed.
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Forward()), 0.0f, 1e-5f);
    // The vertical pair needs its own check, because a perpendicular found by crossing with up
    // would vanish here.
    const Vector3 upHalf = Vector3::Slerp(Vector3::Up(), Vector3::Down(), 0.5f);
    EXPECT_NEAR(upHalf.Magnitude(), 1.0f, 1e-5f);

    // A zero end has no direction: plain lerp.
    ExpectVectorNear(Vector3::Slerp(Vector3::Zero(), Vector3::Right() * 4.0f, 0.25f), Vector3::Right());
}

TEST(Vector3, NormalizeProjectReflectClamp)
{
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // A length of 1e-7 counts as zero, so rounding noise is not blown up into a unit direction.
    EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    ExpectVectorNear(Vector3(0.0f, 3.0f, 4.0f).Normalized(), {0.0f, 0.6f, 0.8f});

    // The length of the axis cancels out: the dot product is 30, divided by the squared length 100
    // and multiplied by 10 gives 3.
    ExpectVectorNear(Vector3::Project({2.0f, 3.0f, 4.0f}, Vector3::Up() * 10.0f), {0.0f, 3.0f, 0.0f});
    // A zero axis has a squared length of zero, so the result is zero instead of a division by it.
    ExpectVectorNear(Vector3::Project({2.0f, 3.0f, 4.0f}, Vector3::Zero()), Vector3::Zero());
    ExpectVectorNear(Vector3::ProjectOnPlane({2.0f, 3.0f, 4.0f}, Vector3::Up()), {2.0f, 0.0f, 4.0f});
    // Reflection takes away twice the part along the normal: that part is -1, so y goes from -1 to
    // 1.
    ExpectVectorNear(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::Up()), {1.0f, 1.0f, 0.0f});
    ExpectVectorNear(Vector3::ClampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), {0.0f, 0.0f, 2.0f});
    // A vector already shorter than the limit is not stretched to it.
    ExpectVectorNear(Vector3::ClampMagnitude({0.0f, 1.0f, 0.0f}, 2.0f), {0.0f, 1.0f, 0.0f});
}

TEST(Vector3, MoveTowardsStopsAtTarget)
{
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0).
    ExpectVectorNear(Vector3::MoveTowards(Vector3::Zero(), {3.0f, 4.0f, 0.0f}, 1.0f), {0.6f, 0.8f, 0.0f});
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {3.0f, 4.0f, 0.0f}, 10.0f), Vector3(3.0f, 4.0f, 0.0f));
    // Start and target coincide, so there is no direction to step along and the point must stay
    // put.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::One(), Vector3::One(), 0.0f), Vector3::One());
    ExpectVectorNear(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 3.0f), Vector3::One());
}

TEST(Vector2, BasicsMatchThreeDimensionalCounterparts)
{
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    // Opposite directions are the extreme of the unsigned range, where the cosine is -1.
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), -Vector2::Right()), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2(3.0f, 4.0f).Normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {0.0f, 2.0f}, 0.5f), Vector2(0.0f, 0.5f));
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {0.0f, 2.0f}, 5.0f), Vector2(0.0f, 2.0f));
    // A negative factor is clamped to 0, so the start comes back instead of (-2, -2).
    EXPECT_EQ(Vector2::Lerp({0.0f, 0.0f}, {2.0f, 2.0f}, -1.0f), Vector2::Zero());
}
