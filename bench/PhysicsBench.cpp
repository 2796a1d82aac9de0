// Physics on a scene the size of a tower floor (about 300 static colliders and 20 ragdolls):
// closest ray, 5-hit ray, 500-entry sphere overlap and a fixed step with 20 falling ragdolls.
// Each runs through the engine and, in the same process, against Bullet called directly on an
// equal scene doing the same work (statics kept out of pairs with each other, queries walking the
// broadphase with the same exact shape tests), so the ratio of the two is the wrapper's cost.
// Bullet's own queries (GJK-based rayTest and contactTest) are timed beside them for reference.
#include "AllocationCounter.h"
#include "BulletTwin.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BackendBulletShapes.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace PhysicsBench
{
using namespace Engine;

// RagdollSpot lays these out in rows of four, so 20 fills five rows; a larger number adds rows
// further along z, and from row six they land beyond the floor's edge at z = 12.
constexpr int kRagdolls = 20;
constexpr float kStep = 0.02f;
// At 0.02 s a step, 100 steps make 2 simulated seconds for each drop before the poses are put
// back.
constexpr int kStepsPerDrop = 100;
constexpr float kRayLength = 40.0f;

using Bench::Bt;
using Bench::Pose;
/// A small deterministic generator, so both scenes and all runs see the same layout.
struct Lcg
{
    // A fixed seed: a new Lcg repeats the same sequence, so the order and number of draws decide
    // the scene. An extra draw anywhere shifts everything drawn after it.
    uint32_t state = 12345u;
    float Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which is the modulus this generator relies on.
        state = state * 1664525u + 1013904223u;
        // The shift drops the eight lowest bits, the least random ones of such a generator, and
        // leaves 24, which a float holds exactly. The result runs from 0 to just under 1: (2^24 -
        // 1) / 2^24 at most.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // Linear mapping of one draw: Range(0.3, 1.2) with a draw of 0.5 gives 0.75.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// One static collider: the centre of the box, its full edge lengths, and a turn about the y axis
// in degrees.
struct StaticBox
{
    Vector3 position;
    Vector3 size;
    float yaw;
};

// Returns 300 boxes: 1 floor, 4 walls and 17 * 17 + 6 = 295 props. The result is the same on each
// call because the generator is created inside.
std::vector<StaticBox> Layout()
{
    std::vector<StaticBox> boxes;
    // Centred at y = -0.5 and 1 thick, so its top surface is at y = 0, the level the walls and
    // props are built up from.
    boxes.push_back({{0, -0.5f, 0}, {24, 1, 24}, 0}); // the floor
    for (int side = 0; side < 4; ++side)              // walls
    {
        const float a = static_cast<float>(side) * 90.0f;
        // Turning (0, 0, 12) by 0, 90, 180 and 270 degrees puts one wall centre on each edge of
        // the 24 by 24 floor. The same angle turns the wall itself, so its 24-long side follows
        // the edge.
        const Vector3 out = Quaternion::Euler(0, a, 0) * Vector3{0, 0, 12};
        boxes.push_back({out + Vector3{0, 2, 0}, {24, 4, 0.4f}, a});
    }
    Lcg random;
    for (int i = 0; i < 17 * 17 + 6; ++i) // props and pillars
    {
        // Braced initialisers are evaluated left to right, so the draws always go to x, y, z in
        // that order. A plain function call would leave the order to the compiler and could change
        // the layout between builds.
        const Vector3 size{random.Range(0.3f, 1.2f), random.Range(0.3f, 2.5f), random.Range(0.3f, 1.2f)};
        // Half the height puts the base on the floor: a prop 1.0 high is centred at 0.5. Where i
        // is a multiple of 7 the prop is lifted by up to 2 units, which costs one more draw than
        // for the others.
        const Vector3 position{random.Range(-11, 11), size.y * 0.5f + (i % 7 == 0 ? random.Range(0.0f, 2.0f) : 0.0f),
                               random.Range(-11, 11)};
        boxes.push_back({position, size, random.Range(0, 360)});
    }
    return boxes;
}

// A grid of four columns 5 apart and rows 4 apart, 3 units up. Spot 0 is (-7.5, 3, -8), spot 5 is
// column 1 of row 1 at (-2.5, 3, -4), and spot 19 is (7.5, 3, 8).
Vector3 RagdollSpot(int i)
{
    return {-7.5f + 5.0f * static_cast<float>(i % 4), 3.0f, -8.0f + 4.0f * static_cast<float>(i / 4)};
}

/// The same world set-up as the engine's backend.
struct RawWorld
{
    // The world keeps plain pointers to the four members before it, so they must be declared
    // first: they are then built before the world and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // These lists own what the world only points to. They are declared after the world and so die
    // before it, which is why the destructor has to detach their contents first.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Same index as bodies: AddRagdoll appends to both together and Reset pairs them by position.
    std::vector<btTransform> startPoses;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;

    RawWorld()
    {
        // A step then refreshes the broadphase boxes of active objects only. A body moved by hand
        // needs its own box update, as Reset does.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        // The solver's error reduction parameter: the share of a joint's position error it tries
        // to correct in one step, here 40 percent.
        world.getSolverInfo().m_erp = 0.4f;
    }
    ~RawWorld()
    {
        // Constraints go first because removing one touches the two bodies it joins, and a body
        // must not be destroyed while a constraint still refers to it.
        for (auto& c : constraints)
            world.removeConstraint(c.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }

    // Makes a new shape per collider and keeps it in shapes, since Bullet objects store only a raw
    // pointer. Growth of the vector moves the unique_ptrs, not the shapes, so earlier pointers
    // stay valid.
    btCollisionShape* ShapeOf(const Collider& collider)
    {
        shapes.push_back(Bench::BulletShapeOf(collider));
        return shapes.back().get();
    }

    // Reads the collider's pose and size as they are now; later changes to the engine object don't
    // reach the copy, so the collider must be fully set up before the call.
    void AddStatic(const Collider& collider)
    {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(ShapeOf(collider));
        const Transform& t = collider.GetTransform();
        // A Bullet object's origin is the centre of its shape, so the collider's centre offset is
        // folded into the position here.
        object->setWorldTransform(btTransform(Bt(t.Rotation()), Bt(t.TransformPoint(collider.Center()))));
        object->setFriction(0.8f);
        // A static object, as the engine's: it never pairs with another static.
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Bullet makes a pair only if each side's group is in the other's mask. Taking the static
        // bit out of the mask rules out static against static, while ragdoll bodies in the default
        // group still pass. Adding also computes the broadphase box, so shape and pose are set
        // beforehand.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(object));
    }

    /// Copies a ragdoll built by the engine: bodies, shapes, masses and joint frames.
    void AddRagdoll(const GameObject& root)
    {
        // rigidbodies, made and coms run in parallel: index i is the engine body, its Bullet copy
        // and its centre offset. The joint builder is given all three, so no entry may be skipped
        // in the loop.
        std::vector<Rigidbody*> rigidbodies;
        root.GetComponentsInChildren<Rigidbody>(rigidbodies);
        std::vector<btRigidBody*> made;
        std::vector<btTransform> coms;
        for (Rigidbody* rb : rigidbodies)
        {
            // Dereferenced without a check: a Rigidbody in the ragdoll needs a Collider on the
            // same object.
            const Collider& collider = *rb->GetComponent<Collider>();
            btCollisionShape* shape = ShapeOf(collider);
            btVector3 inertia;
            shape->calculateLocalInertia(rb->Mass(), inertia);
            // There is no motion state, so Bullet writes poses nowhere but the body itself, and
            // the start pose has to be set by hand below.
            auto body = std::make_unique<btRigidBody>(rb->Mass(), nullptr, shape, inertia);
            // Bullet puts a body's centre of mass at its origin, so the origin moves from the
            // Transform to the collider's centre. With centre (0, 0.2, 0), an unturned part at (1,
            // 3, 0) gets its body at (1, 3.2, 0).
            const btTransform com(btQuaternion::getIdentity(), Bt(collider.Center()));
            const btTransform pose = Pose(rb->GetTransform()) * com;
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->setFriction(0.8f);
            // Linear and angular speed limits: a body that stays below both for long enough may
            // fall asleep, which makes the later steps of a drop cheaper.
            body->setSleepingThresholds(0.2f, 0.25f);
            world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            startPoses.push_back(pose);
            made.push_back(body.get());
            coms.push_back(com);
            bodies.push_back(std::move(body));
        }
        // Runs after the loop because a joint can link any two parts, so all the bodies and
        // offsets must exist by then.
        Bench::AddBulletJoints(world, root, rigidbodies, made, coms, constraints);
    }

    // Puts the bodies back to the poses saved by AddRagdoll, at rest and awake. Joints and statics
    // stay as they are.
    void Reset()
    {
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            btRigidBody& b = *bodies[i];
            b.setWorldTransform(startPoses[i]);
            // Bullet also uses the interpolation pose when it computes a moving body's box. Left
            // at the old place, it would stretch the box from there to the start pose.
            b.setInterpolationWorldTransform(startPoses[i]);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            // A drop can end with sleeping bodies, and those are not moved by a step. Forced
            // activation also clears the time spent at rest.
            b.activate(true);
            // Must follow the pose changes, as the box is computed from them. Without it a query
            // made before the next step would look for the body where it landed.
            world.updateSingleAabb(&b);
        }
    }
};

/// The engine scene (in a headless application) and its raw twin.
struct Scenes
{
    // Declared first, so it is destroyed last, after the raw twin.
    std::unique_ptr<Application> app;
    std::vector<GameObject*> ragdolls;
    // Indexed by ragdoll, then by body, and in step with startRotations: the two entries at [r][i]
    // form the world pose of one body.
    std::vector<std::vector<std::pair<Transform*, Vector3>>> startPositions;
    std::vector<std::vector<Quaternion>> startRotations;
    std::unique_ptr<RawWorld> raw;
    int colliders = 0;

    std::vector<Ray> viewRays;
    std::vector<Ray> bulletRays;
    std::vector<Vector3> blasts;

    // Builds the engine objects first and copies each into the raw world as it goes, so both hold
    // the same colliders at the same poses. No step runs in between.
    Scenes()
    {
        ApplicationOptions options;
        options.startScene = "PhysicsBench";
        app = std::make_unique<Application>(options);
        // Registered under the name given as startScene, before Boot. The builder is empty because
        // the objects are created below.
        SceneManager::RegisterScene("PhysicsBench", [](Scene&, const std::string&) {});
        app->Boot();
        raw = std::make_unique<RawWorld>();

        int index = 0;
        for (const StaticBox& box : Layout())
        {
            GameObject& go = GameObject::Create("Static" + std::to_string(index++));
            go.GetTransform().SetPositionAndRotation(box.position, Quaternion::Euler(0, box.yaw, 0));
            auto& collider = go.AddComponent<BoxCollider>();
            collider.SetSize(box.size);
            // Comes after the pose and size are set, since AddStatic copies them at this moment.
            raw->AddStatic(collider);
            ++colliders;
        }
        auto prefab = Resources::Load<Prefab>("Prefabs/Ragdoll");
        for (int i = 0; i < kRagdolls; ++i)
        {
            // Steps of 37 degrees give the 20 ragdolls 20 different headings, so they don't all
            // land the same way.
            GameObject& r = Instantiate(prefab, RagdollSpot(i), Quaternion::Euler(0, 37.0f * static_cast<float>(i), 0));
            ragdolls.push_back(&r);
            raw->AddRagdoll(r);
            std::vector<Rigidbody*> bodies;
            r.GetComponentsInChildren<Rigidbody>(bodies);
            // Counts one collider per rigidbody, matching the one shape per body made by
            // AddRagdoll.
            colliders += static_cast<int>(bodies.size());
            std::vector<std::pair<Transform*, Vector3>> positions;
            std::vector<Quaternion> rotations;
            for (Rigidbody* b : bodies)
            {
                // The raw twin has neither: keep the two simulations the same.
                b->SetAngularDrag(0.0f);
                b->SetMaxAngularVelocity(1e6f);
                positions.emplace_back(&b->GetTransform(), b->GetTransform().Position());
                rotations.push_back(b->GetTransform().Rotation());
            }
            startPositions.push_back(std::move(positions));
            startRotations.push_back(std::move(rotations));
        }
        Physics::SyncTransforms();

        // Starts again from the seed, so the rays don't depend on how many numbers Layout drew.
        Lcg random;
        const Vector3 camera{0, 6, -30};
        for (int i = 0; i < 64; ++i)
        {
            const Vector3 target{random.Range(-10, 10), random.Range(0.2f, 3.0f), random.Range(-10, 10)};
            // The camera is outside the room and the near wall is 4 high. A ray to a target at z =
            // 0 crosses that wall at about 60 percent of the way: aimed at y = 0.2 it is at about
            // 2.5 and hits the wall, aimed at y = 3 it is at about 4.2 and passes over.
            viewRays.emplace_back(camera, target - camera);
            // Starts 0.3 inside the inner face of the near wall, which lies at z = -11.8, and
            // heads across the room with up to 0.3 of sideways drift per unit of depth.
            const Vector3 from{random.Range(-11, 11), random.Range(0.3f, 2.0f), -11.5f};
            bulletRays.emplace_back(from, Vector3{random.Range(-0.3f, 0.3f), 0, 1});
            blasts.push_back({random.Range(-8, 8), random.Range(0.5f, 2.0f), random.Range(-8, 8)});
        }
    }

    // Resets both scenes, whichever one is being timed, so a benchmark doesn't depend on which ran
    // before it. Velocities are cleared as well, or the next drop would start with the speed of
    // the last.
    void ResetRagdolls()
    {
        for (size_t r = 0; r < ragdolls.size(); ++r)
            for (size_t i = 0; i < startPositions[r].size(); ++i)
            {
                Transform* t = startPositions[r][i].first;
                t->SetPositionAndRotation(startPositions[r][i].second, startRotations[r][i]);
                Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
                body->SetVelocity({});
                body->SetAngularVelocity({});
                body->WakeUp();
            }
        Physics::SyncTransforms();
        raw->Reset();
    }
};

// Built on the first call and shared by all benchmarks. They call it ahead of their timed loop and
// allocation count, so the set-up cost stays out of the results.
Scenes& Get()
{
    static Scenes scenes;
    return scenes;
}

// ops must be above zero, as it divides both totals. 500 operations with 1200 hits report 2.4 hits
// per operation; comparing that number between variants shows whether they found the same things.
void Report(benchmark::State& state, int64_t ops, uint64_t allocations, int64_t hits)
{
    state.SetItemsProcessed(ops);
    state.counters["colliders"] = Get().colliders;
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(ops));
    state.counters["hits_per_op"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(ops));
}

// --- Closest ray ------------------------------------------------------------------------------

void BM_Raycast_Engine(benchmark::State& state)
{
    Scenes& s = Get();
    int64_t ops = 0;
    int64_t hits = 0;
    // Covers the whole loop. Stop is evaluated as an argument of Report, before its body runs, so
    // the allocations for the named counters are not included.
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        RaycastHit hit;
        // Goes round the 64 rays by operation number. The other variants index the same way, so
        // operation n uses the same ray in each.
        hits += Physics::Raycast(s.viewRays[static_cast<size_t>(ops) % s.viewRays.size()], hit, kRayLength) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), hits);
}

