#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "PhysicsFixture.h"

#include <cmath>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
/// Angle in degrees of a rotation about one world axis (0 = X, 1 = Y, 2 = Z), for rotations that
/// turn about that axis only.
float AngleAbout(Quaternion q, int axis)
{
    const float component = axis == 0 ? q.x : (axis == 1 ? q.y : q.z);
    float degrees = 2.0f * std::atan2(component, q.w) * Mathf::Rad2Deg;
    if (degrees > 180.0f)
        degrees -= 360.0f;
    if (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

class JointTest : public PhysicsTest
{
  protected:
    /// A weightless box held at its centre by a joint to the world.
    template <class J> J& Pinned(Vector3 axis)
    {
        BoxCollider& box = Box("Pinned", {0, 2, 0}, {0.5f, 1.0f, 0.3f});
        Rigidbody& body = Body(box);
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetMaxAngularVelocity(50.0f);
        auto& joint = box.GetGameObject().AddComponent<J>();
        joint.SetAxis(axis);
        return joint;
    }

    /// Keeps spinning the joint's body about a world axis, pressing it against its limit.
    static void Drive(Joint& joint, Vector3 angularVelocity)
    {
        Rigidbody& body = *joint.GetComponent<Rigidbody>();
        for (int i = 0; i < 60; ++i)
        {
            body.SetAngularVelocity(angularVelocity);
            Step();
        }
    }

    static Vector3 WorldAnchor(const Joint& joint) { return joint.GetTransform().TransformPoint(joint.Anchor()); }

    static Vector3 ConnectedWorldAnchor(const Joint& joint)
    {
        const Transform& other = joint.ConnectedBody()->GetTransform();
        return other.Position() + other.Rotation() * joint.ConnectedAnchor();
    }
};
} // namespace

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxisWithinItsLimits)
{
    struct Case
    {
        float min;
        float max;
        float push; // degrees per second about +X
        float expected;
    };
    const Case cases[] = {
        {0.0f, 45.0f, 180.0f, 45.0f},
        {0.0f, 45.0f, -180.0f, 0.0f},
        {-70.0f, 10.0f, -180.0f, -70.0f},
        {-70.0f, 10.0f, 180.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "limits " << c.min << ".." << c.max << " push " << c.push);
        FreshScene();
        auto& hinge = Pinned<HingeJoint>({1, 0, 0});
        hinge.SetUseLimits(true);
        hinge.SetLimits(c.min, c.max);
        Step();
        ASSERT_TRUE(hinge.IsFormed());
        Drive(hinge, {c.push * Mathf::Deg2Rad, 0, 0});
        const Quaternion rotation = hinge.GetTransform().Rotation();
        EXPECT_NEAR(hinge.Angle(), c.expected, 3.0f);
        EXPECT_NEAR(AngleAbout(rotation, 0), c.expected, 3.0f) << "the angle turns as AngleAxis does";
        // Nothing else moved: no turn about the other axes, the anchor stayed put.
        EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::AngleAxis(AngleAbout(rotation, 0), {1, 0, 0})), 0.0f, 1.0f);
        EXPECT_LT(Vector3::Distance(hinge.GetTransform().Position(), {0, 2, 0}), 0.01f);
    }

    // Unlimited, it turns freely past any angle.
    FreshScene();
    auto& free = Pinned<HingeJoint>({0, 0, 1});
    Drive(free, {0, 0, 90.0f * Mathf::Deg2Rad});
    EXPECT_GT(std::abs(AngleAbout(free.GetTransform().Rotation(), 2)), 60.0f);
}

TEST_F(JointTest, CharacterJointLimitsTwistAndBothSwings)
{
    struct Case
    {
        const char* name;
        Vector3 push; // degrees per second about world axes
        int axis;
        float expected;
    };
    // Twist axis X (lopsided -10..60), swing axis Y (swing1 20), third axis Z (swing2 35).
    // clang-format off
    const Case cases[] = {
        {"twist forward", {180, 0, 0}, 0, 60.0f},
        {"twist back", {-180, 0, 0}, 0, -10.0f},
        {"swing1", {0, 180, 0}, 1, 20.0f},
        {"swing1 other way", {0, -180, 0}, 1, -20.0f},
        {"swing2", {0, 0, 180}, 2, 35.0f},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshScene();
        auto& joint = Pinned<CharacterJoint>({1, 0, 0});
        joint.SetSwingAxis({0, 1, 0});
        joint.SetTwistLimits(-10.0f, 60.0f);
        joint.SetSwingLimits(20.0f, 35.0f);
        Drive(joint, c.push * Mathf::Deg2Rad);
        EXPECT_NEAR(AngleAbout(joint.GetTransform().Rotation(), c.axis), c.expected, 3.0f);
        EXPECT_LT(Vector3::Distance(joint.GetTransform().Position(), {0, 2, 0}), 0.01f);
    }
}

