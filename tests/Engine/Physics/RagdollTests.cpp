/*
 * Spawns the ragdoll prefab and checks that its jointed bones hold together when dropped, shot,
 * thrown at a wall or carried by animation. The Ragdoll struct gathers the bodies, colliders and
 * joints of one instance and measures them. RunChecked steps the world and tests those
 * measurements after each step, and ExpectSettledOnFloor then judges the final pose, which needs a
 * floor whose top is at y = 0. The last test runs a whole scenario twice and compares the poses
 * bit by bit.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/HingeJoint.h"
#include "PhysicsFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
constexpr int kBones = 11;

// Holds plain pointers into the scene and owns nothing, so an instance must not be used after its
// scene is replaced.
struct Ragdoll
{
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;

    static Ragdoll Spawn(Vector3 position, Quaternion rotation = {})
    {
        Ragdoll r;
        r.root = &Instantiate(Resources::Load<Prefab>("Prefabs/Ragdoll"), position, rotation);
        r.root->GetComponentsInChildren<Rigidbody>(r.bodies);
        r.root->GetComponentsInChildren<Collider>(r.colliders);
        r.root->GetComponentsInChildren<Joint>(r.joints);
        return r;
    }

    // The path starts below the root, as in "Pelvis/Chest". It must name an existing bone, because
    // the result is dereferenced at once.
    Transform& Bone(const char* path) const { return *r().root->GetTransform().Find(path); }
    const Ragdoll& r() const { return *this; }

    /// Animated: moved by its transforms only, found by rays through its trigger colliders.
    void SetAnimated(bool animated) const
    {
        for (Rigidbody* b : bodies)
        {
            // Kinematic bodies take their pose from the transforms. Gravity is switched the
            // opposite way, so that releasing the ragdoll lets it fall.
            b->SetIsKinematic(animated);
            b->SetUseGravity(!animated);
        }
        for (Collider* c : colliders)
            c->SetIsTrigger(animated);
    }

    /// Largest distance between the two ends of any joint.
    float WorstJointGap() const
    {
        // Works only for joints with a connected body, which holds for each joint of this prefab.
        // The same point is computed from both sides, once through the bone's own transform and
        // once from the connected body's position and rotation, and the distance between the two
        // is the gap.
        float worst = 0.0f;
        for (const Joint* j : joints)
        {
            const Transform& other = j->ConnectedBody()->GetTransform();
            const Vector3 a = j->GetTransform().TransformPoint(j->Anchor());
            const Vector3 b = other.Position() + other.Rotation() * j->ConnectedAnchor();
            worst = std::max(worst, Vector3::Distance(a, b));
        }
        return worst;
    }

    // Linear speed only: a bone that spins in place counts as still.
    float FastestBone() const
    {
        float fastest = 0.0f;
        for (const Rigidbody* b : bodies)
            fastest = std::max(fastest, b->Velocity().Magnitude());
        return fastest;
    }

    // Needed beside the other two measurements, because std::max(worst, NaN) keeps the old value
    // and a broken pose could pass them unnoticed.
    bool AllFinite() const
    {
        for (const Rigidbody* b : bodies)
        {
            const Vector3 p = b->Position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
        return true;
    }

    Bounds Extent() const
    {
        // Starts from a real collider, so that no unrelated point widens the box. The ragdoll must
        // have at least one collider.
        Bounds all = colliders[0]->Bounds();
        for (const Collider* c : colliders)
            all.Encapsulate(c->Bounds());
        return all;
    }
};

// The checks inside RunChecked are fatal only for RunChecked itself: after a failure it returns
// and the calling test carries on.
class RagdollTest : public PhysicsTest
{
  protected:
    /// Runs `seconds` of fixed steps and checks the ragdoll never blows apart on the way.
    void RunChecked(const Ragdoll& ragdoll, float seconds, float dt = kStep)
    {
        // The quotient is cut to a whole number: 6 seconds at 0.02 are about 300 steps.
        const int steps = static_cast<int>(seconds / dt);
        for (int i = 0; i < steps; ++i)
        {
            // One step at a time, so a failure names the step at which it first happened.
            Step(1, dt);
            ASSERT_TRUE(ragdoll.AllFinite()) << "step " << i;
            ASSERT_LT(ragdoll.FastestBone(), 40.0f) << "step " << i;
            // A hard blow may stretch a joint for a moment, never tear it.
            ASSERT_LT(ragdoll.WorstJointGap(), 0.15f) << "step " << i;
        }
    }

    /// At rest on the floor (top at y = 0), in one piece, of human size.
    static void ExpectSettledOnFloor(const Ragdoll& ragdoll)
    {
        // Much tighter than the 0.15 allowed on the way: by now the joints must have closed again.
        EXPECT_LT(ragdoll.WorstJointGap(), 0.02f);
        EXPECT_LT(ragdoll.FastestBone(), 0.1f);
        const Bounds extent = ragdoll.Extent();
        EXPECT_GT(extent.Min().y, -0.03f) << "nothing sank into the floor";
        // A standing ragdoll has its head centre near 1.68, so it could not pass as lying down.
        EXPECT_LT(extent.Max().y, 0.8f) << "lying down";
        // The diagonal of the box round all the colliders. A limb that drifted off would lengthen
        // it.
        EXPECT_LT(extent.Size().Magnitude(), 2.6f) << "limbs still attached";
    }
};
} // namespace

TEST_F(RagdollTest, PrefabHasElevenJointedBonesWithHeadAndBodyColliders)
{
    Ragdoll ragdoll = Ragdoll::Spawn({0, 0, 0});
    ASSERT_EQ(ragdoll.bodies.size(), static_cast<size_t>(kBones));
    ASSERT_EQ(ragdoll.colliders.size(), static_cast<size_t>(kBones));
    // One joint fewer than bones, since the topmost bone hangs from nothing.
    ASSERT_EQ(ragdoll.joints.size(), static_cast<size_t>(kBones - 1));

    // The cast gives null for another collider shape, so the assertions below check the type as
    // well as the presence, and stop the test before the pointers are used.
    auto* head =
        dynamic_cast<SphereCollider*>(ragdoll.Bone("Pelvis/Chest/Head").GetGameObject().GetComponent<Collider>());
    auto* body = dynamic_cast<BoxCollider*>(ragdoll.Bone("Pelvis/Chest").GetGameObject().GetComponent<Collider>());
    ASSERT_NE(head, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(head->Bounds().center.y, 1.68f, 0.01f);
    EXPECT_NEAR(body->Bounds().center.y, 1.33f, 0.01f);

    for (const Joint* j : ragdoll.joints)
    {
        // No step has run yet: the joints must be formed as soon as the prefab is spawned.
        EXPECT_TRUE(j->IsFormed()) << j->GetGameObject().Name();
        // Looks the bone up by name from the connected body and expects the same transform back,
        // so a joint tied to the wrong body fails.
        EXPECT_EQ(j->ConnectedBody()->GetTransform().Find(j->GetGameObject().Name()), &j->GetTransform())
            << "each bone hangs from its parent bone";
    }
    float mass = 0.0f;
    for (const Rigidbody* b : ragdoll.bodies)
    {
        mass += b->Mass();
        EXPECT_EQ(b->GetGameObject().Layer(), 12);
    }
    EXPECT_NEAR(mass, 18.4f, 1e-3f);

    // A ray finds the head collider at its sphere.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1.68f, -5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, head);
    // The ray starts 5 from the sphere's centre and the head's radius is 0.12, so it hits at 4.88.
    EXPECT_NEAR(hit.distance, 5.0f - 0.12f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, head->AttachedRigidbody());
}

TEST_F(RagdollTest, FallsOnAFloorAndComesToRest)
{
    Floor();
    Ragdoll ragdoll = Ragdoll::Spawn({0, 0.5f, 0});
    RunChecked(ragdoll, 6.0f);
    ExpectSettledOnFloor(ragdoll);
}

TEST_F(RagdollTest, StaysWholeWhenShotWithAnImpulseOfThirty)
{
    struct Case
    {
        const char* bone;
        Vector3 direction;
    };
    // The directions have length 1, so each shot has an impulse of 30. Spread over the whole 18.4
    // kg that is about 1.6 m/s, but it first acts on a single light bone.
    const Case cases[] = {
        {"Pelvis/Chest", {0, 0, 1}},
        {"Pelvis/Chest/Head", {0, 0, 1}},
        {"Pelvis/Chest/Head", {0.6f, 0.8f, 0}},
        {"Pelvis/LeftThigh/LeftCalf", {-1, 0, 0}},
        {"Pelvis/Chest/RightUpperArm/RightForearm", {0, -0.6f, 0.8f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bone << " along " << c.direction.x << "," << c.direction.y << ","
                                        << c.direction.z);
        FreshScene();
        Floor();
        Ragdoll ragdoll = Ragdoll::Spawn({0, 0, 0});
        // Standing, animated; then shot: it turns into a ragdoll and takes the bullet's impulse.
        ragdoll.SetAnimated(true);
        // Some steps while animated, so the release below switches bodies that were already being
        // simulated as kinematic.
        Step(10);
        ragdoll.SetAnimated(false);
        Transform& bone = ragdoll.Bone(c.bone);
        Collider& hitZone = *bone.GetGameObject().GetComponent<Collider>();
        // Taken before the shot, as the reference for how far the body was moved.
        const Vector3 start = ragdoll.Bone("Pelvis").Position();
        // Comes after SetAnimated(false), so the impulse meets dynamic bodies. It acts at the
        // middle of the collider's bounds, which need not be the bone's origin.
        bone.GetGameObject().GetComponent<Rigidbody>()->AddForceAtPosition(c.direction * 30.0f, hitZone.Bounds().center,
                                                                           ForceMode::Impulse);
        RunChecked(ragdoll, 6.0f);
        ExpectSettledOnFloor(ragdoll);
        EXPECT_GT(Vector3::Distance(ragdoll.Bone("Pelvis").Position(), start), 0.3f) << "the shot moved it";
    }
}

TEST_F(RagdollTest, DroppedFromAFloorUpWithSpinUnclampedItLandsWholeAndStaysOnTop)
{
    // A fall of several metres onto a slab as thin as a tower floor's, at 60 Hz: limbs land first
    // and whip round the body far faster than the default spin clamp allows.
    struct Case
    {
        float height;
        float yaw;
        Vector3 push;
    };
    // The last case is thrown downward at 8: after 7.5 m of fall it lands at about 14.5 m/s, which
    // is 0.24 m in a single step at 60 Hz.
    const Case cases[] = {
        {4.5f, 0.0f, {0, 0, 0}},
        {6.0f, 70.0f, {2, 0, -1.5f}},
        {7.5f, 200.0f, {-2, 0, 2}},
        {7.5f, 300.0f, {0, -8, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.height << " m, yaw " << c.yaw);
        FreshScene();
        // Centred at -0.2 and 0.4 thick, so its top is at y = 0 as the settled check expects.
        Box("Slab", {0, -0.2f, 0}, {40, 0.4f, 40});
        Ragdoll ragdoll = Ragdoll::Spawn({0, c.height, 0}, Quaternion::Euler(0, c.yaw, 0));
        // Raises the spin limit so far that it no longer holds anything back.
        for (Rigidbody* b : ragdoll.bodies)
            b->SetMaxAngularVelocity(1e6f);
        // Only the first body is pushed; the others are pulled along through the joints.
        ragdoll.bodies[0]->SetVelocity(c.push);
        RunChecked(ragdoll, 8.0f, 1.0f / 60.0f);
        ExpectSettledOnFloor(ragdoll);
    }
}

TEST_F(RagdollTest, ThrownAtAThinWallWithContinuousCollisionItStopsOnItsSide)
{
    // Thrown at 12 m/s (20 cm a step at 60 Hz) into a wall 20 cm thick: swept limbs stop at it, and
    // closing the joints after the step does not drag one through.
    Floor();
    // Fills z from 1.9 to 2.1, straight in the path of the throw.
    Box("Wall", {0, 1.5f, 2.0f}, {6, 3, 0.2f});
    Ragdoll ragdoll = Ragdoll::Spawn({0, 0.2f, 0});
    // Every bone gets the same velocity, so the joints are not strained before the impact.
    for (Rigidbody* b : ragdoll.bodies)
    {
        b->SetCollisionDetection(CollisionDetectionMode::Continuous);
        b->SetVelocity({0, 2, 12});
    }
    RunChecked(ragdoll, 4.0f, 1.0f / 60.0f);
    // The limit is the middle of the wall, which leaves 0.1 for limbs that press into its near
    // face.
    EXPECT_LT(ragdoll.Extent().Max().z, 2.0f) << "nothing went through the wall";
    ExpectSettledOnFloor(ragdoll);
}

TEST_F(RagdollTest, AnimatedRagdollHoldsItsPoseAndIsFoundByRays)
{
    Floor();
    Ragdoll ragdoll = Ragdoll::Spawn({0, 0, 0});
    ragdoll.SetAnimated(true);
    const Vector3 head = ragdoll.Bone("Pelvis/Chest/Head").Position();
    // Two seconds with a floor below and no support: the pose must not sag.
    Step(100);
    EXPECT_LT(Vector3::Distance(ragdoll.Bone("Pelvis/Chest/Head").Position(), head), 1e-4f);

    // Carried by its animation (here: the root turned and moved), the bones follow.
    ragdoll.root->GetTransform().SetPositionAndRotation({2, 0, 0}, Quaternion::Euler(0, 90, 0));
    RaycastHit hit;
    // Cast before any step, so the query has to use the moved transforms. The head stands above
    // the root, so the turn leaves it at x = 2.
    ASSERT_TRUE(Physics::Raycast(Ray({2, 1.68f, -5}, {0, 0, 1}), hit, 10.0f, 1 << 12));
    EXPECT_EQ(&hit.collider->GetTransform(), &ragdoll.Bone("Pelvis/Chest/Head"));
    // While animated all the colliders are triggers, so a query that ignores triggers finds
    // nothing.
    EXPECT_FALSE(Physics::Raycast({2, 1.68f, -5}, {0, 0, 1}, 10.0f, 1 << 12, QueryTriggerInteraction::Ignore));
    // Stepping on must not pull the bones back to where they were.
    Step(20);
    EXPECT_NEAR(ragdoll.Bone("Pelvis/Chest/Head").Position().x, 2.0f, 1e-3f);
}

// Does without the fixture, so that each run has an application of its own and nothing carries
// over from the first to the second.
TEST(RagdollDeterminism, SameInputsGiveTheSamePoses)
{
    // Two runs in fresh applications: the same spawn, the same shots, the same steps.
    auto run = [] {
        // Lives until the run returns. The poses are copied out as plain numbers, since the bodies
        // end with it.
        Testing::HeadlessGame game;
        GameObject& floor = GameObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        std::vector<Ragdoll> ragdolls;
        // Each ragdoll differs in place, height and turn: the third stands at x = 3, 0.6 up,
        // turned by 60 degrees.
        for (int i = 0; i < 3; ++i)
            ragdolls.push_back(Ragdoll::Spawn({static_cast<float>(i) * 1.5f, 0.3f * static_cast<float>(i), 0},
                                              Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0)));
        std::vector<float> poses;
        for (int step = 0; step < 200; ++step)
        {
            if (step == 20)
                for (const Ragdoll& r : ragdolls)
                    r.Bone("Pelvis/Chest/Head")
                        .GetGameObject()
                        .GetComponent<Rigidbody>()
                        ->AddForce({0, 5, 30}, ForceMode::Impulse);
            // The blast starts one unit in front of where the second ragdoll was spawned, and acts
            // on its first body only.
            if (step == 60)
                ragdolls[1].bodies[0]->AddExplosionForce(500.0f, {1.5f, 0, -1}, 10.0f, 0.9f);
            Physics::Simulate(0.02f);
        }
        for (const Ragdoll& r : ragdolls)
            for (const Rigidbody* b : r.bodies)
            {
                const Vector3 p = b->Position();
                const Quaternion q = b->Rotation();
                // Seven numbers a body: 3 ragdolls of 11 bones give 231.
                poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // Must hold before the comparison below, which reads as many bytes from the second run as the
    // first one has.
    ASSERT_EQ(first.size(), second.size());
    // Compares the raw bytes with no tolerance, so even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0) << "bit for bit";
}