/// The engine's ray walk without the engine: every object whose box the ray crosses is tested
/// exactly; `Found` keeps what the query keeps, `Reach` bounds the next test.
template <class Keep> struct RayWalk final : btBroadphaseRayCallback
{
    btVector3 origin;
    btVector3 direction;
    float length;
    Keep keep;

    RayWalk(const Ray& ray, float rayLength) : origin(Bt(ray.origin)), direction(Bt(ray.direction)), length(rayLength)
    {
        // The tree walk reads these base class fields, so they must be filled before Run. A zero
        // component gets a huge inverse instead of a division by zero: direction (0, 0, 1) gives
        // (BT_LARGE_FLOAT, BT_LARGE_FLOAT, 1), and a component of -0.5 gives -2 with its sign flag
        // set.
        for (int i = 0; i < 3; ++i)
        {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // Bounds the tree walk in units of direction. It stays at the full length during the walk;
        // only the exact test below gets shorter as hits are kept.
        m_lambda_max = length;
    }

    // Called once for a candidate box, in tree order and not by distance, so the keeper has to
    // cope with a near hit arriving after a far one.
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        float distance = 0.0f;
        btVector3 normal;
        if (PhysicsDetail::RayHits(object->getWorldTransform(), *object->getCollisionShape(), origin, direction,
                                   keep.Reach(length), distance, normal))
            keep.Found(object, distance, normal);
        return true;
    }

    // The object is its own callback and keep collects during the walk, so one RayWalk serves one
    // ray.
    void Run(btBroadphaseInterface& broadphase) { broadphase.rayTest(origin, origin + direction * length, *this); }
};

