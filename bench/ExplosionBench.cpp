// A chain of ten fuel cans going off on a tower floor, with loose boxes and a few ragdolls around:
// the cost of whole frames while the chain runs (blasts, chained tweens, effects, shakes, physics)
// and the heap allocations per frame once the pool and the world have their steady size. In the
// same process the same bodies are stepped in Bullet called directly, with the same pushes at the
// same frames, so the game's and the wrapper's share reads as a ratio of the two.
#include "AllocationCounter.h"
#include "BulletTwin.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Explosions/ExplosionManager.h"
#include "Game/Explosive.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <string>
#include <vector>

namespace ExplosionBench
{
using namespace Engine;

constexpr int kBarrels = 10;
constexpr float kSpacing = 2.4f; // a can reaches the next one only
constexpr int kBoxes = 60;
constexpr int kRagdolls = 4;
constexpr float kFrame = 1.0f / 60.0f;
/// Frames per run: the chain (ten blasts a quarter second apart) and the bodies settling after it.
constexpr int kFramesPerChain = 200;

using Bench::Bt;
using Bench::Pose;

struct Lcg
{
    uint32_t state = 4242u;
    float Range(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

/// The bodies of the engine scene, copied into a plain Bullet world set up like the engine's.
struct RawWorld
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> startPoses;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    /// The cans, in chain order.
    std::vector<btRigidBody*> barrels;
    /// Bodies a blast pushes: not the ragdolls' bones, which are on the character layer and
    /// left to their characters.
    std::vector<bool> pushable;

    RawWorld()
    {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_erp = 0.4f;
    }
    ~RawWorld()
    {
        for (auto& c : constraints)
            world.removeConstraint(c.get());
        for (auto& b : bodies)
            if (b->isInWorld())
                world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }

    btCollisionShape* ShapeOf(const Collider& collider)
    {
        shapes.push_back(Bench::BulletShapeOf(collider));
        return shapes.back().get();
    }

    void AddStatic(const Collider& collider)
    {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(ShapeOf(collider));
        const Transform& t = collider.GetTransform();
        object->setWorldTransform(btTransform(Pose(t).getRotation(), Bt(t.TransformPoint(collider.Center()))));
        object->setFriction(0.8f);
        world.addCollisionObject(object.get(), 1, -1);
        statics.push_back(std::move(object));
    }

    btRigidBody* AddBody(const Rigidbody& rb, btTransform& com)
    {
        const Collider& collider = *rb.GetComponent<Collider>();
        btCollisionShape* shape = ShapeOf(collider);
        btVector3 inertia;
        shape->calculateLocalInertia(rb.Mass(), inertia);
        auto body = std::make_unique<btRigidBody>(rb.Mass(), nullptr, shape, inertia);
        com = btTransform(btQuaternion::getIdentity(), Bt(collider.Center()));
        const btTransform pose = Pose(rb.GetTransform()) * com;
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        body->setFriction(0.8f);
        body->setSleepingThresholds(0.2f, 0.25f);
        world.addRigidBody(body.get(), 1, -1);
        startPoses.push_back(pose);
        pushable.push_back(rb.GetGameObject().Layer() != Game::Layers::Enemy);
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    /// Copies a ragdoll built by the engine: bodies, shapes, masses and joint frames.
    void AddRagdoll(const GameObject& root)
    {
        std::vector<Rigidbody*> rigidbodies;
        root.GetComponentsInChildren<Rigidbody>(rigidbodies);
        std::vector<btRigidBody*> made;
        std::vector<btTransform> coms;
        for (Rigidbody* rb : rigidbodies)
        {
            btTransform com;
            made.push_back(AddBody(*rb, com));
            coms.push_back(com);
        }
        Bench::AddBulletJoints(world, root, rigidbodies, made, coms, constraints);
    }

    /// The blast of can `index`: every body whose centre lies within the radius gets the same push
    /// the engine gives (a force for the next step, tilted up), and the can leaves the world.
    void Blast(int index, float radius, float force)
    {
        btRigidBody* can = barrels[static_cast<size_t>(index)];
        const btVector3 center = can->getCenterOfMassPosition();
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            btRigidBody* b = bodies[i].get();
            if (!pushable[i] || !b->isInWorld() || b == can)
                continue;
            const btVector3 offset = b->getCenterOfMassPosition() - center;
            const float distance = offset.length();
            if (distance > radius)
                continue;
            btVector3 push = offset + btVector3(0, 0.9f, 0);
            push.safeNormalize();
            b->activate(true);
            b->applyCentralForce(push * force * (1.0f - distance / 1000000.0f));
        }
        world.removeRigidBody(can);
    }

    void Reset()
    {
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            btRigidBody& b = *bodies[i];
            if (!b.isInWorld())
                world.addRigidBody(&b, 1, -1);
            b.setWorldTransform(startPoses[i]);
            b.setInterpolationWorldTransform(startPoses[i]);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.clearForces();
            b.activate(true);
            world.updateSingleAabb(&b);
        }
    }
};

struct StartPose
{
    Transform* transform;
    Vector3 position;
    Quaternion rotation;
};

/// The engine scene (in a headless application, with the pool and the audio manager) and its twin.
struct Scenes
{
    std::unique_ptr<Application> app;
    std::unique_ptr<Game::Pool::PoolManager> pool;
    std::unique_ptr<Game::Explosions::ExplosionManager> manager;
    std::vector<Game::Explosive*> barrels;
    std::vector<StartPose> poses;
    std::unique_ptr<RawWorld> raw;
    /// Frame of each can's blast in the engine's run, replayed in the raw world.
    std::vector<int> blastFrames;
    float radius = 0.0f;
    float force = 0.0f;

