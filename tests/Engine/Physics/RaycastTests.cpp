/*
 * Casts rays into small scenes of boxes, spheres and capsules and compares what the physics
 * queries report with distances and normals worked out by hand. Colliders are created through the
 * fixture's helpers, then Physics::Raycast gives the closest hit and Physics::RaycastNonAlloc
 * fills a caller's buffer and returns how many entries it wrote. Tests that build a different
 * scene for each table row call FreshScene first, because a collider left from the previous row
 * could stand in the ray. Queries run straight after objects are created, moved, disabled or put
 * on another layer, mostly with no physics step between, so the results must reflect the current
 * state of the scene. Boxes made without a size are 1 unit wide, which puts the near face 0.5
 * before the centre.
 */
#include "PhysicsFixture.h"

#include <array>
#include <functional>
#include <set>

using namespace Engine;
using PhysicsTesting::PhysicsTest;

namespace
{
constexpr float kRayTolerance = 1e-3f;

// The using declarations make the helpers public, so that the table lambdas can call them through
// a RaycastTest reference.
class RaycastTest : public PhysicsTest
{
  public:
    using PhysicsTest::Box;
    using PhysicsTest::Make;
    using PhysicsTest::Sphere;

    // Direction 0 lays the capsule along X. The height includes both caps, so it spans 1 unit to
    // each side of the position.
    CapsuleCollider& LyingCapsule(Vector3 position)
    {
        auto& c = Make("C", position).AddComponent<CapsuleCollider>();
        c.SetRadius(0.25f);
        c.SetHeight(2.0f);
        c.SetDirection(0);
        return c;
    }
};

// One row: a scene, a ray origin and the expected result. The distance and normal are read only
// when a hit is expected, so rows that miss leave them zero.
struct GeometryCase
{
    const char* name;
    // Adds the row's shapes to a scene that has just been emptied.
    std::function<void(RaycastTest&)> build;
    Vector3 origin;
    bool hits;
    // Also the expected z of the hit point, since the rays start at z = 0 and run along +Z.
    float distance;
    Vector3 normal; // zero: not checked
};
} // namespace

TEST_F(RaycastTest, HitsEachShapeAtItsExactSurface)
{
    // Every ray runs along +Z from z = 0.
    // clang-format off
    const GeometryCase cases[] = {
        {"box face", [](RaycastTest& t) { t.Box("B", {0, 0, 10}, {2, 2, 2}); }, {0, 0, 0}, true, 9.0f, {0, 0, -1}},
        {"box near its edge", [](RaycastTest& t) { t.Box("B", {0, 0, 10}, {2, 2, 2}); },
         {0.99f, -0.99f, 0}, true, 9.0f, {0, 0, -1}},
        {"box just beside", [](RaycastTest& t) { t.Box("B", {0, 0, 10}, {2, 2, 2}); }, {1.01f, 0, 0}, false, 0, {}},
        // Turned 90 degrees about X: local Y (size 2) lies along world Z, local Z (size 3) along world Y.
        {"turned box, inside its turned extent",
         [](RaycastTest& t) { t.Box("B", {0, 0, 10}, {1, 2, 3}, Quaternion::Euler(90, 0, 0)); },
         {0, 1.4f, 0}, true, 9.0f, {0, 0, -1}},
        {"turned box, beyond its turned extent",
         [](RaycastTest& t) { t.Box("B", {0, 0, 10}, {1, 2, 3}, Quaternion::Euler(90, 0, 0)); },
         {0, 1.6f, 0}, false, 0, {}},
        {"scaled box", [](RaycastTest& t) { t.Box("B", {0, 0, 10}).GetTransform().SetLocalScale({2, 2, 2}); },
         {0, 0, 0}, true, 9.0f, {0, 0, -1}},
        {"box with a centre offset", [](RaycastTest& t) { t.Box("B", {0, 0, 10}).SetCenter({0, 0, -1}); },
         {0, 0, 0}, true, 8.5f, {0, 0, -1}},
        {"child of a turned parent",
         [](RaycastTest& t) {
             GameObject& parent = t.Make("Parent", {0, 0, 10}, Quaternion::Euler(0, 90, 0));
             // Make takes a world position even when given a parent, so the local offset has to be
             // set in a separate call. It brings the child to world (-3, 0, 10).
             GameObject& child = t.Make("Child", {}, {}, &parent.GetTransform());
             child.GetTransform().SetLocalPosition({0, 0, -3}); // turned to world -X
             child.AddComponent<BoxCollider>();
         },
         {-3, 0, 0}, true, 9.5f, {0, 0, -1}},
        {"sphere centre", [](RaycastTest& t) { t.Sphere("S", {0, 0, 10}, 0.5f); }, {0, 0, 0}, true, 9.5f, {0, 0, -1}},
        {"sphere off centre", [](RaycastTest& t) { t.Sphere("S", {0, 0, 10}, 0.5f); },
         {0, 0.3f, 0}, true, 9.6f, {0, 0.6f, -0.8f}},
        // Radius 0.25, 2 long, lying along X: its caps are centred at x = +-0.75.
        {"capsule side", [](RaycastTest& t) { t.LyingCapsule({0, 0, 10}); }, {0, 0, 0}, true, 9.75f, {0, 0, -1}},
        {"capsule cap", [](RaycastTest& t) { t.LyingCapsule({0, 0, 10}); },
         {0.9f, 0, 0}, true, 9.8f, {0.6f, 0, -0.8f}},
        {"capsule beyond its cap", [](RaycastTest& t) { t.LyingCapsule({0, 0, 10}); }, {1.01f, 0, 0}, false, 0, {}},
    };
    // clang-format on
    for (const GeometryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshScene();
        c.build(*this);
        RaycastHit hit;
        // A wrong result ends the test here, so the checks below never read a hit that was not
        // filled in.
        ASSERT_EQ(Physics::Raycast(Ray(c.origin, Vector3::Forward()), hit, 40.0f), c.hits);
        if (!c.hits)
            continue;
        EXPECT_NEAR(hit.distance, c.distance, kRayTolerance);
        EXPECT_NEAR(hit.point.z, c.distance, kRayTolerance);
        EXPECT_NEAR(hit.point.x, c.origin.x, kRayTolerance);
        if (c.normal.SqrMagnitude() > 0.0f)
        {
            EXPECT_NEAR(hit.normal.x, c.normal.x, kRayTolerance);
            EXPECT_NEAR(hit.normal.y, c.normal.y, kRayTolerance);
            EXPECT_NEAR(hit.normal.z, c.normal.z, kRayTolerance);
        }
    }
}

