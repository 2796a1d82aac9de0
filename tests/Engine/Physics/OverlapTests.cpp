/*
 * Checks what a sphere overlap query returns: which shapes it touches, how the caller's buffer
 * limits the result, how layers and triggers are filtered, and which pose of a body it uses. Each
 * test builds colliders through the shared fixture and queries them, mostly without stepping the
 * simulation first. The shape cases run from one table, where a lambda builds the collider and the
 * scene is emptied between cases so that each count concerns one collider.
 */
#include "PhysicsFixture.h"

#include <array>
#include <functional>
#include <set>
#include <vector>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
// The base class keeps its builders protected. They are made public here because the lambdas in
// the case table call them through an OverlapTest reference, which protected access would refuse.
class OverlapTest : public PhysicsTest
{
  public:
    using PhysicsTest::Box;
    using PhysicsTest::Make;
    using PhysicsTest::Sphere;

    // The height includes both round ends: with height 2 a capsule reaches 1 from its centre,
    // whatever its radius. Direction 1 lies along Y and 2 along Z.
    CapsuleCollider& Capsule(Vector3 position, float radius, float height, int direction)
    {
        auto& c = Make("Capsule", position).AddComponent<CapsuleCollider>();
        c.SetRadius(radius);
        c.SetHeight(height);
        c.SetDirection(direction);
        return c;
    }

    static int Count(Vector3 center, float radius, int mask = Physics::AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        // The count can't exceed these 16 slots, so this helper suits only scenes with fewer
        // matches.
        std::array<Collider*, 16> found{};
        return Physics::OverlapSphereNonAlloc(center, radius, found, mask, triggers);
    }
};
} // namespace

// Cases come in near pairs on either side of the surface. A unit box at x = 1.49 has its face at
// 0.99, inside the sphere, and at 1.51 its face is at 1.01. A corner at (0.7, 0.7) is 0.99 away,
// one at (0.8, 0.8) is 1.13 away although its bounds overlap the sphere's. Turned by 45 degrees,
// the box at 1.6 reaches in to about 0.89.
TEST_F(OverlapTest, SphereTouchesShapesByTheirExactSurfaces)
{
    struct Case
    {
        const char* name;
        std::function<void(OverlapTest&)> build;
        bool touches;
    };
    // Each case is one collider against the unit sphere at the origin.
    // clang-format off
    const Case cases[] = {
        {"box face inside", [](OverlapTest& t) { t.Box("B", {1.49f, 0, 0}); }, true},
        {"box face outside", [](OverlapTest& t) { t.Box("B", {1.51f, 0, 0}); }, false},
        {"box corner inside", [](OverlapTest& t) { t.Box("B", {1.2f, 1.2f, 0}); }, true},
        {"box corner outside", [](OverlapTest& t) { t.Box("B", {1.22f, 1.22f, 0}); }, false},
        // Its bounding box reaches the sphere but the box itself does not.
        {"box whose bounds overlap", [](OverlapTest& t) { t.Box("B", {1.3f, 1.3f, 0}); }, false},
        {"turned box corner reaching in",
         [](OverlapTest& t) { t.Box("B", {1.6f, 0, 0}, Vector3::One(), Quaternion::Euler(0, 0, 45)); }, true},
        {"unturned box at the same place", [](OverlapTest& t) { t.Box("B", {1.6f, 0, 0}); }, false},
        {"scaled box", [](OverlapTest& t) { t.Box("B", {2.4f, 0, 0}).GetTransform().SetLocalScale({3, 1, 1}); }, true},
        {"sphere inside", [](OverlapTest& t) { t.Sphere("S", {1.49f, 0, 0}, 0.5f); }, true},
        {"sphere outside", [](OverlapTest& t) { t.Sphere("S", {1.51f, 0, 0}, 0.5f); }, false},
        {"capsule side inside", [](OverlapTest& t) { t.Capsule({1.24f, 0, 0}, 0.25f, 2.0f, 1); }, true},
        {"capsule side outside", [](OverlapTest& t) { t.Capsule({1.26f, 0, 0}, 0.25f, 2.0f, 1); }, false},
        {"capsule end inside", [](OverlapTest& t) { t.Capsule({0, 1.95f, 0}, 0.25f, 2.0f, 1); }, true},
        {"capsule end outside", [](OverlapTest& t) { t.Capsule({0, 2.05f, 0}, 0.25f, 2.0f, 1); }, false},
        {"capsule lying along Z", [](OverlapTest& t) { t.Capsule({0, 0, 1.95f}, 0.25f, 2.0f, 2); }, true},
        {"collider wholly inside", [](OverlapTest& t) { t.Box("B", {0, 0, 0}, {0.2f, 0.2f, 0.2f}); }, true},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the colliders of earlier cases would still be counted.
        FreshScene();
        c.build(*this);
        EXPECT_EQ(Count({0, 0, 0}, 1.0f), c.touches ? 1 : 0);
    }
}

