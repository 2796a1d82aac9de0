/*
 * Checks rotations by what they do to the axis vectors, since one rotation has two quaternions and
 * often several sets of Euler angles. The first tests fix the conventions: a left-handed frame,
 * degrees, and roll about Z applied before pitch about X and yaw about Y. Later tests build on
 * these, using Euler and AngleAxis results as the expected values for LookRotation, interpolation
 * and stepping. Degenerate input such as zero vectors, parallel directions and straight up or down
 * pitch is expected to give a usable rotation.
 */
#include "Engine/Math/Quaternion.h"

#include <gtest/gtest.h>

using Engine::Quaternion;
using Engine::Vector3;

namespace
{

// Also used for triples of Euler angles, where the tolerance is in degrees.
void ExpectRotatedNear(Vector3 actual, Vector3 expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The dot product of a quaternion with itself is its squared length, so a pure rotation should
// give 1 here.
float Norm(Quaternion q)
{
    return std::sqrt(Quaternion::Dot(q, q));
}

} // namespace

TEST(Quaternion, AngleAxisFollowsLeftHandedConventions)
{
    struct Case
    {
        float degrees;
        Vector3 axis, input, expected;
    };
    // The axis is normalised first, so seven times up behaves like up, and a zero axis gives no
    // rotation at all. 450 degrees is one full turn plus 90. Turning 120 degrees about (1, 1, 1)
    // cycles the axes, taking right to up.
    const Case cases[] = {
        {90.0f, Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {-90.0f, Vector3::Up(), Vector3::Forward(), Vector3::Left()},
        {180.0f, Vector3::Up(), Vector3::Forward(), Vector3::Back()},
        {90.0f, Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        // Positive pitch tips the nose down.
        {90.0f, Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {90.0f, Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {90.0f, Vector3::Up() * 7.0f, Vector3::Forward(), Vector3::Right()},
        {450.0f, Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {90.0f, Vector3::Zero(), Vector3::Forward(), Vector3::Forward()},
        {120.0f, Vector3::One(), Vector3::Right(), Vector3::Up()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        const Quaternion q = Quaternion::AngleAxis(c.degrees, c.axis);
        // Unit length is required for every case, including the zero axis.
        EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
        ExpectRotatedNear(q * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    struct Case
    {
        Vector3 euler, input, expected;
    };
    // Each case with two angles would end elsewhere in the opposite order. With yaw and roll of
    // 90, yaw first would leave up alone and roll would then stop at left instead of forward.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        // X before Y: forward pitches down, then yaw leaves it pointing down.
        {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        // Z before Y: up rolls to left, then yaw carries left to forward.
        {{0.0f, 90.0f, 90.0f}, Vector3::Up(), Vector3::Forward()},
        // Z before X: right rolls to up, then pitch carries up to forward.
        {{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectRotatedNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAnglesReturnsTheSameAnglesWhenUnambiguous)
{
    // These pitches lie strictly between -90 and 90, so the same triple comes back, only wrapped
    // to 0 up to 360: -10 becomes 350 and 400 becomes 40.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},     {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},           {{45.0f, 400.0f, 0.0f}, {45.0f, 40.0f, 0.0f}},
        {{80.0f, 190.0f, 270.0f}, {80.0f, 190.0f, 270.0f}}, {{-89.0f, 0.0f, 1.0f}, {271.0f, 0.0f, 1.0f}},
    };
    for (const auto& [input, expected] : cases)
        ExpectRotatedNear(Quaternion::Euler(input).EulerAngles(), expected, 2e-3f);
}

TEST(Quaternion, EulerAnglesRoundTripIncludingGimbalLock)
{
    // These sit on or very near the poles, or at half turns and wrap edges. A pitch of 135 is past
    // the pole and has an equivalent triple with a smaller pitch, so the angles returned may
    // differ from those put in.
    std::vector<Vector3> cases = {
        {90.0f, 30.0f, 0.0f},    {90.0f, 30.0f, 40.0f},  {-90.0f, 10.0f, 20.0f},  {270.0f, 45.0f, 0.0f},
        {89.99f, 5.0f, 7.0f},    {90.01f, 5.0f, 7.0f},   {89.9f, 120.0f, 300.0f}, {-89.995f, 60.0f, 30.0f},
        {180.0f, 0.0f, 0.0f},    {0.0f, 180.0f, 0.0f},   {0.0f, 0.0f, 180.0f},    {350.0f, 10.0f, 359.5f},
        {135.0f, 45.0f, 225.0f}, {0.0f, 359.999f, 0.0f},
    };
    // A coarse sweep that also crosses the poles.
    for (float x = -180.0f; x <= 180.0f; x += 22.5f)
        for (float y = -180.0f; y <= 180.0f; y += 45.0f)
            for (float z = -180.0f; z <= 180.0f; z += 60.0f)
                cases.push_back({x, y, z});

    // The sweep adds 17 * 9 * 7 = 1071 triples to the 14 listed, and its 22.5 degree steps land
    // exactly on pitch -90 and 90.
    for (const Vector3& e : cases)
    {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i)
        {
            // Each angle must be in the half-open range, so 0 is allowed and 360 is not, even when
            // rounding falls just below a full turn.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        const Quaternion again = Quaternion::Euler(back);
        // Rotations are compared, not angles: at a pole yaw and roll turn about the same line, and
        // only their combination can be recovered.
        EXPECT_TRUE(again == q);
        // Tighter than operator==: the rotations agree on where the axes go.
        ExpectRotatedNear(again * Vector3::Forward(), q * Vector3::Forward(), 1e-3f);
        // Two axes are enough, because the third one follows from them.
        ExpectRotatedNear(again * Vector3::Up(), q * Vector3::Up(), 1e-3f);
    }
}

TEST(Quaternion, EulerAnglesAtPoleReportsNinetyOrTwoSeventy)
{
    // Pitch stays well defined at the pole even though the split between yaw and roll does not.
    EXPECT_NEAR(Quaternion::Euler(90.0f, 30.0f, 40.0f).EulerAngles().x, 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(-90.0f, 30.0f, 40.0f).EulerAngles().x, 270.0f, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpClose)
{
    struct Case
    {
        Vector3 forward, up;
    };
    // Forward need not have unit length and up is only a hint: (0, 1, 1) is not perpendicular to
    // forward, and a down hint means hanging upside down.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up()},
        {Vector3::Left() * 4.0f, Vector3::Up() * 0.2f},
        {{1.0f, 1.0f, 1.0f}, Vector3::Up()},
        {{0.3f, -0.8f, 0.1f}, Vector3::Right()},
        {Vector3::Forward(), {0.0f, 1.0f, 1.0f}},
        {Vector3::Forward(), Vector3::Down()},
        // Degenerate: forward along (or against) up, and no up at all.
        {Vector3::Up(), Vector3::Up()},
        {Vector3::Down(), Vector3::Up()},
        {Vector3::Right(), Vector3::Zero()},
        {{0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z << " up " << c.up.x
                                        << "," << c.up.y << "," << c.up.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Norm(q), 1.0f, 1e-5f);
        ExpectRotatedNear(q * Vector3::Forward(), c.forward.Normalized());
        const Vector3 right = q * Vector3::Right();
        const Vector3 up = q * Vector3::Up();
        // Right stays perpendicular to the hint in the degenerate cases too, so the fallback must
        // still pick a level right axis.
        EXPECT_NEAR(Vector3::Dot(right, c.up), 0.0f, 1e-5f);
        // The result leans towards the hint, never away from it. When forward is parallel to the
        // hint this dot product is 0, so a little slack is left for rounding.
        EXPECT_GE(Vector3::Dot(up, c.up), -1e-5f);
        // Still a proper left-handed frame.
        ExpectRotatedNear(Vector3::Cross(up, q * Vector3::Forward()), right);
    }
}

TEST(Quaternion, LookRotationMatchesKnownRotations)
{
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Forward()) == Quaternion::Identity());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Right()) == Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Looking straight down leaves the heading open. The expected choice is a pure pitch of 90
    // degrees, which carries the up axis to forward.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Down()) == Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Roll of -90 degrees about Z takes up to right, matching the hint.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) ==
                Quaternion::Euler(0.0f, 0.0f, -90.0f));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
}

TEST(Quaternion, FromToRotationHandlesOppositeAndZero)
{
    // Only directions matter, hence the up vector of length 3. For opposite vectors any
    // perpendicular axis will do, so the loop checks just where the vector ends up, not the path.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3::Up() * 3.0f, {1.0f, 1.0f, 0.0f}},
        {Vector3::Forward(), Vector3::Back()},  {Vector3::Up(), Vector3::Down()},
        {Vector3::Right(), Vector3::Right()},
    };
    for (const auto& [from, to] : cases)
        ExpectRotatedNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    // A zero vector has no direction to turn from, so no rotation is expected.
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()) == Quaternion::Identity());
}

TEST(Quaternion, EqualityTreatsNegatedQuaternionAsSameRotation)
{
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // Negating all four components describes the same rotation, so a component by component
    // comparison would wrongly fail.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Equality has a limit to its tolerance: these two are one degree apart, a dot product of
    // about 0.99996, and must still differ.
    EXPECT_FALSE(q == Quaternion::Euler(10.0f, 20.0f, 31.0f));
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::Identity());
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::Identity());
    ExpectRotatedNear(Quaternion::Inverse(q) * (q * Vector3{1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f});
    // Dividing by a length of zero is avoided by returning the identity.
    EXPECT_TRUE(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized() == Quaternion::Identity());
}

TEST(Quaternion, InterpolationTakesShortestPathAndClamps)
{
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Up());
    // The same rotation as b with the opposite sign. Without flipping one end first, the halfway
    // point from a would be a turn of -135 degrees instead of 45.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    const Quaternion expected = Quaternion::AngleAxis(45.0f, Vector3::Up());
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == expected);
    EXPECT_TRUE(Quaternion::Slerp(a, negB, 0.5f) == expected);
    EXPECT_TRUE(Quaternion::Lerp(a, negB, 0.5f) == expected);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    // The unclamped form carries on past the end: twice 90 is 180 degrees.
    EXPECT_TRUE(Quaternion::SlerpUnclamped(a, b, 2.0f) == Quaternion::AngleAxis(180.0f, Vector3::Up()));
    // Equal ends have no angle between them, where the usual slerp weights would divide by sin(0).
    EXPECT_TRUE(Quaternion::Slerp(b, b, 0.3f) == b);
}

TEST(Quaternion, RotateTowardsStepsByAngleWithoutOvershoot)
{
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
    // The angle is between rotations, so a quaternion and its negative are 0 apart.
    EXPECT_NEAR(Quaternion::Angle(to, Quaternion(-to.x, -to.y, -to.z, -to.w)), 0.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 30.0f) == Quaternion::AngleAxis(30.0f, Vector3::Up()));
    // The step exceeds the 90 degrees that remain, so the result stops at the target.
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 500.0f) == to);
    // Nothing remains to turn here, so a fraction of step over angle would divide by zero.
    EXPECT_TRUE(Quaternion::RotateTowards(to, to, 5.0f) == to);
}