// The nearest box is made neither first nor last, so returning the first or last collider found
// would fail.
TEST_F(RaycastTest, ClosestOfSeveralHitsWinsAndShortRaysStopBeforeIt)
{
    Box("Far", {0, 0, 15});
    BoxCollider& nearest = Box("Near", {0, 0, 5});
    Box("Middle", {0, 0, 10});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &nearest);
    EXPECT_NEAR(hit.distance, 4.5f, kRayTolerance);
    // Without a body the hit has no rigidbody, and its transform is the collider's own.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &nearest.GetTransform());

    // The near face is at 4.5, so limits of 4.4 and 4.6 fall just short of it and just past it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f)) << "a ray needs a direction";
    // A ray that starts inside a collider does not report it: the next one along is found.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Middle");
}

TEST_F(RaycastTest, LayerMasksAndTriggerRulesChooseWhatIsHit)
{
    constexpr int kEnemy = 12;
    constexpr int kHard = 18;
    BoxCollider& trigger = Box("Trigger", {0, 0, 3});
    trigger.SetIsTrigger(true);
    trigger.GetGameObject().SetLayer(kEnemy);
    BoxCollider& solid = Box("Solid", {0, 0, 5});
    solid.GetGameObject().SetLayer(kEnemy);
    BoxCollider& wall = Box("Wall", {0, 0, 7});
    wall.GetGameObject().SetLayer(kHard);
    // Stands in front of all the others on layer 2. The last row expects the trigger behind it,
    // which holds only if DefaultRaycastLayers leaves layer 2 out.
    Box("NoRaycast", {0, 0, 1}).GetGameObject().SetLayer(2);

    struct Case
    {
        int mask;
        // UseGlobal defers to the global setting below, while Ignore and Collide override it in
        // either state.
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        // Null means that the ray must hit nothing.
        const Collider* expected;
    };
    const Case cases[] = {
        {1 << kEnemy, QueryTriggerInteraction::UseGlobal, true, &trigger},
        {1 << kEnemy, QueryTriggerInteraction::Ignore, true, &solid},
        {1 << kEnemy, QueryTriggerInteraction::Collide, true, &trigger},
        {1 << kEnemy, QueryTriggerInteraction::UseGlobal, false, &solid},
        {1 << kEnemy, QueryTriggerInteraction::Collide, false, &trigger},
        {1 << kHard, QueryTriggerInteraction::UseGlobal, true, &wall},
        {(1 << kEnemy) | (1 << kHard), QueryTriggerInteraction::Ignore, true, &solid},
        {0, QueryTriggerInteraction::Collide, true, nullptr},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, &trigger},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " rule " << static_cast<int>(c.triggers) << " global "
                                        << c.globalHitsTriggers);
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 40.0f, c.mask, c.triggers);
        // The collider is read only after a hit, and a miss is compared as null.
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected);
        // The all-hits cast follows the same rules.
        std::array<RaycastHit, 8> hits{};
        const int n = Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 40.0f, c.mask, c.triggers);
        // Only the first n entries were written by this cast, so the search stops there.
        const bool reported =
            std::any_of(hits.begin(), hits.begin() + n, [&](const RaycastHit& h) { return h.collider == c.expected; });
        EXPECT_EQ(n > 0, c.expected != nullptr);
        // Rows that expect nothing pass here, as the line above already requires n to be 0 for
        // them.
        EXPECT_TRUE(reported || !c.expected);
    }
}