struct KeepClosest
{
    const btCollisionObject* object = nullptr;
    float distance = 0.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};

    // Shrinks to the best distance so far, which is what lets Found overwrite without comparing.
    // After a hit at 12 the next test reaches only 12; a hit at 7 replaces it, and an object at 9
    // is then out of reach.
    float Reach(float length) const { return object ? distance : length; }
    void Found(const btCollisionObject* o, float d, const btVector3& n)
    {
        object = o;
        distance = d;
        normal = n;
    }
};

void BM_Raycast_Bullet(benchmark::State& state)
{
    Scenes& s = Get();
    int64_t ops = 0;
    int64_t hits = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        RayWalk<KeepClosest> walk(s.viewRays[static_cast<size_t>(ops) % s.viewRays.size()], kRayLength);
        // Goes to the broadphase directly, past the world's own ray test with its per-shape
        // dispatch.
        walk.Run(s.raw->broadphase);
        hits += walk.keep.object ? 1 : 0;
        benchmark::DoNotOptimize(walk.keep.normal);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), hits);
}

void BM_Raycast_BulletWorldRayTest(benchmark::State& state)
{
    Scenes& s = Get();
    int64_t ops = 0;
    int64_t hits = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        const Ray& ray = s.viewRays[static_cast<size_t>(ops) % s.viewRays.size()];
        const btVector3 from = Bt(ray.origin);
        const btVector3 to = Bt(ray.GetPoint(kRayLength));
        // Made anew for each ray, because it carries the closest fraction found, which must start
        // at 1.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        s.raw->world.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), hits);
}

