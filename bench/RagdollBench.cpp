// Twenty shot characters falling at once on a floor: the cost of a whole engine frame (physics,
// the characters' own steps, transforms) with the shipped character, against the same bodies and
// joints stepped in Bullet directly in the same process, and the heap allocations per frame once
// the world has warmed up. Then the same twenty alive and watching a circling camera rig.
#include "AllocationCounter.h"
#include "BulletTwin.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/CurveProgress.h"
#include "Game/Enemy.h"
#include "SceneLinks.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace RagdollBench
{
using namespace Engine;

constexpr int kCharacters = 20;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kFixedStep = 0.02f; // the engine's fixed step
/// Frames of one drop: the fall, the landing and the settling.
constexpr int kFramesPerDrop = 180;
constexpr float kShotImpulse = 10.0f;

using Bench::Bt;
using Bench::Pose;

Vector3 Spot(int i)
{
    return {-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f, -3.0f + 2.0f * static_cast<float>(i / 5)};
}

/// Bullet set up as the engine's backend sets it up, holding copies of the killed characters.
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
    /// The head of each character and where the shot pushes it.
    std::vector<std::pair<btRigidBody*, btVector3>> shots;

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
            world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }

    btCollisionShape* ShapeOf(const Collider& collider)
    {
        shapes.push_back(Bench::BulletShapeOf(collider));
        return shapes.back().get();
    }

    void AddFloor(const BoxCollider& floor)
    {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(ShapeOf(floor));
        object->setWorldTransform(Pose(floor.GetTransform()));
        object->setFriction(0.8f);
        world.addCollisionObject(object.get(), 1, -1);
        statics.push_back(std::move(object));
    }

    /// Copies a character's bones (the collider on each bone's own object), masses and joints.
    void AddCharacter(const Game::Enemy& character)
    {
        std::vector<Rigidbody*> rigidbodies;
        character.GetGameObject().GetComponentsInChildren<Rigidbody>(rigidbodies);
        std::vector<btRigidBody*> made;
        std::vector<btTransform> coms;
        for (Rigidbody* rb : rigidbodies)
        {
            const Collider& collider = *rb->GetComponent<Collider>();
            btCollisionShape* shape = ShapeOf(collider);
            btVector3 inertia;
            shape->calculateLocalInertia(rb->Mass(), inertia);
            auto body = std::make_unique<btRigidBody>(rb->Mass(), nullptr, shape, inertia);
            const btTransform com(btQuaternion::getIdentity(), Bt(collider.Center()));
            const btTransform pose = Pose(rb->GetTransform()) * com;
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->setFriction(0.8f);
            body->setRestitution(0.0f);
            body->setSleepingThresholds(0.2f, 0.25f);
            world.addRigidBody(body.get(), 1, -1);
            startPoses.push_back(pose);
            made.push_back(body.get());
            coms.push_back(com);
            if (rb == character.HeadRigidBody())
                shots.emplace_back(body.get(), Bt(character.HeadCollider()->Bounds().center) - pose.getOrigin());
            bodies.push_back(std::move(body));
        }
        Bench::AddBulletJoints(world, character.GetGameObject(), rigidbodies, made, coms, constraints);
    }

    /// Back to the standing poses, then every head takes its shot.
    void Drop()
    {
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            btRigidBody& b = *bodies[i];
            b.setWorldTransform(startPoses[i]);
            b.setInterpolationWorldTransform(startPoses[i]);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.clearForces();
            b.activate(true);
            world.updateSingleAabb(&b);
        }
        for (auto& [head, at] : shots)
            head->applyImpulse(btVector3(0, 0, kShotImpulse), at);
    }

    void Frame() { world.stepSimulation(static_cast<btScalar>(kFrame), 4, kFixedStep); }
};

/// The engine's scene (a headless application) with twenty shipped characters, and the twin.
struct Range
{
    std::unique_ptr<Application> app;
    std::vector<Ref<GameObject>> characters;
    std::unique_ptr<RawWorld> raw;