TEST_F(RaycastTest, FiveEntryBufferHoldsFiveOfSevenHits)
{
    std::set<const Collider*> all;
    // The centres run from z = 3 to z = 15, which puts the near faces at 2.5, 4.5 and so on up to
    // 14.5.
    for (int i = 0; i < 7; ++i)
        all.insert(&Box("B" + std::to_string(i), {0, 0, 3.0f + 2.0f * static_cast<float>(i)}));

    std::array<RaycastHit, 5> five{};
    ASSERT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), five), 5);
    std::set<const Collider*> seen;
    for (const RaycastHit& hit : five)
    {
        // Must come before the distance check, which dereferences the collider.
        ASSERT_TRUE(all.contains(hit.collider));
        seen.insert(hit.collider);
        // Each hit is the near face of its own box.
        EXPECT_NEAR(hit.distance, hit.collider->GetTransform().Position().z - 0.5f, kRayTolerance);
        EXPECT_NEAR(hit.normal.z, -1.0f, kRayTolerance);
    }
    EXPECT_EQ(seen.size(), 5u) << "no collider is reported twice";

    std::array<RaycastHit, 10> ten{};
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), ten), 7);
    // Near faces at 2.5 and 4.5 lie within 6, and the third at 6.5 does not.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), ten, 6.0f), 2) << "max distance cuts the ray";
    // An empty buffer is valid and gives a count of 0.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), std::span<RaycastHit>()), 0);
}

TEST_F(RaycastTest, FullBufferKeepsTheNearestHitsNearestFirst)
{
    // Seven boxes along +Z, 2 apart from z = 3, made in different orders so the broadphase finds
    // them in different orders too; a small buffer must still get the nearest ones, in order.
    struct Case
    {
        const char* name;
        std::array<int, 7> madeInOrder; // slot along the ray, 0 nearest
    };
    const Case cases[] = {
        {"made nearest first", {0, 1, 2, 3, 4, 5, 6}},
        {"made farthest first", {6, 5, 4, 3, 2, 1, 0}},
        {"made shuffled", {4, 0, 6, 2, 5, 1, 3}},
        {"nearest made last", {1, 2, 3, 4, 5, 6, 0}},
    };
    const Ray ray({0, 0, 0}, {0, 0, 1});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshScene();
        // Indexed by place along the ray and not by creation order, so the same expectations serve
        // every row.
        std::array<const Collider*, 7> bySlot{};
        for (int slot : c.madeInOrder)
            bySlot[static_cast<size_t>(slot)] =
                &Box("B" + std::to_string(slot), {0, 0, 3.0f + 2.0f * static_cast<float>(slot)});

        std::array<RaycastHit, 5> five{};
        ASSERT_EQ(Physics::RaycastNonAlloc(ray, five), 5);
        for (size_t i = 0; i < five.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "hit " << i);
            EXPECT_EQ(five[i].collider, bySlot[i]);
            // Slot i is centred at 3 + 2i and its near face is 0.5 closer, so slot 4 is hit at
            // 10.5.
            EXPECT_NEAR(five[i].distance, 2.5f + 2.0f * static_cast<float>(i), kRayTolerance);
            EXPECT_NEAR(five[i].point.z, five[i].distance, kRayTolerance);
            EXPECT_NEAR(five[i].normal.z, -1.0f, kRayTolerance);
        }

        // A buffer of one is the closest hit, the same as Raycast's.
        std::array<RaycastHit, 1> one{};
        ASSERT_EQ(Physics::RaycastNonAlloc(ray, one), 1);
        EXPECT_EQ(one[0].collider, bySlot[0]);
        EXPECT_NEAR(one[0].distance, 2.5f, kRayTolerance);

        // Room to spare: every hit, still nearest first; a short ray, only those within it.
        std::array<RaycastHit, 10> ten{};
        ASSERT_EQ(Physics::RaycastNonAlloc(ray, ten), 7);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(ten[i].collider, bySlot[i]) << "hit " << i;
        // The faces at 2.5, 4.5, 6.5 and 8.5 lie within 9. The buffer is reused, so only its first
        // four entries belong to this cast.
        ASSERT_EQ(Physics::RaycastNonAlloc(ray, five, 9.0f), 4);
        EXPECT_EQ(five[0].collider, bySlot[0]);
        EXPECT_EQ(five[3].collider, bySlot[3]);
    }
}

