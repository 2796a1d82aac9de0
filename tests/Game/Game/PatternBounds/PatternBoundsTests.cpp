/*
 * Checks how a chunk's authored start settings become world values. Straight bounds turn two local
 * X limits into world X and pick a start between them by fraction; round bounds turn a fraction of
 * a full circle into a horizontal direction. Each case builds a fresh parent and root, writes the
 * component's public fields and compares the getters with values worked out in the test. Fields
 * are rewritten between reads of one component, so the getters have to follow the current field
 * values.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Game/Game/LevelTestSupport.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternBounds/StraightPatternBounds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using Game::PatternBounds::RoundPatternBounds;
using Game::PatternBounds::StraightPatternBounds;

namespace
{

class Bounds : public LevelTest::LevelFixture
{
  protected:
    /// A chunk root under a parent, so the bounds must use the whole world transform.
    Engine::GameObject& Root(Engine::Vector3 parentPosition, float yaw, Engine::Vector3 scale = {1, 1, 1})
    {
        Engine::GameObject& parent = Engine::GameObject::Create("Street");
        parent.GetTransform().SetPosition(parentPosition);
        Engine::GameObject& root = Engine::GameObject::Create("Building", &parent.GetTransform());
        // With the parent at x 27 this puts the root at 28, so authored bounds of -5 and 5 become
        // 23 and 33.
        root.GetTransform().SetLocalPosition({1, 0, 0});
        // The yaw turns only the root, not its offset from the parent. At 180 degrees the root
        // stays at 28 and the authored -5 lands on 28 + 5 = 33.
        root.GetTransform().SetLocalEulerAngles({0, yaw, 0});
        root.GetTransform().SetLocalScale(scale);
        return root;
    }
};

// Compares each axis within 1e-4, since the expected directions come from float sine and cosine.
// The text names the failing case.
void ExpectDirection(Engine::Vector3 actual, Engine::Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace

TEST_F(Bounds, StraightBoundsFollowTheRootAndClampTheStart)
{
    struct Case
    {
        const char* what;
        Engine::Vector3 parent;
        float yaw;
        Engine::Vector3 scale;
        // Named after the authored ends, not by size: turned around, min is 33 and max is 23.
        // Scaling stretches the bounds but not the root's offset, so a scale of 2 gives 1 - 10 =
        // -9 and 1 + 10 = 11.
        float min, max; // expected world X
    };
    // The root sits 1 unit along the parent's X; authored bounds -5..5.
    const Case cases[] = {
        {"moved", {27, 4, 0}, 0, {1, 1, 1}, 23, 33},
        {"turned around", {27, 4, 0}, 180, {1, 1, 1}, 33, 23},
        {"scaled", {0, 0, 0}, 0, {2, 1, 1}, -9, 11},
    };
    for (const Case& c : cases)
    {
        auto& bounds = Root(c.parent, c.yaw, c.scale).AddComponent<StraightPatternBounds>();
        bounds.patternMinBound = -5.0f;
        bounds.patternMaxBound = 5.0f;
        EXPECT_NEAR(bounds.PatternMinBound(), c.min, 1e-4f) << c.what;
        EXPECT_NEAR(bounds.PatternMaxBound(), c.max, 1e-4f) << c.what;
        // The start runs from the min end to the max end, even when that goes down. A fraction of
        // 0.25 gives 25.5 for the moved case and 30.5 for the turned one. Fractions of 1.5 and
        // -0.5 stop at the ends.
        const std::pair<float, float> starts[] = {
            {0.0f, c.min}, {0.25f, c.min + 0.25f * (c.max - c.min)}, {1.0f, c.max}, {1.5f, c.max}, {-0.5f, c.min}};
        for (const auto& [fraction, x] : starts)
        {
            bounds.patternStart = fraction;
            EXPECT_NEAR(bounds.PatternStart(), x, 1e-4f) << c.what << " at " << fraction;
        }
    }
}

TEST_F(Bounds, RoundStartTurnsFromTheRootsForwardLikeTheCamera)
{
    struct Case
    {
        float yaw;
        float fraction;
        // Added in degrees on top of the fraction, and only for chunks after the first.
        float extraDegrees;
    };
    // In the last case the yaw is -45 and the fraction 0.75, which is 270 degrees. The heading is
    // -45 - 270 = -315, the same as 45, halfway between +Z and +X. The extra 45 degrees bring a
    // later chunk to -360, straight along +Z.
    const Case cases[] = {{0, 0, 0},  {0, 0.25f, 0},  {0, 0.5f, 30},   {0, 0.125f, 90},
                          {90, 0, 0}, {90, 0.25f, 0}, {90, 0.25f, 90}, {-45, 0.75f, 45}};
    for (const Case& c : cases)
    {
        auto& bounds = Root({0, 9, 0}, c.yaw).AddComponent<RoundPatternBounds>();
        bounds.patternStartDirection = c.fraction;
        bounds.secondChunkAdditionalDegree = c.extraDegrees;
        // Positive yaw turns +Z toward +X; the path runs the other way round, as the camera does:
        // from the root's forward toward its left.
        auto along = [&](float degrees) {
            const float r = (c.yaw - degrees) * std::numbers::pi_v<float> / 180.0f;
            return Engine::Vector3{std::sin(r), 0, std::cos(r)};
        };
        const std::string what = "yaw " + std::to_string(c.yaw) + " fraction " + std::to_string(c.fraction);
        ExpectDirection(bounds.PatternStartDirection(), along(360.0f * c.fraction), what);
        ExpectDirection(bounds.NonFirstPatterStart(), along(360.0f * c.fraction + c.extraDegrees),
                        what + " later chunk");
    }

    // The unrotated tower floor starts at +Z and a quarter turn later looks along -X.
    auto& floor = Root({0, 0, 0}, 0).AddComponent<RoundPatternBounds>();
    // The fraction has not been set yet, so this also relies on its default giving the root's
    // forward.
    ExpectDirection(floor.PatternStartDirection(), {0, 0, 1}, "start");
    floor.patternStartDirection = 0.25f;
    // Written out by hand instead of through the formula above, so a wrong turning sense there
    // could not hide itself.
    ExpectDirection(floor.PatternStartDirection(), {-1, 0, 0}, "quarter");
}
