/*
 * Checks the bookkeeping between components and the simulation: collider bounds, the layer
 * collision matrix, which body a collider belongs to, and the state a new application starts with.
 * Most tests change a component or a setting and then look at the result through bounds, raycasts,
 * body positions or the world's object count. The object count shows whether colliders and bodies
 * were added and removed as their components came and went.
 */
#include "Engine/Physics/PhysicsWorld.h"
#include "PhysicsFixture.h"

#include <memory>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
class PhysicsWorldTest : public PhysicsTest
{
};

// Extents are half sizes, so a box of size 2 has an extent of 1.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 extents)
{
    EXPECT_NEAR(b.center.x, center.x, 1e-4f);
    EXPECT_NEAR(b.center.y, center.y, 1e-4f);
    EXPECT_NEAR(b.center.z, center.z, 1e-4f);
    EXPECT_NEAR(b.extents.x, extents.x, 1e-4f);
    EXPECT_NEAR(b.extents.y, extents.y, 1e-4f);
    EXPECT_NEAR(b.extents.z, extents.z, 1e-4f);
}
} // namespace

TEST_F(PhysicsWorldTest, BoundsFollowShapeCentreRotationAndScale)
{
    BoxCollider& box = Box("Box", {1, 2, 3}, {2, 4, 6});
    ExpectBounds(box.Bounds(), {1, 2, 3}, {1, 2, 3});
    box.SetCenter({0, 1, 0});
    box.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); // X and Z swap
    // The shape's centre offset lies on the axis of the turn, so the turn leaves it alone and only
    // lifts the centre from 2 to 3.
    ExpectBounds(box.Bounds(), {1, 3, 3}, {3, 2, 1});
    box.GetTransform().SetLocalScale({1, 2, 1});
    // Scale applies to the centre offset as well as the size: 2 + 1 * 2 = 4 for the centre, 2 * 2
    // = 4 for the extent.
    ExpectBounds(box.Bounds(), {1, 4, 3}, {3, 4, 1});

    SphereCollider& sphere = Sphere("Sphere", {0, 0, 0}, 0.5f);
    sphere.GetTransform().SetLocalScale({1, 3, 2});
    ExpectBounds(sphere.Bounds(), {0, 0, 0}, {1.5f, 1.5f, 1.5f}); // the largest axis scales a sphere

    auto& capsule = Make("Capsule", {0, 0, 0}, Quaternion::Euler(0, 0, 90)).AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f); // along local Y, turned onto world X
    // The height of 3 includes the round ends, which gives 1.5 along X and the bare radius on the
    // other axes.
    ExpectBounds(capsule.Bounds(), {0, 0, 0}, {1.5f, 0.5f, 0.5f});
    capsule.SetEnabled(false);
    ExpectBounds(capsule.Bounds(), {0, 0, 0}, {1.5f, 0.5f, 0.5f}); // also while disabled
}

TEST_F(PhysicsWorldTest, LayerCollisionMatrixAppliesToContactsNotQueries)
{
    constexpr int kDebris = 9;
    Floor();
    BoxCollider& crate = Box("Crate", {0, 2, 0});
    Rigidbody& body = Body(crate);
    crate.GetGameObject().SetLayer(kDebris);
    Physics::IgnoreLayerCollision(kDebris, 0);
    // Set as (9, 0) and read as (0, 9): the order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kDebris));
    Step(60);
    EXPECT_LT(body.Position().y, -1.0f) << "falls through the floor it ignores";
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1 << 0)) << "queries still see the floor";

    Physics::IgnoreLayerCollision(kDebris, 0, false);
    body.MovePosition({0, 2, 0});
    // Clears the speed gained in the fall, so the crate drops from rest.
    body.SetVelocity({});
    Step(60);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);

    // Moving the crate to an ignored layer at run time lets it drop through.
    Physics::IgnoreLayerCollision(3, 0);
    // The crate is resting on the floor at this point, so the change must also end a contact that
    // already exists.
    crate.GetGameObject().SetLayer(3);
    Step(60);
    EXPECT_LT(body.Position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, CollidersFollowTheirBodyComingAndGoing)
{
    BoxCollider& box = Box("Box", {0, 0, 10});
    Rigidbody& body = Body(box);
    // Kinematic, so the box stays in the path of the rays below.
    body.SetIsKinematic(true);
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    const int withBody = PhysicsWorld::ObjectCount();

    // Without its body the collider is static, and still found.
    body.SetEnabled(false);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    // The collider goes on as a static object in place of its body, so the count stays the same.
    EXPECT_EQ(PhysicsWorld::ObjectCount(), withBody);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    body.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.rigidbody, &body);

    // A body added under an existing static collider takes it over.
    GameObject& parent = Make("Parent", {5, 0, 10});
    SphereCollider& child = Make("Child", {5, 1, 10}, {}, &parent.GetTransform()).AddComponent<SphereCollider>();
    EXPECT_EQ(child.AttachedRigidbody(), nullptr);
    Rigidbody& parentBody = parent.AddComponent<Rigidbody>();
    EXPECT_EQ(child.AttachedRigidbody(), &parentBody);

    Destroy(&parent);
    Destroy(&box.GetGameObject());
    // Destroying the parent must take the child's collider along. The count is read after a frame
    // has run.
    game.RunFrames(1);
    EXPECT_EQ(PhysicsWorld::ObjectCount(), 0) << "nothing is left behind in the simulation";
}

TEST_F(PhysicsWorldTest, EachApplicationStartsFromTheStartUpSettings)
{
    Physics::SetGravity({0, -1, 0});
    Physics::SetQueriesHitTriggers(false);
    Physics::IgnoreLayerCollision(4, 5);
    Box("Left", {0, 0, 0});

    // The fixture's own application still exists here, so the reset has to come from starting the
    // new one.
    auto next = std::make_unique<Testing::HeadlessGame>();
    EXPECT_NEAR(Physics::Gravity().y, -9.81f, 1e-6f);
    EXPECT_TRUE(Physics::QueriesHitTriggers());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 5));
    EXPECT_EQ(PhysicsWorld::ObjectCount(), 0) << "the old scene went with the old application";
    // Aimed at the spot where the box of the old scene stood.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.0f));
}
