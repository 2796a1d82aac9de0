// The peer floor workload (/work/shared/peers/floor-bench) at 60 Hz, through the engine's physics
// layer and through Bullet called as the peer's raw program calls it: 300 static boxes, 20 ragdolls
// of 11 bodies that never sleep (one put back at its spawn pose every 30 ticks), 10 barrels, 20
// props, and each tick 50 closest-hit rays and 5 sphere overlaps before the step. Same layout
// constants, masses, joints and random-number order as the peer; 60 warm-up and 600 measured
// ticks per round, the two sides alternating over the rounds, per-tick percentiles by nearest rank.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "PeerFloor.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PeerFloorPhysicsBench
{
using namespace Engine;
using Clock = std::chrono::steady_clock;
using namespace Bench::PeerFloor;

// Given to Bullet unchanged as linear and angular damping on the raw side; the engine side first
// converts it to a drag, so changing it here changes both.
constexpr float kDamping = 0.1f;
constexpr float kGravity = 9.8f;
// One tick. The raw side also passes it as Bullet's fixed substep, and the engine's drag is
// derived from it, so a different rate needs no other edit.
constexpr float kDt = 1.0f / 60.0f;

// The peer's collision groups, as engine layers: statics, ragdolls, props.
constexpr int kStaticLayer = 8;
// Layer numbers are bit positions in the engine's query masks. The raw side marks the same three
// kinds of body with the group bits 1, 2 and 4.
constexpr int kRagdollLayer = 9;
constexpr int kPropLayer = 10;

// Layout arithmetic runs in double and is narrowed to Bullet's scalar only here, so both sides
// start from the same rounded values.
btVector3 V(double x, double y, double z)
{
    return {static_cast<btScalar>(x), static_cast<btScalar>(y), static_cast<btScalar>(z)};
}

// The axis may have any length except zero, because Bullet's quaternion constructor divides by it.
// The angle is in radians.
btMatrix3x3 AxisAngle(const btVector3& axis, double angle)
{
    return btMatrix3x3(btQuaternion(axis, static_cast<btScalar>(angle)));
}

// Components are copied with no axis swapped or negated, so positions, velocities and joint axes
// mean the same on both sides.
Vector3 ToEngine(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

Quaternion ToEngine(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

// --- The layout, drawn once and built by both sides ---------------------------------------------

struct Part
{
    // Decides how dims is read, which shape is built, and whether the part gets the upright
    // capsule rotation in partLocal.
    bool box;
    /// Box: half extents; capsule: radius and cylinder height (along the part's Z).
    btVector3 dims;
    // Measured from the ragdoll's root, which is the pelvis centre, with the figure standing along
    // +Y.
    btVector3 centre;
    float mass;
};

// A joint between parts a and b, both indices into Layout::parts. Anchor and basis are in the
// ragdoll's root frame, so one definition serves all spawns; each side derives the body-local
// frames from it.
struct JointDef
{
    bool cone;
    int a;
    int b;
    btVector3 anchor;
    btMatrix3x3 basis;
    /// Cone: swing and twist; hinge: lower and upper limit. Radians.
    double p0;
    // For a cone, p0 limits both swing axes alike and p1 limits the twist symmetrically, from -p1
    // to p1.
    double p1;
};

struct StaticBox
{
    btVector3 half;
    btVector3 position;
};

// The pose of the whole figure: a part's world pose is root * partLocal[i]. It is kept for the
// entire run because Pose puts the ragdoll back here on each redrop.
struct RagdollSpawn
{
    btTransform root;
    btVector3 velocity;
};

struct Prop
{
    btVector3 half;
    btTransform pose;
    float mass;
};

// Both floors keep a reference to this rather than a copy, so it must outlive them. partLocal runs
// parallel to parts, and the joints index into the same order.
struct Layout
{
    std::vector<StaticBox> statics;
    std::vector<Part> parts;
    std::vector<btTransform> partLocal;
    std::vector<JointDef> joints;
    std::vector<RagdollSpawn> ragdolls;
    std::vector<Prop> props;
    /// The generator after the layout: each side's queries draw from here.
    Lcg queries;
};

// Everything random comes from one generator in a fixed order: walls, ragdolls, props, then the
// queries. Adding, removing or reordering a draw shifts every later number. Draws go into named
// locals first because C++ does not fix the order in which function arguments are evaluated.
Layout MakeLayout()
{
    Layout l;
    Lcg rng;
    const btVector3 slab = V(2.0, 0.2, 2.0);
    const btVector3 column = V(0.3, 1.5, 0.3);
    // A hundred slabs 4 wide, centred from -18 to 18 on both axes, tile the square from -20 to 20.
    // With centre -0.2 and half height 0.2 their top lies at y = 0.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            l.statics.push_back({slab, V(-18.0 + 4.0 * i, -0.2, -18.0 + 4.0 * j)});
    // Columns 3 high stand on the floor, 5 apart, from -17.5 to 17.5 on both axes.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            l.statics.push_back({column, V(-17.5 + 5.0 * i, 1.5, -17.5 + 5.0 * j)});
    // A low rim, 1.2 high, just outside the slabs: each pass adds one segment to each of the four
    // sides.
    for (int s = 0; s < 10; ++s)
    {
        const double c = -18.0 + 4.0 * s;
        l.statics.push_back({V(2.0, 0.6, 0.1), V(c, 0.6, -20.1)});
        l.statics.push_back({V(2.0, 0.6, 0.1), V(c, 0.6, 20.1)});
        l.statics.push_back({V(0.1, 0.6, 2.0), V(-20.1, 0.6, c)});
        l.statics.push_back({V(0.1, 0.6, 2.0), V(20.1, 0.6, c)});
    }
    // Three draws per wall: x, z, then the direction it runs in. These bring the statics to 100 +
    // 64 + 40 + 96 = 300.
    for (int k = 0; k < 96; ++k)
    {
        const double x = rng.Range(-17.0, 17.0);
        const double z = rng.Range(-17.0, 17.0);
        const bool alongX = rng.Next() < 0.5;
        l.statics.push_back({alongX ? V(1.0, 1.5, 0.1) : V(0.1, 1.5, 1.0), V(x, 1.5, z)});
    }

    const btMatrix3x3 identity = btMatrix3x3::getIdentity();
    // Turns the capsule's own Z axis to +Y, so arms and legs hang upright in the root frame.
    const btMatrix3x3 capsuleUp = AxisAngle(btVector3(1, 0, 0), -kPi / 2);
    // Bullet's cone-twist joint twists about its frame's X axis. This basis points that axis to +Y
    // for spine and neck; twistDown points it to -Y for shoulders and hips.
    const btMatrix3x3 twistUp = AxisAngle(btVector3(0, 0, 1), kPi / 2);
    const btMatrix3x3 twistDown = AxisAngle(btVector3(0, 0, 1), -kPi / 2);
    // Bullet's hinge turns about its frame's Z axis; this basis lays that axis along +X, so elbows
    // and knees bend forwards and backwards.
    const btMatrix3x3 hingeX = AxisAngle(btVector3(0, 1, 0), kPi / 2);
    // The order is a contract: the joints below refer to these rows by index, and DropVelocity
    // picks out 1 and 2. The masses add up to 60.
    l.parts = {
        {true, V(0.16, 0.10, 0.10), V(0, 0, 0), 10.0f},       // pelvis
        {true, V(0.18, 0.22, 0.11), V(0, 0.34, 0), 15.0f},    // chest
        {false, V(0.10, 0.08, 0), V(0, 0.74, 0), 5.0f},       // head
        {false, V(0.05, 0.22, 0), V(0.25, 0.38, 0), 2.5f},    // upper arm L
        {false, V(0.045, 0.20, 0), V(0.25, 0.06, 0), 1.5f},   // lower arm L
        {false, V(0.05, 0.22, 0), V(-0.25, 0.38, 0), 2.5f},   // upper arm R
        {false, V(0.045, 0.20, 0), V(-0.25, 0.06, 0), 1.5f},  // lower arm R
        {false, V(0.07, 0.30, 0), V(0.09, -0.33, 0), 7.0f},   // thigh L
        {false, V(0.055, 0.32, 0), V(0.09, -0.80, 0), 4.0f},  // shin L
        {false, V(0.07, 0.30, 0), V(-0.09, -0.33, 0), 7.0f},  // thigh R
        {false, V(0.055, 0.32, 0), V(-0.09, -0.80, 0), 4.0f}, // shin R
    };
    for (const Part& p : l.parts)
        l.partLocal.emplace_back(p.box ? identity : capsuleUp, p.centre);
    // Elbow and knee anchors sit midway between the capsule ends. The upper arm ends at 0.38 -
    // (0.11 + 0.05) = 0.22 and the lower arm starts at 0.06 + (0.10 + 0.045) = 0.205, which gives
    // 0.2125. Elbow and knee limits have opposite signs, so they fold in opposite directions.
    l.joints = {
        {true, 0, 1, V(0, 0.11, 0), twistUp, 0.5, 0.35},
        {true, 1, 2, V(0, 0.58, 0), twistUp, 0.7, 0.7},
        {true, 1, 3, V(0.25, 0.52, 0), twistDown, 1.4, 0.8},
        {false, 3, 4, V(0.25, 0.2125, 0), hingeX, -2.3, 0.05},
        {true, 1, 5, V(-0.25, 0.52, 0), twistDown, 1.4, 0.8},
        {false, 5, 6, V(-0.25, 0.2125, 0), hingeX, -2.3, 0.05},
        {true, 0, 7, V(0.09, -0.105, 0), twistDown, 1.0, 0.35},
        {false, 7, 8, V(0.09, -0.5675, 0), hingeX, -0.05, 2.3},
        {true, 0, 9, V(-0.09, -0.105, 0), twistDown, 1.0, 0.35},
        {false, 9, 10, V(-0.09, -0.5675, 0), hingeX, -0.05, 2.3},
    };
    // Five columns by four rows, each spot shifted by up to 1.5. Ragdoll 7 has gx = 2 and gz = 1,
    // so it starts around x = 0, z = -4.5. Six draws per ragdoll.
    for (int r = 0; r < kRagdolls; ++r)
    {
        const int gx = r % 5;
        const int gz = r / 5;
        const double x = -16.0 + 8.0 * gx + rng.Range(-1.5, 1.5);
        const double z = -13.5 + 9.0 * gz + rng.Range(-1.5, 1.5);
        const double y = rng.Range(4.5, 7.5);
        const double yaw = rng.Range(0.0, 2.0 * kPi);
        const double vx = rng.Range(-2.0, 2.0);
        const double vz = rng.Range(-2.0, 2.0);
        l.ragdolls.push_back({btTransform(AxisAngle(btVector3(0, 1, 0), yaw), V(x, y, z)), V(vx, 0, vz)});
    }
    // Six columns by five rows, dropped from above the ragdolls. The first ten are barrels of
    // fixed size and use four draws; the other twenty use seven, as their extents are drawn too.
    // Moving the limit of 10 would therefore shift the query numbers.
    for (int p = 0; p < 30; ++p)
    {
        const int gx = p % 6;
        const int gz = p / 6;
        const double x = -15.0 + 6.0 * gx + rng.Range(-1.5, 1.5);
        const double z = -14.0 + 7.0 * gz + rng.Range(-1.5, 1.5);
        const double y = rng.Range(9.5, 12.0);
        const double yaw = rng.Range(0.0, 2.0 * kPi);
        const btTransform pose(AxisAngle(btVector3(0, 1, 0), yaw), V(x, y, z));
        if (p < 10)
        {
            l.props.push_back({V(0.3, 0.45, 0.3), pose, 40.0f});
            continue;
        }
        const double hx = rng.Range(0.15, 0.4);
        const double hy = rng.Range(0.15, 0.4);
        const double hz = rng.Range(0.15, 0.4);
        // The mass from the float extents, as the peer computes it.
        const btVector3 h = V(hx, hy, hz);
        // Volume from half extents (8 * hx * hy * hz) times a density of 300. The drawn sizes give
        // from 8.1 for three extents of 0.15 up to 153.6 for three of 0.4.
        const double mass = std::max(1.0, 8.0 * double(h.x()) * double(h.y()) * double(h.z()) * 300.0);
        l.props.push_back({h, pose, static_cast<float>(mass)});
    }
    // Taken after the last prop has been drawn, so the query sequence continues the layout's. Each
    // Run copies it again, which gives every round and both sides the same targets.
    l.queries = rng;
    return l;
}

/// The linear velocity a ragdoll part is dropped with: the push, and a lean for chest and head.
btVector3 DropVelocity(const RagdollSpawn& spawn, size_t part)
{
    // The extra 1.5 points along the figure's own +Z, turned by its spawn yaw, so every ragdoll
    // topples in its own direction.
    btVector3 v = spawn.velocity;
    if (part == 1 || part == 2)
        v += (spawn.root.getBasis() * btVector3(0, 0, 1)) * btScalar(1.5);
    return v;
}

/// The camera of tick `n` and a ray target drawn from `rng`, as the peer draws them.
btVector3 Camera(int n)
{
    // One full circle takes kTicks ticks. Tick 0 is at (30, 12, 0) and tick 150 at (0, 12, 30).
    // Warm-up ticks count in n, so the last 60 ticks of a round revisit the first 60 positions.
    const double a = 2.0 * kPi * double(n) / double(kTicks);
    return V(kCameraRadius * std::cos(a), kCameraHeight, kCameraRadius * std::sin(a));
}

// --- Results --------------------------------------------------------------------------------------

struct Round
{
    // The three time series are in microseconds, with one entry per measured tick; warm-up ticks
    // are left out.
    std::vector<double> tick;
    std::vector<double> query;
    std::vector<double> step;
    // Both counts cover all 660 ticks, warm-up included, unlike the times. Comparing them between
    // the two sides shows whether the queries found similar worlds.
    int64_t rayHits = 0;
    int64_t overlapResults = 0;
    /// Widest any joint stood open after a measured tick, and after the last one (metres).
    double worstJointGap = 0;
    double endJointGap = 0;
    double endMeanY = 0;
    int endBelowFloor = 0;
    double endMaxSpeed = 0;

    /// One measured tick: started at t0, queries q0..q1, step q1..s1, pose copied by t1.
    using TimePoint = std::chrono::steady_clock::time_point;
    // The tick time spans more than query plus step: it also holds the redrop, the engine side's
    // wake-up calls and the copying of poses. The joint gap is computed after t1 is taken, so its
    // cost is in none of the figures.
    void Record(TimePoint t0, TimePoint q0, TimePoint q1, TimePoint s1, TimePoint t1, double jointGap)
    {
        tick.push_back(UsBetween(t0, t1));
        query.push_back(UsBetween(q0, q1));
        step.push_back(UsBetween(q1, s1));
        endJointGap = jointGap;
        worstJointGap = std::max(worstJointGap, jointGap);
    }
};

// --- Raw Bullet, as the peer's program calls it ----------------------------------------------------

/// Every penetrating contact, up to the result limit.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback
{
    // The query sphere itself, needed to tell which of the two objects in a contact is the other
    // one.
    const btCollisionObject* self = nullptr;
    std::array<const btCollisionObject*, kMaxResults> results{};
    int count = 0;

    // Bullet calls this per contact point and may pass the pair in either order, hence the
    // comparison with self. It also reports points that are merely close, with a positive
    // distance, and these are dropped. A body touching at several points is entered several times.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override
    {
        if (count < kMaxResults && cp.getDistance() <= 0)
            results[static_cast<size_t>(count++)] =
                w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        return 0;
    }
};

// Builds the layout directly in a Bullet world and runs the ticks on it. The unique_ptr vectors
// own shapes, bodies and constraints; dynamic, partShapes, ragdolls and anchors only borrow from
// them.
class RawFloor
{
  public:
    explicit RawFloor(const Layout& layout) : l(layout)
    {
        world.setGravity(btVector3(0, -kGravity, 0));
        // This object is never added to the world. It is only handed to contactTest, so the rays
        // cannot hit it and it pushes nothing.
        sphereObject.setCollisionShape(&sphere);
        for (const StaticBox& s : l.statics)
            AddStatic(Box(s.half), s.position);
        // One shape per part, shared by all ragdolls, so partShapes keeps the order of parts.
        for (const Part& p : l.parts)
        {
            if (p.box)
                partShapes.push_back(Box(p.dims));
            else
            {
                // Bullet's height is the cylinder alone, without the caps; the engine's collider
                // is given the full height instead.
                shapes.push_back(std::make_unique<btCapsuleShapeZ>(p.dims.x(), p.dims.y()));
                partShapes.push_back(shapes.back().get());
            }
        }
        for (const RagdollSpawn& spawn : l.ragdolls)
        {
            std::vector<btRigidBody*> made;
            for (size_t i = 0; i < l.parts.size(); ++i)
                made.push_back(AddRigid(partShapes[i], spawn.root * l.partLocal[i], l.parts[i].mass, 2));
            for (const JointDef& jd : l.joints)
            {
                // The joint's frame in the world, then seen from each body. As both come from the
                // same frame at the spawn pose, the joint starts with no gap and no strain.
                const btTransform jw = spawn.root * btTransform(jd.basis, jd.anchor);
                btRigidBody& a = *made[static_cast<size_t>(jd.a)];
                btRigidBody& b = *made[static_cast<size_t>(jd.b)];
                const btTransform fa = a.getWorldTransform().inverse() * jw;
                const btTransform fb = b.getWorldTransform().inverse() * jw;
                anchors.push_back({&a, &b, fa.getOrigin(), fb.getOrigin()});
                if (jd.cone)
                {
                    auto c = std::make_unique<btConeTwistConstraint>(a, b, fa, fb);
                    // Both swings, the twist, then softness, bias factor and relaxation factor.
                    c->setLimit(btScalar(jd.p0), btScalar(jd.p0), btScalar(jd.p1), 0.8f, 0.3f, 1.0f);
                    constraints.push_back(std::move(c));
                }
                else
                {
                    auto h = std::make_unique<btHingeConstraint>(a, b, fa, fb);
                    h->setLimit(btScalar(jd.p0), btScalar(jd.p1), 0.9f, 0.3f, 1.0f);
                    constraints.push_back(std::move(h));
                }
                // The flag turns off collisions between the two linked bodies, which would
                // otherwise push against each other at the joint.
                world.addConstraint(constraints.back().get(), true);
            }
            ragdolls.push_back(std::move(made));
            // The bodies already stand at their spawn pose; this call gives them their drop
            // velocities.
            Pose(ragdolls.size() - 1);
        }
        for (const Prop& p : l.props)
            AddRigid(Box(p.half), p.pose, p.mass, 4);
    }

    // The members declared after the world are destroyed before it, so its own destructor would
    // reach bodies that are already freed. Everything is therefore taken out first, constraints
    // before the bodies they link, and from the back because each removal shrinks the list.
    ~RawFloor()
    {
        for (int i = world.getNumConstraints() - 1; i >= 0; --i)
            world.removeConstraint(world.getConstraint(i));
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    // Runs one round: redrop, queries, step, copying of poses, with a clock reading between the
    // phases. EngineFloor::Run must keep the same phases and the same draws, or the two results
    // stop being comparable.
    Round Run()
    {
        Round round;
        Lcg rng = l.queries;
        std::vector<btTransform> synced(dynamic.size());
        for (int n = 0; n < kWarmup + kTicks; ++n)
        {
            const auto t0 = Clock::now();
            // One ragdoll at a time, in turn: n = 30 resets ragdoll 0, n = 60 ragdoll 1, n = 600
            // ragdoll 19, and n = 630 starts over with 0. Tick 0 is skipped because the
            // constructor has just posed them.
            if (n > 0 && n % kRedropEvery == 0)
                Pose(static_cast<size_t>((n / kRedropEvery - 1) % kRagdolls));
            const auto q0 = Clock::now();
            Queries(n, rng, round);
            const auto q1 = Clock::now();
            // With the elapsed time equal to the fixed substep and at most one substep, each call
            // advances the world by exactly one step.
            world.stepSimulation(kDt, 1, kDt);
            const auto s1 = Clock::now();
            // Stands for a game reading every pose back after the step. DoNotOptimize keeps the
            // compiler from dropping the copy, whose result is not otherwise used.
            for (size_t i = 0; i < dynamic.size(); ++i)
                synced[i] = dynamic[i]->getWorldTransform();
            benchmark::DoNotOptimize(synced.data());
            const auto t1 = Clock::now();
            if (n >= kWarmup)
                round.Record(t0, q0, q1, s1, t1, JointGap());
        }
        // The end state is a check on the simulation rather than a timing: bodies that fell
        // through the floor, or that fly off, show up here.
        for (const btRigidBody* b : dynamic)
        {
            const double y = b->getWorldTransform().getOrigin().y();
            round.endMeanY += y / static_cast<double>(dynamic.size());
            round.endBelowFloor += y < -1.0 ? 1 : 0;
            round.endMaxSpeed = std::max(round.endMaxSpeed, double(b->getLinearVelocity().length()));
        }
        return round;
    }

  private:
    // The returned pointer stays valid while shapes grows, since only the unique_ptrs move and not
    // the shapes.
    btBoxShape* Box(const btVector3& half)
    {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        return static_cast<btBoxShape*>(shapes.back().get());
    }

    void AddStatic(btCollisionShape* shape, const btVector3& position)
    {
        // A mass of zero is what makes a Bullet body static; it needs no inertia.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        info.m_startWorldTransform = btTransform(btMatrix3x3::getIdentity(), position);
        info.m_friction = 1.0f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // Statics pair only with dynamic bodies.
        world.addRigidBody(bodies.back().get(), 1, 6);
    }

    // Adds a moving body; mass must be above zero. The group is 2 for ragdoll parts and 4 for
    // props, and the mask 7 lets both collide with statics, ragdolls and props.
    btRigidBody* AddRigid(btCollisionShape* shape, const btTransform& pose, float mass, int group)
    {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = 1.0f;
        info.m_restitution = 0;
        info.m_linearDamping = kDamping;
        info.m_angularDamping = kDamping;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        // Without this, Bullet would put resting bodies to sleep and the step would get cheaper as
        // the pile settles.
        b->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b, group, 7);
        dynamic.push_back(b);
        return b;
    }

    // Puts a ragdoll back at its spawn with its drop velocity. The interpolation copies are
    // written as well, so that no trace of the old pose or motion remains in the body.
    void Pose(size_t r)
    {
        const RagdollSpawn& spawn = l.ragdolls[r];
        for (size_t i = 0; i < ragdolls[r].size(); ++i)
        {
            btRigidBody& b = *ragdolls[r][i];
            const btTransform t = spawn.root * l.partLocal[i];
            const btVector3 v = DropVelocity(spawn, i);
            b.setWorldTransform(t);
            b.setInterpolationWorldTransform(t);
            b.setLinearVelocity(v);
            b.setInterpolationLinearVelocity(v);
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
    }

    // The draws must stay in this order, x before z and rays before spheres, because the engine's
    // Queries takes the same numbers from its own copy of the generator.
    void Queries(int n, Lcg& rng, Round& round)
    {
        const btVector3 camera = Camera(n);
        for (int i = 0; i < kRays; ++i)
        {
            const double tx = rng.Range(-20.0, 20.0);
            const double tz = rng.Range(-20.0, 20.0);
            // The ray has a fixed length and does not end at its target. From (30, 12, 0) to the
            // origin is about 32.3, so that ray runs on for 7.7 more; a target further than 40
            // away is not reached.
            const btVector3 to = camera + (V(tx, 0, tz) - camera).normalized() * btScalar(kRayLength);
            btCollisionWorld::ClosestRayResultCallback callback(camera, to);
            callback.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            // Bits 1 and 2: rays hit statics and ragdolls but pass through props. The overlaps
            // below use 6, which is ragdolls and props without statics.
            callback.m_collisionFilterMask = 3;
            world.rayTest(camera, to, callback);
            round.rayHits += callback.hasHit() ? 1 : 0;
        }
        for (int i = 0; i < kOverlaps; ++i)
        {
            const double cx = rng.Range(-18.0, 18.0);
            const double cz = rng.Range(-18.0, 18.0);
            sphereObject.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), V(cx, 1.0, cz)));
            OverlapCallback callback;
            callback.self = &sphereObject;
            callback.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            callback.m_collisionFilterMask = 6;
            world.contactTest(&sphereObject, callback);
            round.overlapResults += callback.count;
        }
    }

    // The largest distance between the two points that each joint should hold together, one
    // carried by either body. Zero means every joint is closed.
    double JointGap() const
    {
        double worst = 0;
        for (const Anchor& j : anchors)
            worst =
                std::max(worst, double((j.a->getWorldTransform() * j.inA).distance(j.b->getWorldTransform() * j.inB)));
        return worst;
    }

    struct Anchor
    {
        const btRigidBody* a;
        const btRigidBody* b;
        btVector3 inA;
        btVector3 inB;
    };

    const Layout& l;
    std::vector<Anchor> anchors;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Holds pointers to the four objects declared above it, so they must be built before it and
    // destroyed after it. Keep this order.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<btRigidBody*> dynamic;
    std::vector<btCollisionShape*> partShapes;
    std::vector<std::vector<btRigidBody*>> ragdolls;
    btSphereShape sphere{kSphereRadius};
    btCollisionObject sphereObject;
};

// --- The engine ----------------------------------------------------------------------------------

class EngineFloor
{
  public:
    // Builds the same layout from game objects and components. The order of creation follows
    // RawFloor: statics, ragdolls part by part, then props.
    explicit EngineFloor(const Layout& layout) : l(layout)
    {
        ApplicationOptions options;
        options.startScene = "PeerFloorPhysics";
        app = std::make_unique<Application>(options);
        // An empty scene, registered before Boot because the options name it as the start scene;
        // the constructor fills it afterwards.
        SceneManager::RegisterScene("PeerFloorPhysics", [](Scene&, const std::string&) {});
        app->Boot();
        Physics::SetGravity({0, -kGravity, 0});
        // Bullet's damping d scales velocity by (1 - d)^dt; the engine's drag by 1 / (1 + drag dt).
        drag = (std::pow(1.0f - kDamping, -kDt) - 1.0f) / kDt;

        // One counter runs through statics, parts and props, so each object's name has its own
        // number.
        int index = 0;
        for (const StaticBox& s : l.statics)
        {
            GameObject& go = GameObject::Create("Static" + std::to_string(index++));
            go.SetLayer(kStaticLayer);
            go.GetTransform().SetPosition(ToEngine(s.position));
            go.AddComponent<BoxCollider>().SetSize(ToEngine(s.half * 2));
        }
        for (const RagdollSpawn& spawn : l.ragdolls)
        {
            std::vector<Rigidbody*> made;
            for (size_t i = 0; i < l.parts.size(); ++i)
            {
                const Part& p = l.parts[i];
                GameObject& go = GameObject::Create("Part" + std::to_string(index++));
                if (p.box)
                    go.AddComponent<BoxCollider>().SetSize(ToEngine(p.dims * 2));
                else
                {
                    auto& capsule = go.AddComponent<CapsuleCollider>();
                    // Direction 2 is the Z axis, along which the layout defines its capsules;
                    // partLocal then turns them upright.
                    capsule.SetDirection(2);
                    capsule.SetRadius(p.dims.x());
                    // The cylinder plus both caps: an upper arm is 0.22 + 2 * 0.05 = 0.32 long.
                    capsule.SetHeight(p.dims.y() + 2 * p.dims.x());
                }
                made.push_back(&AddBody(go, spawn.root * l.partLocal[i], p.mass, kRagdollLayer));
            }
            for (const JointDef& jd : l.joints)
                AddJoint(jd, *made[static_cast<size_t>(jd.a)], *made[static_cast<size_t>(jd.b)]);
            ragdolls.push_back(std::move(made));
        }
        for (const Prop& p : l.props)
        {
            GameObject& go = GameObject::Create("Prop" + std::to_string(index++));
            go.AddComponent<BoxCollider>().SetSize(ToEngine(p.half * 2));
            AddBody(go, p.pose, p.mass, kPropLayer);
        }
        for (size_t r = 0; r < ragdolls.size(); ++r)
            Pose(r);
        // The first tick casts its rays before any Simulate call, so the transforms written above
        // are synchronised here, outside the timed loop.
        Physics::SyncTransforms();
    }

    EngineFloor(const EngineFloor&) = delete;
    EngineFloor& operator=(const EngineFloor&) = delete;

    // The same phases as RawFloor::Run. The wake-up calls fall between t0 and q0, so they count
    // towards the tick but not towards query or step. Physics is stepped directly, without running
    // an application frame.
    Round Run()
    {
        Round round;
        Lcg rng = l.queries;
        std::vector<std::pair<Vector3, Quaternion>> synced(dynamic.size());
        for (int n = 0; n < kWarmup + kTicks; ++n)
        {
            const auto t0 = Clock::now();
            if (n > 0 && n % kRedropEvery == 0)
                Pose(static_cast<size_t>((n / kRedropEvery - 1) % kRagdolls));
            // The peer's bodies never sleep.
            for (Rigidbody* b : dynamic)
                b->WakeUp();
            const auto q0 = Clock::now();
            Queries(n, rng, round);
            const auto q1 = Clock::now();
            Physics::Simulate(kDt);
            const auto s1 = Clock::now();
            for (size_t i = 0; i < dynamic.size(); ++i)
            {
                const Transform& t = dynamic[i]->GetTransform();
                synced[i] = {t.Position(), t.Rotation()};
            }
            benchmark::DoNotOptimize(synced.data());
            const auto t1 = Clock::now();
            if (n >= kWarmup)
                round.Record(t0, q0, q1, s1, t1, JointGap());
        }
        for (const Rigidbody* b : dynamic)
        {
            const double y = b->Position().y;
            round.endMeanY += y / static_cast<double>(dynamic.size());
            round.endBelowFloor += y < -1.0 ? 1 : 0;
            round.endMaxSpeed = std::max(round.endMaxSpeed, double(b->Velocity().Magnitude()));
        }
        return round;
    }

  private:
    // The collider is added by the caller beforehand; this sets layer, pose and body. The one drag
    // value serves both linear and angular motion, as kDamping does on the raw side.
    Rigidbody& AddBody(GameObject& go, const btTransform& pose, float mass, int layer)
    {
        go.SetLayer(layer);
        go.GetTransform().SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetDrag(drag);
        body.SetAngularDrag(drag);
        // The peer does not clamp spins.
        body.SetMaxAngularVelocity(1e6f);
        dynamic.push_back(&body);
        return body;
    }

    /// The peer's joint, on the first body and tied to the second, its frame in the first body's.
    void AddJoint(const JointDef& jd, Rigidbody& a, Rigidbody& b)
    {
        // The spawn pose cancels out: (root * A)⁻¹ * (root * J) equals A⁻¹ * J. The frame in the
        // first body can thus be computed from the layout alone and is the same for every ragdoll.
        const btTransform frame = l.partLocal[static_cast<size_t>(jd.a)].inverse() * btTransform(jd.basis, jd.anchor);
        const btMatrix3x3& axes = frame.getBasis();
        GameObject& go = a.GetGameObject();
        if (jd.cone)
        {
            auto& joint = go.AddComponent<CharacterJoint>();
            joint.SetConnectedBody(&b);
            // Twist about the frame's X axis, the first swing about its Y.
            joint.SetAxis(ToEngine(axes.getColumn(0)));
            joint.SetSwingAxis(ToEngine(axes.getColumn(1)));
            // The engine takes degrees: the spine's swing of 0.5 radians becomes about 28.6 and
            // its twist of 0.35 about 20.1.
            const float swing = static_cast<float>(jd.p0) * Mathf::Rad2Deg;
            const float twist = static_cast<float>(jd.p1) * Mathf::Rad2Deg;
            joint.SetSwingLimits(swing, swing);
            joint.SetTwistLimits(-twist, twist);
            joint.SetAnchor(ToEngine(frame.getOrigin()));
            joints.push_back(&joint);
        }
        else
        {
            auto& joint = go.AddComponent<HingeJoint>();
            joint.SetConnectedBody(&b);
            // Column 2 is the frame's Z axis, the one Bullet's hinge turns about. An elbow's
            // limits of -2.3 and 0.05 become about -131.8 and 2.9 degrees.
            joint.SetAxis(ToEngine(axes.getColumn(2)));
            joint.SetUseLimits(true);
            joint.SetLimits(static_cast<float>(jd.p0) * Mathf::Rad2Deg, static_cast<float>(jd.p1) * Mathf::Rad2Deg);
            joint.SetAnchor(ToEngine(frame.getOrigin()));
            joints.push_back(&joint);
        }
    }

    // The counterpart of RawFloor::Pose, but the pose is set through the Transform and the
    // velocities through the Rigidbody, as game code would do it.
    void Pose(size_t r)
    {
        const RagdollSpawn& spawn = l.ragdolls[r];
        for (size_t i = 0; i < ragdolls[r].size(); ++i)
        {
            Rigidbody& b = *ragdolls[r][i];
            const btTransform t = spawn.root * l.partLocal[i];
            b.GetTransform().SetPositionAndRotation(ToEngine(t.getOrigin()), ToEngine(t.getRotation()));
            b.SetVelocity(ToEngine(DropVelocity(spawn, i)));
            b.SetAngularVelocity({});
        }
    }

    void Queries(int n, Lcg& rng, Round& round)
    {
        const Vector3 camera = ToEngine(Camera(n));
        // Layers 8 and 9, so the mask is 256 + 512 = 768: the same kinds of body that the raw side
        // selects with 3. The overlap mask, 512 + 1024, matches its 6.
        constexpr int rayMask = (1 << kStaticLayer) | (1 << kRagdollLayer);
        constexpr int overlapMask = (1 << kRagdollLayer) | (1 << kPropLayer);
        for (int i = 0; i < kRays; ++i)
        {
            const double tx = rng.Range(-20.0, 20.0);
            const double tz = rng.Range(-20.0, 20.0);
            const Vector3 target{static_cast<float>(tx), 0.0f, static_cast<float>(tz)};
            RaycastHit hit;
            round.rayHits += Physics::Raycast(Ray(camera, target - camera), hit, kRayLength, rayMask) ? 1 : 0;
        }
        for (int i = 0; i < kOverlaps; ++i)
        {
            const double cx = rng.Range(-18.0, 18.0);
            const double cz = rng.Range(-18.0, 18.0);
            const Vector3 centre{static_cast<float>(cx), 1.0f, static_cast<float>(cz)};
            // The array is overwritten by each query; only the returned count is used. Reusing it
            // avoids an allocation per call.
            round.overlapResults += Physics::OverlapSphereNonAlloc(centre, kSphereRadius, results, overlapMask);
        }
    }

    // Measures the same gap as the raw side, but from the engine's transforms and joint anchors,
    // so it shows the poses a game would see.
    double JointGap() const
    {
        double worst = 0;
        for (const Joint* j : joints)
        {
            const Transform& other = j->ConnectedBody()->GetTransform();
            const Vector3 a = j->GetTransform().TransformPoint(j->Anchor());
            const Vector3 b = other.Position() + other.Rotation() * j->ConnectedAnchor();
            worst = std::max(worst, double(Vector3::Distance(a, b)));
        }
        return worst;
    }

    const Layout& l;
    std::unique_ptr<Application> app;
    std::vector<const Joint*> joints;
    // Computed once in the constructor. A damping of 0.1 at 60 Hz gives about 0.1055.
    float drag = 0.0f;
    std::vector<Rigidbody*> dynamic;
    std::vector<std::vector<Rigidbody*>> ragdolls;
    std::array<Collider*, kMaxResults> results{};
};

// --- The benchmark ---------------------------------------------------------------------------------

/// Rounds of 660 ticks, engine and raw in turn; the counters are medians over the rounds (µs).
void BM_PeerFloorPhysics(benchmark::State& state)
{
    // Made once, before the loop, so that all rounds share it and it outlives every floor that
    // refers to it.
    const Layout layout = MakeLayout();
    const int rounds = static_cast<int>(state.range(0));
    std::vector<Stats> engineTick;
    std::vector<Stats> rawTick;
    std::vector<Stats> engineQuery;
    std::vector<Stats> rawQuery;
    std::vector<Stats> engineStep;
    std::vector<Stats> rawStep;
    Round lastEngine;
    Round lastRaw;
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r)
        {
            {
                // Each side lives only inside its own block, so the engine's world is gone before
                // the raw one is built and neither runs beside the other.
                EngineFloor engine(layout);
                lastEngine = engine.Run();
            }
            {
                auto raw = std::make_unique<RawFloor>(layout);
                lastRaw = raw->Run();
            }
            engineTick.push_back(StatsOf(lastEngine.tick));
            rawTick.push_back(StatsOf(lastRaw.tick));
            engineQuery.push_back(StatsOf(lastEngine.query));
            rawQuery.push_back(StatsOf(lastRaw.query));
            engineStep.push_back(StatsOf(lastEngine.step));
            rawStep.push_back(StatsOf(lastRaw.step));
        }
    // Takes the middle value after sorting, or the upper of the two middle ones for an even count.
    // With three rounds that is v[1]. It needs at least one round.
    auto median = [](const std::vector<Stats>& all, double Stats::*field) {
        std::vector<double> v;
        for (const Stats& s : all)
            v.push_back(s.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["engine_tick_p50"] = median(engineTick, &Stats::p50);
    state.counters["engine_tick_p99"] = median(engineTick, &Stats::p99);
    state.counters["raw_tick_p50"] = median(rawTick, &Stats::p50);
    state.counters["raw_tick_p99"] = median(rawTick, &Stats::p99);
    // A ratio of the two medians, not a median of per-round ratios; above 1 the engine takes
    // longer than raw Bullet.
    state.counters["ratio_p50"] = median(engineTick, &Stats::p50) / median(rawTick, &Stats::p50);
    state.counters["ratio_p99"] = median(engineTick, &Stats::p99) / median(rawTick, &Stats::p99);
    state.counters["engine_query_p50"] = median(engineQuery, &Stats::p50);
    state.counters["raw_query_p50"] = median(rawQuery, &Stats::p50);
    state.counters["engine_step_p50"] = median(engineStep, &Stats::p50);
    state.counters["engine_step_p99"] = median(engineStep, &Stats::p99);
    state.counters["raw_step_p50"] = median(rawStep, &Stats::p50);
    state.counters["raw_step_p99"] = median(rawStep, &Stats::p99);
    // From here on the counters describe the last round only. They tell whether both sides
    // simulated much the same scene, without which the times could not be compared.
    state.counters["engine_ray_hits"] = static_cast<double>(lastEngine.rayHits);
    state.counters["raw_ray_hits"] = static_cast<double>(lastRaw.rayHits);
    state.counters["engine_overlaps"] = static_cast<double>(lastEngine.overlapResults);
    state.counters["raw_overlaps"] = static_cast<double>(lastRaw.overlapResults);
    state.counters["engine_end_mean_y"] = lastEngine.endMeanY;
    state.counters["raw_end_mean_y"] = lastRaw.endMeanY;
    state.counters["engine_worst_joint_gap"] = lastEngine.worstJointGap;
    state.counters["raw_worst_joint_gap"] = lastRaw.worstJointGap;
    state.counters["engine_end_joint_gap"] = lastEngine.endJointGap;
    state.counters["raw_end_joint_gap"] = lastRaw.endJointGap;
    state.counters["engine_end_max_speed"] = lastEngine.endMaxSpeed;
    state.counters["raw_end_max_speed"] = lastRaw.endMaxSpeed;
    state.counters["engine_below_floor"] = lastEngine.endBelowFloor;
    state.counters["raw_below_floor"] = lastRaw.endBelowFloor;
}
// The argument is the number of rounds. One iteration already holds 3 rounds * 2 sides * 660 ticks
// = 3960 ticks, so the library is told not to repeat it.
BENCHMARK(BM_PeerFloorPhysics)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace PeerFloorPhysicsBench