// --- Up to five hits along a bullet's path -------------------------------------------------

/// The nearest five, nearest first, like the engine's: once full, only a nearer hit gets in.
struct KeepFive
{
    std::array<const btCollisionObject*, 5> objects{};
    std::array<float, 5> distances{};
    std::array<btVector3, 5> normals{};
    size_t count = 0;

    // Until five are kept, a hit at any distance within the ray counts, so the full length is
    // tested. After that only something nearer than the fifth matters.
    float Reach(float length) const { return count == 5 ? distances[4] : length; }
    // Insertion into a sorted list. With 2, 4, 6, 8, 10 kept, a hit at 5 drops the 10, moves 8 and
    // 6 back one place and lands third: 2, 4, 5, 6, 8. A tie with the fifth is refused, and other
    // ties go behind the earlier hit.
    void Found(const btCollisionObject* o, float d, const btVector3& n)
    {
        if (count == 5)
        {
            if (!(d < distances[4]))
                return;
            --count;
        }
        size_t at = count;
        for (; at > 0 && distances[at - 1] > d; --at)
        {
            objects[at] = objects[at - 1];
            distances[at] = distances[at - 1];
            normals[at] = normals[at - 1];
        }
        objects[at] = o;
        distances[at] = d;
        normals[at] = n;
        ++count;
    }
};

