#include "Engine/Core/Time.h"
#include "PhysicsFixture.h"

#include <cmath>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
constexpr float kBodyTolerance = 1e-3f;

void ExpectBodyNear(Vector3 actual, Vector3 expected, float tolerance = kBodyTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RigidbodyTest : public PhysicsTest
{
  protected:
    /// A unit ball floating with gravity off.
    Rigidbody& Ball(Vector3 position, float mass = 1.0f)
    {
        Rigidbody& body = Body(Sphere("Ball", position, 0.5f), mass);
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        return body;
    }
};
} // namespace

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBack)
{
    Rigidbody& body = Body(Sphere("Ball", {0, 10, 0}));
    constexpr int kSteps = 50;
    Step(kSteps);
    // Semi-implicit Euler: v grows by g dt each step, then moves the body.
    const float g = 9.81f;
    EXPECT_NEAR(body.Velocity().y, -g * kStep * kSteps, kBodyTolerance);
    const float fallen = g * kStep * kStep * kSteps * (kSteps + 1) / 2.0f;
    EXPECT_NEAR(body.GetTransform().Position().y, 10.0f - fallen, kBodyTolerance);
    EXPECT_FALSE(body.GetTransform().HasChanged()) << "the write-back is not a move of our own";

    Physics::SetGravity({0, -2, 0});
    body.SetVelocity({});
    Step(10);
    EXPECT_NEAR(body.Velocity().y, -2.0f * kStep * 10, kBodyTolerance);

    body.SetUseGravity(false);
    body.SetVelocity({});
    const Vector3 before = body.Position();
    Step(10);
    ExpectBodyNear(body.Position(), before);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay)
{
    struct Case
    {
        ForceMode mode;
        Vector3 afterCall; // before any step
        Vector3 afterStep;
    };
    // Mass 2, a push of (4, 0, 0).
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 0}, {4.0f / 2.0f * kStep, 0, 0}},
        {ForceMode::Acceleration, {0, 0, 0}, {4.0f * kStep, 0, 0}},
        {ForceMode::Impulse, {2, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        FreshScene();
        Rigidbody& body = Ball({0, 0, 0}, 2.0f);
        body.AddForce({4, 0, 0}, c.mode);
        ExpectBodyNear(body.Velocity(), c.afterCall);
        Step();
        ExpectBodyNear(body.Velocity(), c.afterStep);
        Step();
        ExpectBodyNear(body.Velocity(), c.afterStep); // a force lasts one step
    }
}

TEST_F(RigidbodyTest, ForceAtAPointAlsoSpinsTheBody)
{
    Rigidbody& body = Ball({0, 0, 0});
    // A unit ball of radius 0.5: inertia 2/5 m r^2 = 0.1.
    body.AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    ExpectBodyNear(body.Velocity(), {0, 0, 1});
    ExpectBodyNear(body.AngularVelocity(), Vector3::Cross({0.5f, 0, 0}, {0, 0, 1}) / 0.1f);

    body.SetAngularVelocity({0, 100, 0});
    Step();
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), body.MaxAngularVelocity(), kBodyTolerance);
}

