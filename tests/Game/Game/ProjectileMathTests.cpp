#include "Engine/Math/Mathf.h"
#include "Game/ProjectileMath.h"

#include <cmath>
#include <gtest/gtest.h>

using Engine::Vector3;
using Game::ProjectileMath;

namespace
{

TEST(ProjectileMath, ThrowAngleGrowsWithTheTargetsHeightBetweenTenAndFortyFive)
{
    struct Case
    {
        float targetAbove; // height of the target above the ball
        float degrees;
    };
    const Case cases[] = {
        {3.8f, 45.0f},
        {12.0f, 45.0f},
        {-2.2f, 10.0f},
        {-9.0f, 10.0f},
        {0.0f, 10.0f + 35.0f * 2.2f / 6.0f}, // level: about 22.8
        {0.8f, 27.5f},                       // halfway up the range
    };
    const Vector3 ball{3.0f, 7.0f, -2.0f};
    for (const Case& c : cases)
    {
        // Only the height difference matters, not how far away the target is.
        for (const Vector3 away : {Vector3{0, 0, 0}, Vector3{20, 0, -5}})
            EXPECT_NEAR(ProjectileMath::GetThrowAngleBetweenObjects(ball, ball + away + Vector3{0, c.targetAbove, 0}),
                        c.degrees, 1e-4f)
                << c.targetAbove;
    }
    EXPECT_NEAR(ProjectileMath::GetThrowAngleBetweenObjects(ball, ball), 22.8333f, 1e-3f);
}

TEST(ProjectileMath, LaunchSpeedMatchesTheClosedFormArcs)
{
    const float g = 9.81f;
    // Level ground at 45 degrees: the range formula d = v^2 / g.
    for (const float d : {1.0f, 6.0f, 25.0f})
        EXPECT_NEAR(ProjectileMath::LaunchSpeed(d, 0.0f, g, 45.0f * Engine::Mathf::Deg2Rad), std::sqrt(g * d), 1e-3f);

    // Any angle and height: flying d horizontally at that speed lands at the target's height.
    struct Case
    {
        float d, above, degrees;
    };
    for (const Case c : {Case{8, 2, 30}, Case{5, -3, 10}, Case{12, 4, 45}, Case{3, -10, 22.8f}})
    {
        const float a = c.degrees * Engine::Mathf::Deg2Rad;
        const float v = ProjectileMath::LaunchSpeed(c.d, -c.above, g, a);
        ASSERT_TRUE(std::isfinite(v)) << c.d;
        const float t = c.d / (v * std::cos(a));
        EXPECT_NEAR(v * std::sin(a) * t - 0.5f * g * t * t, c.above, 1e-3f) << c.d;
    }
    // Higher above than the angle's line reaches: no speed does it.
    EXPECT_FALSE(std::isfinite(ProjectileMath::LaunchSpeed(2.0f, -3.0f, g, 45.0f * Engine::Mathf::Deg2Rad)));
}

} // namespace