    Scenes()
    {
        ApplicationOptions options;
        options.startScene = "ExplosionBench";
        app = std::make_unique<Application>(options);
        SceneManager::RegisterScene("ExplosionBench", [](Scene&, const std::string&) {});
        app->Boot();
        Game::Pool::PoolManager::SetPoolConfig(
            Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath));
        pool = std::make_unique<Game::Pool::PoolManager>();
        Game::Audio::AudioManager::Create();
        raw = std::make_unique<RawWorld>();

        GameObject& floor = GameObject::Create("Slab");
        floor.SetTag("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& slab = floor.AddComponent<BoxCollider>();
        slab.SetSize({30, 1, 30});
        raw->AddStatic(slab);

        GameObject& chunk = GameObject::Create("Chunk");
        GameObject& extent = GameObject::Create("Extent", &chunk.GetTransform());
        extent.GetTransform().SetPosition({200, 3, 0});
        extent.AddComponent<BoxCollider>().SetSize({1, 6, 1});
        auto* pattern = &chunk.AddComponent<Game::PatternController>();
        pattern->ySize = 6.0f;

        GameObject& holder = GameObject::Create("Helicopter");
        holder.GetTransform().SetPosition({0, 8, -16});
        GameObject& rig = GameObject::Create("CameraRig", &holder.GetTransform());
        auto& camera = GameObject::Create("Camera", &rig.GetTransform()).AddComponent<Camera>();

        auto can = Resources::Load<Prefab>("Prefabs/Props/BarrelSmall");
        for (int i = 0; i < kBarrels; ++i)
        {
            GameObject& go =
                Instantiate(can, {(static_cast<float>(i) - 4.5f) * kSpacing, 0, 0}, Quaternion::Identity());
            barrels.push_back(go.GetComponent<Game::Explosive>());
        }
        radius = barrels[0]->ExplosionRadius();
        force = barrels[0]->ExplosionForce();
        Lcg random;
        for (int i = 0; i < kBoxes; ++i)
        {
            GameObject& go = GameObject::Create("Box" + std::to_string(i));
            go.GetTransform().SetPositionAndRotation(
                {random.Range(-12, 12), 0.25f + (i % 3 == 0 ? 0.5f : 0.0f), random.Range(-3, 3)},
                Quaternion::Euler(0, random.Range(0, 360), 0));
            go.AddComponent<Rigidbody>().SetMass(5.0f);
            go.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        }
        auto ragdoll = Resources::Load<Prefab>("Prefabs/Ragdoll");
        for (int i = 0; i < kRagdolls; ++i)
            Instantiate(ragdoll, {-9.0f + 6.0f * static_cast<float>(i), 0.1f, 1.5f},
                        Quaternion::Euler(0, 50.0f * static_cast<float>(i), 0));
        app->RunFrame(); // every Start has run

        std::vector<Rigidbody*> all;
        for (GameObject* root : SceneManager::ActiveScene().GetRootGameObjects())
        {
            std::vector<Rigidbody*> found;
            root->GetComponentsInChildren<Rigidbody>(found);
            all.insert(all.end(), found.begin(), found.end());
        }
        for (Rigidbody* body : all)
        {
            // The raw twin has neither: keep the two simulations the same.
            body->SetAngularDrag(0.0f);
            body->SetMaxAngularVelocity(1e6f);
            poses.push_back({&body->GetTransform(), body->GetTransform().Position(), body->GetTransform().Rotation()});
        }
        for (Game::Explosive* barrel : barrels)
        {
            btTransform com;
            raw->barrels.push_back(raw->AddBody(*barrel->GetComponent<Rigidbody>(), com));
        }
        for (Rigidbody* body : all)
            if (!body->GetComponent<Game::Explosive>() && !body->GetComponent<Joint>() &&
                !body->GetTransform().Parent())
            {
                btTransform com;
                raw->AddBody(*body, com);
            }
        for (GameObject* root : SceneManager::ActiveScene().GetRootGameObjects())
            if (root->Name() == "Ragdoll")
                raw->AddRagdoll(*root);

        std::vector<Game::PatternController*> chunks{pattern};
        manager = std::make_unique<Game::Explosions::ExplosionManager>(&camera, chunks);
    }