TEST_F(RaycastTest, SmallBufferPastABodyOfManyCollidersKeepsTheWallInFront)
{
    // A body of three colliders (its own box and two child boxes) behind a wall: the body's parts
    // are tested together, and must not crowd the wall out of a small buffer.
    BoxCollider& torso = Box("Torso", {0, 0, 12});
    Body(torso).SetUseGravity(false);
    // Parenting under the torso makes the head and hips part of its body. Their positions are in
    // world space, so the hips at z = 10 are in front of the torso and the head at z = 14 is
    // behind it.
    GameObject& head = Make("Head", {0, 0, 14}, {}, &torso.GetTransform());
    BoxCollider& headBox = head.AddComponent<BoxCollider>();
    GameObject& hips = Make("Hips", {0, 0, 10}, {}, &torso.GetTransform());
    BoxCollider& hipsBox = hips.AddComponent<BoxCollider>();
    BoxCollider& wall = Box("Wall", {0, 0, 5});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // The near faces are at 4.5, 9.5, 11.5 and 13.5. The wall is made last, so creation order does
    // not match this order.
    const std::array<const Collider*, 4> nearestFirst = {&wall, &hipsBox, &torso, &headBox};
    // Each size from 1 to 4 must be filled completely with the nearest colliders, so a body's
    // parts may take only the places left after the wall.
    for (size_t size = 1; size <= nearestFirst.size(); ++size)
    {
        SCOPED_TRACE(testing::Message() << "buffer of " << size);
        std::array<RaycastHit, 4> hits{};
        ASSERT_EQ(Physics::RaycastNonAlloc(ray, std::span<RaycastHit>(hits.data(), size)), static_cast<int>(size));
        for (size_t i = 0; i < size; ++i)
            EXPECT_EQ(hits[i].collider, nearestFirst[i]) << "hit " << i;
        EXPECT_NEAR(hits[0].distance, 4.5f, kRayTolerance);
    }
}