TEST_F(RigidbodyTest, ExplosionForceFallsOffLinearlyWithDistance)
{
    struct Case
    {
        const char* name;
        Vector3 bodyPosition; // explosion at the origin
        float radius;
        float upwardsModifier;
        Vector3 velocity; // after an explosion impulse of 10 on a unit mass
    };
    const Case cases[] = {
        {"at a quarter of the radius", {1, 0, 0}, 4.0f, 0.0f, {7.5f, 0, 0}},
        {"at three quarters", {0, 0, -3}, 4.0f, 0.0f, {0, 0, -2.5f}},
        {"on the edge", {4, 0, 0}, 4.0f, 0.0f, {0, 0, 0}},
        {"beyond the radius", {5, 0, 0}, 4.0f, 0.0f, {0, 0, 0}},
        {"radius zero pushes fully at any distance", {100, 0, 0}, 0.0f, 0.0f, {10, 0, 0}},
        {"at the centre pushes up", {0, 0, 0}, 4.0f, 0.0f, {0, 10, 0}},
        // The blast seems 2 units lower, so the push tilts up by 45 degrees; the falloff still
        // uses the true distance of 2.
        {"upwards modifier", {2, 0, 0}, 4.0f, 2.0f, Vector3{1, 1, 0}.Normalized() * 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshScene();
        Rigidbody& body = Ball(c.bodyPosition);
        body.AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwardsModifier, ForceMode::Impulse);
        ExpectBodyNear(body.Velocity(), c.velocity);
        ExpectBodyNear(body.AngularVelocity(), {0, 0, 0}); // pushed through its centre of mass
    }
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesButFollowsItsTransform)
{
    Rigidbody& body = Body(Box("Kinematic", {0, 5, 0}));
    body.SetIsKinematic(true);
    Step();
    body.AddForce({100, 0, 0}, ForceMode::Impulse);
    body.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    body.AddForce({100, 0, 0});
    body.AddForceAtPosition({0, 100, 0}, {1, 5, 0}, ForceMode::Impulse);
    body.AddTorque({0, 100, 0}, ForceMode::Impulse);
    body.AddExplosionForce(1000.0f, {0, 4, 0}, 10.0f, 1.0f, ForceMode::Impulse);
    body.SetVelocity({5, 5, 5});
    Step(50);
    ExpectBodyNear(body.Position(), {0, 5, 0});
    ExpectBodyNear(body.Velocity(), {0, 0, 0});
    EXPECT_FALSE(body.IsSleeping());

    // Moved by its transform, it shoves a dynamic body out of its way.
    Rigidbody& crate = Body(Box("Crate", {2, 5, 0}));
    crate.SetUseGravity(false);
    Step();
    for (int i = 0; i < 25; ++i)
    {
        body.GetTransform().SetPosition({0.08f * static_cast<float>(i + 1), 5, 0});
        Step();
    }
    EXPECT_GT(crate.Position().x, 2.5f);
    EXPECT_NEAR(body.Velocity().x, 0.08f / kStep, 0.01f) << "its velocity comes from its moves";
}

TEST_F(RigidbodyTest, SwitchingKinematicAndTriggerAtRunTime)
{
    // An animated character's limb: kinematic and a trigger, carried by its transform.
    Floor();
    BoxCollider& limb = Box("Limb", {0, 3, 0});
    Rigidbody& body = Body(limb);
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    limb.SetIsTrigger(true);
    Step(10);
    limb.GetTransform().SetPosition({1, 2, 0});
    Step(10);
    ExpectBodyNear(body.Position(), {1, 2, 0});

    // The ragdoll takes over: dynamic and solid, at rest where the animation left it.
    body.SetIsKinematic(false);
    body.SetUseGravity(true);
    limb.SetIsTrigger(false);
    ExpectBodyNear(body.Velocity(), {0, 0, 0});
    Step(100);
    EXPECT_NEAR(body.Position().x, 1.0f, 0.01f);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f) << "rests on the floor";

    // A solid dynamic body turned into a trigger falls through the floor.
    limb.SetIsTrigger(true);
    Step(50);
    EXPECT_LT(body.Position().y, -1.0f);

    // Back to kinematic: it stays where its transform is put.
    body.SetIsKinematic(true);
    limb.GetTransform().SetPosition({0, 4, 0});
    Step(20);
    ExpectBodyNear(body.Position(), {0, 4, 0});
}

TEST_F(RigidbodyTest, DragSlowsAndRestingBodiesSleepUntilPushed)
{
    Rigidbody& body = Ball({0, 0, 0});
    body.SetDrag(1.0f);
    body.SetVelocity({10, 0, 0});
    Step(10);
    EXPECT_NEAR(body.Velocity().x, 10.0f / std::pow(1.0f + kStep, 10.0f), kBodyTolerance);

    FreshScene();
    Floor();
    Rigidbody& crate = Body(Box("Crate", {0, 0.5f, 0}));
    Step(200);
    EXPECT_TRUE(crate.IsSleeping());
    crate.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(crate.IsSleeping());
    Step();
    EXPECT_GT(crate.Position().y, 0.55f);
    crate.Sleep();
    EXPECT_TRUE(crate.IsSleeping());
    crate.WakeUp();
    EXPECT_FALSE(crate.IsSleeping());
}

TEST_F(RigidbodyTest, FrameLoopStepsPhysicsInGameTime)
{
    Rigidbody& body = Body(Sphere("Ball", {0, 100, 0}));
    // One second of 60 Hz frames is 50 fixed steps of 0.02 s.
    game.RunFrames(60);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.01f);

    // Slow motion: half the time scale and half the fixed step, as the game sets them.
    body.SetVelocity({});
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    game.RunFrames(60);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.5f, 0.01f) << "half a second of game time passed";
}