    Range()
    {
        ApplicationOptions options;
        options.startScene = "RagdollBench";
        options.fixedDelta = kFrame;
        app = std::make_unique<Application>(options);
        SceneManager::RegisterScene("RagdollBench", [](Scene&, const std::string&) {});
        app->Boot();
        raw = std::make_unique<RawWorld>();
        GameObject& floor = GameObject::Create("Floor");
        floor.SetTag("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.SetSize({40, 1, 40});
        raw->AddFloor(box);
        Physics::SyncTransforms();
        Place();
        for (const auto& c : characters)
            raw->AddCharacter(*c->GetComponent<Game::Enemy>());
        Shoot();
    }

    /// Twenty living characters standing on the floor, posed.
    void Place()
    {
        for (const auto& c : characters)
            if (GameObject* go = c.Get())
                Destroy(go);
        characters.clear();
        app->RunFrame(); // the old ones go
        auto prefab = Resources::Load<Prefab>("Prefabs/Characters/Enemy");
        for (int i = 0; i < kCharacters; ++i)
        {
            GameObject& go = Instantiate(prefab, Spot(i), Quaternion::Identity());
            auto* enemy = go.GetComponent<Game::Enemy>();
            enemy->Activate();
            for (Rigidbody* b : go.GetComponentsInChildren<Rigidbody>())
            {
                // The twin has neither: keep the two simulations the same.
                b->SetAngularDrag(0.0f);
                b->SetMaxAngularVelocity(1e6f);
            }
            characters.emplace_back(&go);
        }
        app->RunFrame(); // posed by their animations
    }

    void Shoot()
    {
        for (const auto& c : characters)
        {
            auto* enemy = c->GetComponent<Game::Enemy>();
            Collider* head = enemy->HeadCollider();
            enemy->Shoot(kShotImpulse, head->Bounds().center, Vector3::Forward(), head, false);
        }
    }

    void Drop()
    {
        Place();
        Shoot();
    }
};

Range& Get()
{
    static Range range;
    return range;
}

void Report(benchmark::State& state, int64_t frames, uint64_t allocations, uint64_t settledAllocations,
            int64_t settledFrames)
{
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["allocs_per_frame_after_first"] =
        benchmark::Counter(static_cast<double>(settledAllocations) / static_cast<double>(settledFrames));
}

void BM_TwentyRagdollsFalling_EngineFrame(benchmark::State& state)
{
    Range& r = Get();
    // One untimed drop first: the world's arrays and pools reach their steady size.
    for (int i = 0; i < kFramesPerDrop; ++i)
        r.app->RunFrame();
    int64_t frames = 0;
    int64_t settledFrames = 0;
    uint64_t allocations = 0;
    uint64_t settledAllocations = 0;
    for (auto _ : state)
    {
        if (frames % kFramesPerDrop == 0)
        {
            state.PauseTiming();
            r.Drop();
            state.ResumeTiming();
        }
        const bool first = frames % kFramesPerDrop == 0;
        Bench::AllocationCounter::Start();
        r.app->RunFrame();
        const uint64_t made = Bench::AllocationCounter::Stop();
        allocations += made;
        if (!first)
        {
            settledAllocations += made;
            ++settledFrames;
        }
        ++frames;
    }
    Report(state, frames, allocations, settledAllocations, std::max<int64_t>(settledFrames, 1));
}

void BM_TwentyRagdollsFalling_Bullet(benchmark::State& state)
{
    Range& r = Get();
    r.raw->Drop();
    for (int i = 0; i < kFramesPerDrop; ++i)
        r.raw->Frame();
    int64_t frames = 0;
    int64_t settledFrames = 0;
    uint64_t allocations = 0;
    uint64_t settledAllocations = 0;
    for (auto _ : state)
    {
        if (frames % kFramesPerDrop == 0)
        {
            state.PauseTiming();
            r.raw->Drop();
            state.ResumeTiming();
        }
        const bool first = frames % kFramesPerDrop == 0;
        Bench::AllocationCounter::Start();
        r.raw->Frame();
        const uint64_t made = Bench::AllocationCounter::Stop();
        allocations += made;
        if (!first)
        {
            settledAllocations += made;
            ++settledFrames;
        }
        ++frames;
    }
    Report(state, frames, allocations, settledAllocations, std::max<int64_t>(settledFrames, 1));
}

/// A chunk progress that stays where the bench puts it.
class FixedProgress final : public Game::CurveProgress
{
  protected:
    float GetPatternPercent() override { return _patternPercent; }

  public:
    void Set(float percent) { _patternPercent = percent; }
};

// The same twenty, alive: each frame every one checks its floor and keeps facing the camera rig.
void BM_TwentyEnemiesWatching_EngineFrame(benchmark::State& state)
{
    Range& r = Get();
    r.Place();
    GameObject& fight = GameObject::Create("Fight");
    auto& progress = fight.AddComponent<FixedProgress>();
    progress.Set(0.5f);
    SceneLinks::CurveProgress = &progress;
    GameObject& rig = GameObject::Create("Rig");
    rig.GetTransform().SetPosition({0, 6, -15});
    SceneLinks::MainCameraHolder = &rig.GetTransform();
    for (const auto& c : r.characters)
    {
        auto* enemy = c->GetComponent<Game::Enemy>();
        enemy->SetAttentionPercent(0.1f);
        enemy->SetShootPercent(0.9f); // they aim but never fire
    }
    // Noticing, turning and the marks happen once; the frames after are the steady watch.
    for (int i = 0; i < 60; ++i)
        r.app->RunFrame();
    int64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        // The rig circles, so the enemies keep turning.
        const float a = static_cast<float>(frames) * 0.01f;
        rig.GetTransform().SetPosition({15.0f * std::sin(a), 6.0f, -15.0f * std::cos(a)});
        Bench::AllocationCounter::Start();
        r.app->RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    SceneLinks::CurveProgress.Reset();
    SceneLinks::MainCameraHolder.Reset();
    Destroy(&fight);
    Destroy(&rig);
    r.Drop(); // the falling benchmarks start from shot characters
}

// Whole drops, so both see the same mix of falling, landing and settling.
BENCHMARK(BM_TwentyRagdollsFalling_EngineFrame)->Iterations(kFramesPerDrop * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyRagdollsFalling_Bullet)->Iterations(kFramesPerDrop * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyEnemiesWatching_EngineFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace RagdollBench