/// The same nearest five through Bullet's own ray test: once full, the farthest kept hit bounds the ray.
struct FiveHits final : btCollisionWorld::RayResultCallback
{
    std::array<const btCollisionObject*, 5> objects{};
    std::array<btScalar, 5> fractions{};
    int count = 0;

    // Same insertion as KeepFive, but on fractions of the ray from 0 to 1. The returned value is
    // the bound for further hits.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override
    {
        if (count == 5)
        {
            if (!(result.m_hitFraction < fractions[4]))
                return m_closestHitFraction;
            --count;
        }
        size_t at = static_cast<size_t>(count);
        for (; at > 0 && fractions[at - 1] > result.m_hitFraction; --at)
        {
            objects[at] = objects[at - 1];
            fractions[at] = fractions[at - 1];
        }
        objects[at] = result.m_collisionObject;
        fractions[at] = result.m_hitFraction;
        ++count;
        m_collisionObject = result.m_collisionObject;
        // Before the fifth hit the bound stays at 1, or farther hits that still belong in the list
        // would be skipped. On a 30-unit ray with the fifth at 0.4, nothing beyond 12 units is of
        // interest any more.
        if (count == 5)
            m_closestHitFraction = fractions[4];
        return m_closestHitFraction;
    }
};

void BM_RaycastFiveHits_Engine(benchmark::State& state)
{
    Scenes& s = Get();
    std::array<RaycastHit, 5> hits{};
    int64_t ops = 0;
    int64_t found = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        // A range of 30 crosses the whole room: to the far wall is 23.3 units straight, about 24.3
        // at the largest drift.
        found += Physics::RaycastNonAlloc(s.bulletRays[static_cast<size_t>(ops) % s.bulletRays.size()], hits, 30.0f);
        benchmark::DoNotOptimize(hits);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), found);
}

