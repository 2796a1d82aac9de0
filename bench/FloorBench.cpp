// One tower floor at 60 Hz, the whole headless frame (the game's services, logic, queries,
// physics, routines and tweens; no drawing), on the workload of the floor-bench peers: 300 static
// boxes, 20 ragdolls of 11 bodies that never sleep and keep being dropped again, 10 barrels and 20
// loose props, 50 rays and 5 sphere overlaps every tick. The floor is a chunk template
// (Chunks/Bench/FloorBench, written by bench/floor-chunk.py) that no level uses. Reports the per-frame
// p50/p99 over 600 frames after 60 of warm-up, the queries' and the physics step's share, and the heap
// allocations per frame; scripts/bench-floor runs it beside the peers' raw-Bullet program.
#include "AllocationCounter.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/BackendBulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Joint.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Layers.h"
#include "GameBoot.h"
#include "PeerFloor.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FloorBench
{
using namespace Engine;
using Clock = std::chrono::steady_clock;
using namespace Bench::PeerFloor;

constexpr int kParts = 11;
// Rays see the floor and the ragdolls, overlaps the ragdolls and the props (the template's layers).
constexpr int kRayMask = Game::LayerMaskCustom::Hard | Game::LayerMaskCustom::Enemy;
constexpr int kOverlapMask = Game::LayerMaskCustom::Enemy | Game::LayerMaskCustom::HardCustomInteraction;

/// What the template was written from, drawn again: the walls (to check the template against) and each
/// ragdoll's spawn and push. The generator is left where the peers start drawing query targets.
struct Layout
{
    struct Drop
    {
        Vector3 position;
        Vector3 push;
    };
    std::vector<Vector3> walls;
    std::vector<Drop> drops;
    Lcg rng;

    Layout()
    {
        for (int k = 0; k < 96; ++k)
        {
            const double x = rng.Range(-17.0, 17.0);
            const double z = rng.Range(-17.0, 17.0);
            rng.Next(); // which way it runs
            walls.push_back({static_cast<float>(x), 1.5f, static_cast<float>(z)});
        }
        for (int r = 0; r < kRagdolls; ++r)
        {
            const double x = -16.0 + 8.0 * (r % 5) + rng.Range(-1.5, 1.5);
            const double z = -13.5 + 9.0 * (r / 5) + rng.Range(-1.5, 1.5);
            const double y = rng.Range(4.5, 7.5);
            rng.Next(); // yaw, in the template
            const double vx = rng.Range(-2.0, 2.0);
            const double vz = rng.Range(-2.0, 2.0);
            drops.push_back({{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                             {static_cast<float>(vx), 0.0f, static_cast<float>(vz)}});
        }
        for (int p = 0; p < 30; ++p)
            for (int draws = p < 10 ? 4 : 7; draws > 0; --draws) // placed in the template
                rng.Next();
    }
};

/// The game logic of the floor, in FixedUpdate so it runs before each physics step as the peers'
/// does: every 30 ticks one ragdoll back at its spawn pose, nothing allowed to sleep, then the queries.
class FloorDirector final : public Component
{
  public:
    struct Ragdoll
    {
        std::array<Rigidbody*, kParts> parts{};
        std::array<Vector3, kParts> positions{};
        std::array<Quaternion, kParts> rotations{};
        Vector3 push;
        Vector3 forward;
    };

    std::vector<Ragdoll> ragdolls;
    std::vector<Rigidbody*> bodies;
    Lcg rng;
    int tick = 0;
    double queryUs = 0.0;
    long rayHits = 0;
    double rayDistanceSum = 0.0;
    long overlapResults = 0;

    void Pose(const Ragdoll& r)
    {
        for (int i = 0; i < kParts; ++i)
        {
            Rigidbody& b = *r.parts[static_cast<size_t>(i)];
            b.GetTransform().SetPositionAndRotation(r.positions[static_cast<size_t>(i)],
                                                    r.rotations[static_cast<size_t>(i)]);
            // The chest and head get a shove so the ragdoll topples.
            b.SetVelocity(i == 1 || i == 2 ? r.push + r.forward * 1.5f : r.push);
            b.SetAngularVelocity(Vector3::Zero());
        }
    }

    void FixedUpdate() override
    {
        if (tick > 0 && tick % kRedropEvery == 0)
            Pose(ragdolls[static_cast<size_t>((tick / kRedropEvery - 1) % kRagdolls)]);
        for (Rigidbody* b : bodies)
            b->WakeUp();
        const Clock::time_point start = Clock::now();
        Queries();
        queryUs = UsBetween(start, Clock::now());
        ++tick;
    }

  private:
    void Queries()
    {
        const double a = 2.0 * kPi * static_cast<double>(tick) / static_cast<double>(kTicks);
        const Vector3 camera{static_cast<float>(kCameraRadius * std::cos(a)), static_cast<float>(kCameraHeight),
                             static_cast<float>(kCameraRadius * std::sin(a))};
        for (int i = 0; i < kRays; ++i)
        {
            const double tx = rng.Range(-20.0, 20.0);
            const double tz = rng.Range(-20.0, 20.0);
            const Vector3 target{static_cast<float>(tx), 0.0f, static_cast<float>(tz)};
            RaycastHit hit;
            if (Physics::Raycast(camera, (target - camera).Normalized(), hit, kRayLength, kRayMask))
            {
                ++rayHits;
                rayDistanceSum += hit.distance;
            }
        }
        for (int i = 0; i < kOverlaps; ++i)
        {
            const double cx = rng.Range(-18.0, 18.0);
            const double cz = rng.Range(-18.0, 18.0);
            overlapResults += Physics::OverlapSphereNonAlloc({static_cast<float>(cx), 1.0f, static_cast<float>(cz)},
                                                             kSphereRadius, _overlaps, kOverlapMask);
        }
    }

    std::array<Collider*, kMaxResults> _overlaps{};
};

/// Timestamps either side of the physics service's fixed step.
class StepProbe final : public EngineService
{
  public:
    StepProbe(int order, Clock::time_point& at) : _order(order), _at(at) {}
    void FixedStep(float) override { _at = Clock::now(); }
    int Order() const override { return _order; }

  private:
    int _order;
    Clock::time_point& _at;
};

int g_substeps = 0;
void CountSubstep(btDynamicsWorld*, btScalar)
{
    ++g_substeps;
}

/// The engine running the floor: a headless application on the game's boot, the template built.
struct Floor
{
    std::unique_ptr<Application> app;
    FloorDirector* director = nullptr;
    Clock::time_point stepStart;
    Clock::time_point stepEnd;
    int staticColliders = 0;
    std::vector<Joint*> joints;
    std::string error;

    Floor()
    {
        ApplicationOptions options;
        options.headless = true;
        options.fixedDelta = 1.0 / 60.0;
        options.startScene = "FloorBench";
        app = std::make_unique<Application>(options);
        GameBootOptions boot;
        boot.seed = 1;
        GameBoot::Configure(boot);
        SceneManager::RegisterScene("FloorBench", [](Scene&, const std::string&) {});
        app->Boot();
        Time::SetFixedDeltaTime(1.0f / 60.0f); // one physics tick per frame, as the peers tick
        Physics::SetGravity({0.0f, -9.8f, 0.0f});
        app->AddService(std::make_unique<StepProbe>(ServiceOrder::Physics - 1, stepStart));
        app->AddService(std::make_unique<StepProbe>(ServiceOrder::Physics + 1, stepEnd));

        GameObject& floor = Instantiate(Resources::Load<Prefab>("Chunks/Bench/FloorBench"));
        director = &GameObject::Create("FloorDirector").AddComponent<FloorDirector>();
        const Layout layout;
        director->rng = layout.rng;
        if (!Check(floor, layout))
            return;
        // The walls are where the peers put them; the ragdolls take their first push.
        for (const FloorDirector::Ragdoll& r : director->ragdolls)
            director->Pose(r);
        // Started now, so its first FixedUpdate comes before the first step.
        SceneManager::RunStarts();
        PhysicsDetail::BulletWorld::Get().world->setInternalTickCallback(&CountSubstep);
    }

    bool Fail(std::string why)
    {
        error = std::move(why);
        return false;
    }

    bool Check(GameObject& floor, const Layout& layout)
    {
        Transform* statics = floor.GetTransform().Find("Statics");
        Transform* ragdolls = floor.GetTransform().Find("Ragdolls");
        if (!statics || !ragdolls)
            return Fail("the floor template has no Statics or Ragdolls");
        for (int k = 0; k < 96; ++k)
        {
            Transform* wall = statics->Find("Wall_" + std::to_string(k));
            if (!wall || Vector3::Distance(wall->Position(), layout.walls[static_cast<size_t>(k)]) > 1e-4f)
                return Fail("Wall_" + std::to_string(k) +
                            " is not where the generator puts it: run bench/floor-chunk.py");
        }
        staticColliders = static_cast<int>(statics->GetGameObject().GetComponentsInChildren<Collider>().size());
        joints = floor.GetComponentsInChildren<Joint>();
        if (ragdolls->ChildCount() != kRagdolls)
            return Fail("the floor template holds " + std::to_string(ragdolls->ChildCount()) + " ragdolls");
        for (int r = 0; r < kRagdolls; ++r)
        {
            const GameObject& root = ragdolls->GetChild(r)->GetGameObject();
            const std::vector<Rigidbody*> parts = root.GetComponentsInChildren<Rigidbody>();
            const Layout::Drop& drop = layout.drops[static_cast<size_t>(r)];
            if (parts.size() != kParts || Vector3::Distance(root.GetTransform().Position(), drop.position) > 1e-4f)
                return Fail("ragdoll " + std::to_string(r) + " does not match the generator: run bench/floor-chunk.py");
            FloorDirector::Ragdoll& made = director->ragdolls.emplace_back();
            for (size_t i = 0; i < kParts; ++i)
            {
                made.parts[i] = parts[i];
                made.positions[i] = parts[i]->GetTransform().Position();
                made.rotations[i] = parts[i]->GetTransform().Rotation();
            }
            made.push = drop.push;
            made.forward = root.GetTransform().Rotation() * Vector3::Forward();
        }
        director->bodies = floor.GetComponentsInChildren<Rigidbody>();
        return true;
    }
};

void BM_FloorFrame(benchmark::State& state)
{
    Floor floor;
    if (!floor.error.empty())
    {
        state.SkipWithError(floor.error.c_str());
        return;
    }
    for (int i = 0; i < kWarmup; ++i)
        floor.app->RunFrame();
    std::vector<double> frameUs;
    std::vector<double> queryUs;
    std::vector<double> stepUs;
    std::vector<double> substeps;
    frameUs.reserve(kTicks);
    queryUs.reserve(kTicks);
    stepUs.reserve(kTicks);
    substeps.reserve(kTicks);
    uint64_t allocations = 0;
    uint64_t mostInAFrame = 0;
    int framesAllocating = 0;
    int lastAllocating = -1;
    int framesOffTick = 0;
    for (auto _ : state)
    {
        const int tickBefore = floor.director->tick;
        g_substeps = 0;
        const Clock::time_point start = Clock::now();
        Bench::AllocationCounter::Start();
        floor.app->RunFrame();
        const uint64_t made = Bench::AllocationCounter::Stop();
        const Clock::time_point end = Clock::now();
        frameUs.push_back(UsBetween(start, end));
        queryUs.push_back(floor.director->queryUs);
        stepUs.push_back(UsBetween(floor.stepStart, floor.stepEnd));
        substeps.push_back(g_substeps);
        allocations += made;
        mostInAFrame = std::max(mostInAFrame, made);
        if (made > 0)
        {
            ++framesAllocating;
            lastAllocating = static_cast<int>(frameUs.size()) - 1;
        }
        framesOffTick += floor.director->tick - tickBefore != 1 ? 1 : 0;
    }
    PhysicsDetail::BulletWorld::Get().world->setInternalTickCallback(nullptr);

    double ySum = 0.0;
    int below = 0;
    for (const Rigidbody* b : floor.director->bodies)
    {
        const float y = b->WorldCenterOfMass().y;
        ySum += y;
        below += y < -1.0f ? 1 : 0;
    }
    const auto put = [&](const char* name, double value) { state.counters[name] = benchmark::Counter(value); };
    const Stats frame = StatsOf(frameUs);
    const Stats query = StatsOf(queryUs);
    const Stats step = StatsOf(stepUs);
    put("frame_p50_us", frame.p50);
    put("frame_p99_us", frame.p99);
    put("frame_max_us", frame.max);
    put("frame_mean_us", frame.mean);
    put("query_p50_us", query.p50);
    put("query_p99_us", query.p99);
    put("step_p50_us", step.p50);
    put("step_p99_us", step.p99);
    // The engine splits a step while jointed bodies move fast against each other: the tail.
    std::vector<double> singleStepUs;
    for (size_t i = 0; i < frameUs.size(); ++i)
        if (substeps[i] <= 1.0)
            singleStepUs.push_back(frameUs[i]);
    const Stats single = StatsOf(singleStepUs);
    put("single_step_frame_p50_us", single.p50);
    put("single_step_frame_p99_us", single.p99);
    put("frames_split", static_cast<double>(frameUs.size() - singleStepUs.size()));
    put("substeps_mean", StatsOf(substeps).mean);
    put("substeps_max", StatsOf(substeps).max);
    put("allocs_per_frame", static_cast<double>(allocations) / static_cast<double>(frameUs.size()));
    put("allocs_max_in_a_frame", static_cast<double>(mostInAFrame));
    put("frames_allocating", framesAllocating);
    put("last_allocating_frame", lastAllocating);
    put("frames_not_one_tick", framesOffTick);
    put("static_bodies", floor.staticColliders);
    put("dynamic_bodies", static_cast<double>(floor.director->bodies.size()));
    // Formed ones only: a joint that never found its bodies would make the ragdolls cheaper.
    put("joints", static_cast<double>(std::count_if(floor.joints.begin(), floor.joints.end(),
                                                    [](const Joint* j) { return j->IsFormed(); })));
    put("ray_hits", static_cast<double>(floor.director->rayHits));
    put("overlap_results", static_cast<double>(floor.director->overlapResults));
    put("end_mean_dynamic_y", ySum / static_cast<double>(std::max<size_t>(floor.director->bodies.size(), 1)));
    put("end_bodies_below_floor", below);
}
BENCHMARK(BM_FloorFrame)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

} // namespace FloorBench