    void ResetEngine()
    {
        Tweens::Kill(manager.get());
        for (Game::Explosive* barrel : barrels)
        {
            barrel->GetGameObject().SetActive(true);
            barrel->SetIsDestroyed(false);
        }
        for (const StartPose& p : poses)
        {
            p.transform->SetPositionAndRotation(p.position, p.rotation);
            Rigidbody* body = p.transform->GetGameObject().GetComponent<Rigidbody>();
            body->SetVelocity({});
            body->SetAngularVelocity({});
            body->WakeUp();
        }
        Physics::SyncTransforms();
    }

    /// One frame of the chain: the first can is set off on frame 0, the others by the blasts.
    void EngineFrame(int frame)
    {
        if (frame == 0)
            manager->ExplodeExplosive(*barrels[0]);
        app->RunFrame();
    }

    void RawFrame(int frame)
    {
        for (size_t i = 0; i < blastFrames.size(); ++i)
            if (blastFrames[i] == frame)
                raw->Blast(static_cast<int>(i), radius, force);
        raw->world.stepSimulation(kFrame, 4, Time::FixedDeltaTime());
    }

    /// An untimed run that notes when each can goes off.
    void RecordChain()
    {
        ResetEngine();
        blastFrames.assign(barrels.size(), -1);
        for (int frame = 0; frame < kFramesPerChain; ++frame)
        {
            EngineFrame(frame);
            for (size_t i = 0; i < barrels.size(); ++i)
                if (blastFrames[i] < 0 && !barrels[i]->GetGameObject().ActiveSelf())
                    blastFrames[i] = frame;
        }
    }
};

Scenes& Get()
{
    static Scenes scenes;
    return scenes;
}

bool IsBlastFrame(int frame)
{
    const auto& frames = Get().blastFrames;
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

/// `quietAllocations`: those of the frames in which no can went off.
void Report(benchmark::State& state, int64_t frames, uint64_t allocations, uint64_t quietAllocations)
{
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["allocs_quiet_frames"] = static_cast<double>(quietAllocations);
    int went = 0;
    for (int frame : Get().blastFrames)
        went += frame >= 0 ? 1 : 0;
    state.counters["cans_set_off"] = went;
}

void BM_BarrelChain_Engine(benchmark::State& state)
{
    Scenes& s = Get();
    // Two untimed chains first: the pool holds every effect a chain keeps out at once, and the
    // world's arrays have their steady size.
    s.RecordChain();
    s.RecordChain();
    s.ResetEngine();
    int frame = 0;
    int64_t frames = 0;
    uint64_t allocations = 0;
    uint64_t quiet = 0;
    for (auto _ : state)
    {
        if (frame == kFramesPerChain)
        {
            state.PauseTiming();
            s.ResetEngine();
            frame = 0;
            state.ResumeTiming();
        }
        Bench::AllocationCounter::Start();
        s.EngineFrame(frame);
        const uint64_t made = Bench::AllocationCounter::Stop();
        allocations += made;
        if (!IsBlastFrame(frame))
            quiet += made;
        ++frame;
        ++frames;
    }
    Report(state, frames, allocations, quiet);
}

void BM_BarrelChain_Bullet(benchmark::State& state)
{
    Scenes& s = Get();
    if (s.blastFrames.empty())
        s.RecordChain();
    s.raw->Reset();
    for (int frame = 0; frame < 2 * kFramesPerChain; ++frame)
        s.RawFrame(frame % kFramesPerChain);
    s.raw->Reset();
    int frame = 0;
    int64_t frames = 0;
    uint64_t allocations = 0;
    uint64_t quiet = 0;
    for (auto _ : state)
    {
        if (frame == kFramesPerChain)
        {
            state.PauseTiming();
            s.raw->Reset();
            frame = 0;
            state.ResumeTiming();
        }
        Bench::AllocationCounter::Start();
        s.RawFrame(frame);
        const uint64_t made = Bench::AllocationCounter::Stop();
        allocations += made;
        if (!IsBlastFrame(frame))
            quiet += made;
        ++frame;
        ++frames;
    }
    Report(state, frames, allocations, quiet);
}

// Whole chains, so both see the same mix of blasts, flying bodies and settling.
BENCHMARK(BM_BarrelChain_Engine)->Iterations(kFramesPerChain * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarrelChain_Bullet)->Iterations(kFramesPerChain * 5)->Unit(benchmark::kMicrosecond);

} // namespace ExplosionBench