void BM_RaycastFiveHits_Bullet(benchmark::State& state)
{
    Scenes& s = Get();
    int64_t ops = 0;
    int64_t found = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        RayWalk<KeepFive> walk(s.bulletRays[static_cast<size_t>(ops) % s.bulletRays.size()], 30.0f);
        walk.Run(s.raw->broadphase);
        found += static_cast<int64_t>(walk.keep.count);
        benchmark::DoNotOptimize(walk.keep.objects);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), found);
}

void BM_RaycastFiveHits_BulletWorldRayTest(benchmark::State& state)
{
    Scenes& s = Get();
    int64_t ops = 0;
    int64_t found = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        const Ray& ray = s.bulletRays[static_cast<size_t>(ops) % s.bulletRays.size()];
        // A fresh callback per ray, since both the list and the narrowed bound belong to a single
        // query.
        FiveHits callback;
        s.raw->world.rayTest(Bt(ray.origin), Bt(ray.GetPoint(30.0f)), callback);
        found += callback.count;
        benchmark::DoNotOptimize(callback.objects);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), found);
}

// --- Sphere overlap into a 500-entry buffer --------------------------------------------------

constexpr float kBlastRadius = 6.0f;

void BM_OverlapSphere500_Engine(benchmark::State& state)
{
    Scenes& s = Get();
    // One buffer reused by all operations, so filling it costs no allocation in the loop.
    static std::array<Collider*, 500> buffer{};
    int64_t ops = 0;
    int64_t found = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        found +=
            Physics::OverlapSphereNonAlloc(s.blasts[static_cast<size_t>(ops) % s.blasts.size()], kBlastRadius, buffer);
        benchmark::DoNotOptimize(buffer);
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), found);
}

/// Bullet's own sphere query: a sphere object tested against the world.
struct Touching final : btCollisionWorld::ContactResultCallback
{
    std::array<const btCollisionObject*, 500>* out = nullptr;
    int count = 0;
    // Only the previous object is compared: points from A, A, B count as 2. The check depends on
    // the points of an object coming one after another.
    const btCollisionObject* last = nullptr;

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int) override
    {
        // Points of one object arrive together; keep each object once.
        const btCollisionObject* object = other->getCollisionObject();
        if (object != last && count < 500)
            (*out)[static_cast<size_t>(count++)] = object;
        last = object;
        return 0;
    }
};

void BM_OverlapSphere500_BulletContactTest(benchmark::State& state)
{
    Scenes& s = Get();
    static std::array<const btCollisionObject*, 500> buffer{};
    // Must outlive the probe, which holds only a pointer to it. The probe is never added to the
    // world, so the rays and steps don't meet it.
    btSphereShape sphere(kBlastRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    int64_t ops = 0;
    int64_t found = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        probe.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), Bt(s.blasts[static_cast<size_t>(ops) % s.blasts.size()])));
        // Starts with no previous object and a count of zero; reusing one would carry both over
        // into the next query.
        Touching callback;
        callback.out = &buffer;
        s.raw->world.contactTest(&probe, callback);
        found += callback.count;
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), found);
}

/// The engine's overlap without the engine: the broadphase box query plus the same exact sphere test
/// per candidate.
struct SphereCandidates final : btBroadphaseAabbCallback
{
    btVector3 center;
    float radius = 0.0f;
    std::array<const btCollisionObject*, 500>* out = nullptr;
    int count = 0;

    bool process(const btBroadphaseProxy* proxy) override
    {
        // Checked before the exact test and the write, so index 499 is the last one filled and
        // further candidates cost almost nothing.
        if (count >= 500)
            return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsDetail::SphereTouches(object->getWorldTransform(), *object->getCollisionShape(), center, radius))
            (*out)[static_cast<size_t>(count++)] = object;
        return true;
    }
};