TEST_F(OverlapTest, BufferCapsTheResultAtItsSize)
{
    // 600 small spheres on a grid, all within a radius of 5.
    std::set<const Collider*> all;
    for (int i = 0; i < 600; ++i)
    {
        // Ten by ten by six places, 0.4 apart. The farthest centres, at (1.8, 1.8, 1.0), are about
        // 2.74 from the origin, well within the query.
        const Vector3 p{static_cast<float>(i % 10) * 0.4f - 1.8f, static_cast<float>((i / 10) % 10) * 0.4f - 1.8f,
                        static_cast<float>(i / 100) * 0.4f - 1.0f};
        all.insert(&Sphere("S" + std::to_string(i), p, 0.1f));
    }
    std::vector<Collider*> buffer(500, nullptr);
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5.0f, buffer), 500);
    // A set drops duplicates, so 500 entries mean 500 different colliders. A slot left null would
    // fail the lookup below, as no null was ever inserted.
    std::set<const Collider*> seen(buffer.begin(), buffer.end());
    EXPECT_EQ(seen.size(), 500u) << "no collider twice";
    for (const Collider* c : seen)
        EXPECT_TRUE(all.contains(c));

    std::vector<Collider*> large(1000, nullptr);
    // With room to spare the result is the number found, not the size of the buffer.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5.0f, large), 600);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5.0f, std::span<Collider*>()), 0);
}

// Three boxes all touch the unit sphere: a solid and a trigger on layer 12, and a solid on layer
// 18. The differences in count therefore come from the filters alone.
TEST_F(OverlapTest, LayerMaskAndTriggerRuleFilter)
{
    Box("Enemy", {0.5f, 0, 0}).GetGameObject().SetLayer(12);
    BoxCollider& trigger = Box("Trigger", {-0.5f, 0, 0});
    trigger.SetIsTrigger(true);
    trigger.GetGameObject().SetLayer(12);
    Box("Hard", {0, 0.5f, 0}).GetGameObject().SetLayer(18);

    EXPECT_EQ(Count({0, 0, 0}, 1.0f), 3);
    EXPECT_EQ(Count({0, 0, 0}, 1.0f, 1 << 12), 2);
    EXPECT_EQ(Count({0, 0, 0}, 1.0f, 1 << 12, QueryTriggerInteraction::Ignore), 1);
    EXPECT_EQ(Count({0, 0, 0}, 1.0f, (1 << 12) | (1 << 18), QueryTriggerInteraction::Ignore), 2);
    EXPECT_EQ(Count({0, 0, 0}, 1.0f, 1 << 3), 0);
    // Turning the global setting off affects queries that use the global rule, while an explicit
    // Collide still finds the trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Count({0, 0, 0}, 1.0f, 1 << 12), 1);
    EXPECT_EQ(Count({0, 0, 0}, 1.0f, 1 << 12, QueryTriggerInteraction::Collide), 2);
}

TEST_F(OverlapTest, FindsEachColliderOfABodyAtTheBodysCurrentPose)
{
    BoxCollider& root = Box("Root", {10, 0, 0});
    // Without gravity the step below leaves the body where it was placed.
    Body(root).SetUseGravity(false);
    SphereCollider& arm = Make("Arm", {12, 0, 0}, {}, &root.GetTransform()).AddComponent<SphereCollider>();
    Step();

    std::array<Collider*, 4> found{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({11, 0, 0}, 1.0f, found), 2);
    // The order of the results is left open, so either one is accepted.
    EXPECT_TRUE((found[0] == &root && found[1] == &arm) || (found[0] == &arm && found[1] == &root));

    // Moved this frame, without a step: only the sphere's new place counts.
    root.GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({11, 0, 0}, 1.0f, found), 0);
    // The arm keeps its offset of 2 from the root. The root's box ends at x = 0.5 and this sphere
    // begins at 1.4, so the arm alone is found.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 0.6f, found), 1);
    EXPECT_EQ(found[0], &arm);
}