TEST_F(JointTest, JointedBodiesStayTogetherUnderABlow)
{
    // A two-link chain hanging from a fixed box.
    BoxCollider& upper = Box("Upper", {0, 3, 0}, {0.2f, 1.0f, 0.2f});
    Rigidbody& upperBody = Body(upper, 2.0f);
    auto& top = upper.GetGameObject().AddComponent<CharacterJoint>();
    top.SetAnchor({0, 0.5f, 0});
    BoxCollider& lower = Box("Lower", {0, 2, 0}, {0.2f, 1.0f, 0.2f});
    Rigidbody& lowerBody = Body(lower, 1.0f);
    auto& knee = lower.GetGameObject().AddComponent<HingeJoint>();
    knee.SetConnectedBody(&upperBody);
    knee.SetAnchor({0, 0.5f, 0});
    knee.SetUseLimits(true);
    knee.SetLimits(0.0f, 120.0f);
    Step();
    ASSERT_TRUE(top.IsFormed());
    ASSERT_TRUE(knee.IsFormed());
    EXPECT_EQ(PhysicsWorld::FormedJointCount(), 2);
    EXPECT_LT(Vector3::Distance(WorldAnchor(knee), ConnectedWorldAnchor(knee)), 1e-4f);

    lowerBody.AddForceAtPosition({0, 0, 30}, {0, 1.6f, 0}, ForceMode::Impulse);
    float worst = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        Step();
        const float gap = Vector3::Distance(WorldAnchor(knee), ConnectedWorldAnchor(knee));
        worst = std::max(worst, gap);
        EXPECT_TRUE(i < 50 || gap < 0.02f) << "step " << i << " gap " << gap;
    }
    // A blow of 30 on a 1 kg link stretches the knee for a few steps, then it closes again.
    EXPECT_LT(worst, 0.08f);
    EXPECT_LT(Vector3::Distance(WorldAnchor(top), top.ConnectedAnchor()), 0.02f) << "hung from the world";
    EXPECT_GE(knee.Angle(), -3.0f);
    EXPECT_LE(knee.Angle(), 123.0f);
    // Connected bodies do not collide with each other: the links overlap at the knee freely.
    EXPECT_LT(lowerBody.Velocity().Magnitude(), 5.0f);
}

TEST_F(JointTest, FormsWhenBothBodiesAreThereAndKeepsItsRestPose)
{
    // The joint is added before its own body, and the connected body starts switched off.
    GameObject& base = Box("Base", {0, 2, 0}).GetGameObject();
    Rigidbody& baseBody = base.AddComponent<Rigidbody>();
    baseBody.SetIsKinematic(true);
    base.SetActive(false);
    GameObject& arm = Make("Arm", {1, 2, 0});
    auto& hinge = arm.AddComponent<HingeJoint>();
    Rigidbody& armBody = arm.AddComponent<Rigidbody>();
    arm.AddComponent<BoxCollider>();
    armBody.SetUseGravity(false);
    hinge.SetConnectedBody(&baseBody);
    hinge.SetAxis({0, 0, 1});
    hinge.SetUseLimits(true);
    hinge.SetLimits(-5.0f, 5.0f);
    hinge.SetAnchor({-0.5f, 0, 0});
    Step();
    EXPECT_FALSE(hinge.IsFormed()) << "its connected body is not in the world";
    base.SetActive(true);
    EXPECT_TRUE(hinge.IsFormed());
    EXPECT_EQ(arm.GetComponent<Rigidbody>(), &armBody);

    // Animated out of its rest pose while kinematic, then let go: it returns within its limits of
    // the pose it formed in.
    armBody.SetIsKinematic(true);
    arm.GetTransform().RotateAround({0.5f, 2, 0}, {0, 0, 1}, 40.0f);
    Step(5);
    armBody.SetIsKinematic(false);
    Step(100);
    EXPECT_NEAR(hinge.Angle(), 0.0f, 6.0f);
    EXPECT_LT(std::abs(AngleAbout(arm.GetTransform().Rotation(), 2)), 6.0f);
    EXPECT_LT(Vector3::Distance(WorldAnchor(hinge), ConnectedWorldAnchor(hinge)), 0.01f);
}