void BM_OverlapSphere500_Bullet(benchmark::State& state)
{
    Scenes& s = Get();
    static std::array<const btCollisionObject*, 500> buffer{};
    int64_t ops = 0;
    int64_t found = 0;
    Bench::AllocationCounter::Start();
    for (auto _ : state)
    {
        SphereCandidates callback;
        callback.center = Bt(s.blasts[static_cast<size_t>(ops) % s.blasts.size()]);
        callback.radius = kBlastRadius;
        callback.out = &buffer;
        // The box query takes a cube around the sphere, 12 on a side. Its corners are about 10.4
        // from the centre, well outside the radius of 6, so the exact test in process must drop
        // what only touches the cube.
        const btVector3 reach(kBlastRadius, kBlastRadius, kBlastRadius);
        s.raw->broadphase.aabbTest(callback.center - reach, callback.center + reach, callback);
        found += callback.count;
        ++ops;
    }
    Report(state, ops, Bench::AllocationCounter::Stop(), found);
}

// --- A fixed step with 20 falling ragdolls ----------------------------------------------------

void BM_StepFallingRagdolls_Engine(benchmark::State& state)
{
    Scenes& s = Get();
    // Two untimed drops first: the world's arrays and pools reach their steady size.
    s.ResetRagdolls();
    for (int i = 0; i < 2 * kStepsPerDrop; ++i)
        Physics::Simulate(kStep);
    // The warm-up leaves the ragdolls on the ground, so they are lifted again before the first
    // timed step.
    s.ResetRagdolls();
    int64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        // Step 0 is left out because the ragdolls were reset just above. Over 1000 iterations this
        // fires at steps 100, 200 and so on up to 900, giving ten drops.
        if (steps % kStepsPerDrop == 0 && steps > 0)
        {
            state.PauseTiming();
            s.ResetRagdolls();
            state.ResumeTiming();
        }
        // Opened and closed around each step, unlike in the query benchmarks, so that allocations
        // made by the reset are not charged to the simulation.
        Bench::AllocationCounter::Start();
        Physics::Simulate(kStep);
        allocations += Bench::AllocationCounter::Stop();
        ++steps;
    }
    Report(state, steps, allocations, 0);
}

void BM_StepFallingRagdolls_Bullet(benchmark::State& state)
{
    Scenes& s = Get();
    // Two untimed drops first: the world's arrays and pools reach their steady size.
    s.ResetRagdolls();
    // With zero as the maximum number of substeps Bullet advances exactly once by the time given,
    // with no leftover time carried between calls, so one call matches one fixed step.
    for (int i = 0; i < 2 * kStepsPerDrop; ++i)
        s.raw->world.stepSimulation(kStep, 0, kStep);
    s.ResetRagdolls();
    int64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        if (steps % kStepsPerDrop == 0 && steps > 0)
        {
            // The reset moves both scenes and is far from free, so it is kept off the clock here
            // too.
            state.PauseTiming();
            s.ResetRagdolls();
            state.ResumeTiming();
        }
        Bench::AllocationCounter::Start();
        s.raw->world.stepSimulation(kStep, 0, kStep);
        allocations += Bench::AllocationCounter::Stop();
        ++steps;
    }
    Report(state, steps, allocations, 0);
}

// Benchmarks run in this order by default, so the queries come before the steps and find the
// ragdolls at their start poses.
BENCHMARK(BM_Raycast_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Bullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_BulletWorldRayTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastFiveHits_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastFiveHits_Bullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastFiveHits_BulletWorldRayTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere500_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere500_Bullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere500_BulletContactTest)->Unit(benchmark::kMicrosecond);
// Whole drops of 100 steps, so both see the same mix of falling, landing and settling.
BENCHMARK(BM_StepFallingRagdolls_Engine)->Iterations(kStepsPerDrop * 10)->Unit(benchmark::kMicrosecond);
// Ten drops of 100 steps make 1000 iterations. Left to choose for itself, the library would pick a
// count by speed and could stop in the middle of a drop.
BENCHMARK(BM_StepFallingRagdolls_Bullet)->Iterations(kStepsPerDrop * 10)->Unit(benchmark::kMicrosecond);

} // namespace PhysicsBench