TEST_F(RaycastTest, RayRightAfterAMoveHitsTheNewPose)
{
    struct Case
    {
        const char* name;
        // Builds a collider off the ray at x = 5 and returns what moves it onto that ray.
        std::function<std::function<void()>(RaycastTest&)> build;
    };
    const Case cases[] = {
        {"static collider",
         [](RaycastTest& t) -> std::function<void()> {
             Transform& tr = t.Box("B", {0, 0, 10}).GetTransform();
             return [&tr] { tr.SetPosition({5, 0, 10}); };
         }},
        {"parent of a static collider",
         [](RaycastTest& t) -> std::function<void()> {
             // Only the parent is moved. The child's local position stays the same, yet its
             // collider must arrive at x = 5.
             GameObject& parent = t.Make("Parent", {0, 0, 0});
             t.Make("Child", {0, 0, 10}, {}, &parent.GetTransform()).AddComponent<BoxCollider>();
             return [&parent] { parent.GetTransform().SetPosition({5, 0, 0}); };
         }},
        {"kinematic body",
         [](RaycastTest& t) -> std::function<void()> {
             BoxCollider& box = t.Box("B", {0, 0, 10});
             Body(box).SetIsKinematic(true);
             return [&box] { box.GetTransform().SetPosition({5, 0, 10}); };
         }},
        {"dynamic body placed by hand",
         [](RaycastTest& t) -> std::function<void()> {
             BoxCollider& box = t.Box("B", {0, 0, 10});
             Body(box).SetUseGravity(false);
             return [&box] { box.GetTransform().SetPosition({5, 0, 10}); };
         }},
        {"rotation",
         [](RaycastTest& t) -> std::function<void()> {
             // A long thin box along Z at x = 2.5, turned to lie along X across x = 5.
             BoxCollider& box = t.Box("B", {2.5f, 0, 10}, {0.2f, 0.2f, 8.0f});
             // Before the turn the box covers x from 2.4 to 2.6. Afterwards its length of 8 covers
             // x from -1.5 to 6.5, with its near face at 9.9.
             return [&box] { box.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); };
         }},
        {"scale",
         [](RaycastTest& t) -> std::function<void()> {
             BoxCollider& box = t.Box("B", {0, 0, 10});
             // A width of 12 reaches x = 6, past the ray at 5, and the depth stays 1.
             return [&box] { box.GetTransform().SetLocalScale({12, 1, 1}); };
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshScene();
        std::function<void()> move = c.build(*this);
        // Lets physics take in the old pose first, so the later hit depends on noticing the move
        // and not on first registration.
        Step();
        const Ray ray({5, 0, 0}, {0, 0, 1});
        RaycastHit hit;
        ASSERT_FALSE(Physics::Raycast(ray, hit, 40.0f));
        move();
        ASSERT_TRUE(Physics::Raycast(ray, hit, 40.0f)) << "no step in between";
        // This range takes in both near faces in the table, 9.9 for the turned box and 9.5 for the
        // others.
        EXPECT_GT(hit.distance, 9.0f);
        EXPECT_LT(hit.distance, 10.0f);
    }
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsOnTheirCurrentLayerAreHit)
{
    BoxCollider& box = Box("B", {0, 0, 10});
    GameObject& go = box.GetGameObject();
    // Casts anew on each call, against layer 0 only, so every check sees the state left by the
    // line before it.
    auto hits = [] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 40.0f, 1 << 0); };
    ASSERT_TRUE(hits());

    box.SetEnabled(false);
    EXPECT_FALSE(hits()) << "disabled collider";
    box.SetEnabled(true);
    EXPECT_TRUE(hits());

    go.SetActive(false);
    EXPECT_FALSE(hits()) << "inactive object";
    go.SetActive(true);
    EXPECT_TRUE(hits());

    go.SetLayer(5);
    EXPECT_FALSE(hits()) << "moved off the masked layer this frame";
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 40.0f, 1 << 5));
    // Back on the masked layer, so that the last miss can come only from the destruction.
    go.SetLayer(0);

    Destroy(&go);
    // A frame runs before the check so that the destruction has taken effect. The references to
    // the object and its box are not used after this.
    game.RunFrames(1);
    EXPECT_FALSE(hits()) << "destroyed";
}

TEST_F(RaycastTest, HitOnAChildColliderReportsTheColliderAndItsBody)
{
    // One body made of two colliders: its own box and a sphere on a child object.
    BoxCollider& root = Box("Root", {0, 0, 10});
    Rigidbody& body = Body(root);
    body.SetUseGravity(false);
    // At x = 3 the arm is well clear of the root box, which ends at x = 0.5, so a ray there can
    // meet only the arm.
    GameObject& child = Make("Arm", {3, 0, 10}, {}, &root.GetTransform());
    SphereCollider& arm = child.AddComponent<SphereCollider>();
    child.SetLayer(7);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &arm);
    EXPECT_EQ(hit.rigidbody, &body);
    // For a collider that belongs to a body, the hit's transform is the body's and not that of the
    // child that was struck.
    EXPECT_EQ(hit.transform, &root.GetTransform());
    EXPECT_EQ(arm.AttachedRigidbody(), &body);
    EXPECT_NEAR(hit.distance, 9.5f, kRayTolerance);
    // The child's own layer filters it.
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 40.0f, 1 << 0));
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &root);

    // The child follows the body when it moves.
    root.GetTransform().SetPosition({0, 2, 10});
    // The arm is now at (3, 2, 10). This ray passes 2 units above its old place, beyond the radius
    // of 0.5, so it hits only if the child's collider has moved too, with no step run.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 2, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &arm);
}
