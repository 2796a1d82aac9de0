// Shooting in the shooting range scene (a full office chunk with guards, glass and props):
// - one tap through ShootPositionWithShooter with aim assist (the tap lands beside a guard's head,
//   so the probes and their line-of-sight rays all run), beside the same number of ray tests sent
//   to Bullet directly on a copy of the scene's colliders (the engine tests its primitives
//   analytically while walking the broadphase; Bullet's own rayTest runs its general convex cast);
// - a frame with 100 player bullets in flight, against the same frame with none;
// - heap allocations per frame once the pools are warm, with a gun firing every few frames.
#include "AllocationCounter.h"
#include "BulletTwin.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Enemy.h"
#include "Game/Layers.h"
#include "Game/Pool/PoolManager.h"
#include "Game/ShootLogic.h"
#include "Game/Shooters/Shooter.h"
#include "GameBoot.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ShootingBench
{
using namespace Engine;

constexpr Vector4 kWholeScreen{0.5f, 0.5f, 0.9f, 0.9f};
constexpr float kProbeRadius = 0.05f;

using Bench::Bt;

/// Takes every shot and does nothing with it: only the targeting is measured.
class NullShooter final : public Game::Shooters::Shooter
{
  public:
    NullShooter() : Shooter(Game::Shooters::ShooterInitializer{}) {}
    void Shoot(const RaycastHit& hit) override { lastDistance = hit.distance; }
    float lastDistance = 0.0f;
};

/// The scene's colliders copied into a plain Bullet collision world, each in the group of its
/// layer, so a raw ray with the same mask meets the same shapes.
struct RawScene
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~RawScene()
    {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }

    void Add(const Collider& collider)
    {
        std::unique_ptr<btCollisionShape> shape = Bench::BulletShapeOf(collider);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        const Transform& t = collider.GetTransform();
        object->setWorldTransform(btTransform(Bt(t.Rotation()), Bt(t.TransformPoint(collider.Center()))));
        if (collider.IsTrigger())
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        const int group = 1 << collider.GetGameObject().Layer();
        world.addCollisionObject(object.get(), group, -1);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    /// Closest hit within `length` on layers of `mask`, triggers skipped when asked.
    bool Ray(Vector3 from, Vector3 direction, float length, int mask, bool skipTriggers)
    {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback
        {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            bool skipTriggers = false;
            bool needsCollision(btBroadphaseProxy* proxy) const override
            {
                if (!ClosestRayResultCallback::needsCollision(proxy))
                    return false;
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return !skipTriggers || object->hasContactResponse();
            }
        };
        const btVector3 a = Bt(from);
        const btVector3 b = Bt(from + direction.Normalized() * length);
        Callback callback(a, b);
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = mask;
        callback.skipTriggers = skipTriggers;
        world.rayTest(a, b, callback);
        return callback.hasHit();
    }
};

struct RangeScene
{
    std::unique_ptr<Application> app;
    Camera* camera = nullptr;
    Vector3 tap{};

    RangeScene()
    {
        ApplicationOptions options;
        options.headless = true;
        options.fixedDelta = 1.0 / 60.0;
        options.startScene = "Scenes/ShootingRange";
        app = std::make_unique<Application>(options);
        GameBoot::Configure({});
        app->Boot();
        for (int i = 0; i < 10; ++i)
            app->RunFrame();
        camera = Camera::Main();
        // Beside the first guard's head by a few pixels: the centre ray misses it, a probe finds it.
        std::vector<Game::Enemy*> enemies;
        for (GameObject* root : SceneManager::ActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<Game::Enemy>(enemies);
        if (camera && !enemies.empty() && enemies.front()->HeadCollider())
            tap = camera->WorldToScreenPoint(enemies.front()->HeadCollider()->Bounds().center) + Vector3{14, 10, 0};
    }

    std::vector<Collider*> Colliders() const
    {
        std::vector<Collider*> colliders;
        for (GameObject* root : SceneManager::ActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<Collider>(colliders);
        return colliders;
    }
};

RangeScene& Range()
{
    static RangeScene scene;
    return scene;
}

void BM_ShootPositionWithAimAssist(benchmark::State& state)
{
    RangeScene& range = Range();
    Game::ShootLogic logic(kWholeScreen, kProbeRadius);
    NullShooter shooter;
    const uint64_t before = Physics::RayQueryCount();
    logic.ShootPositionWithShooter(range.tap, &shooter);
    const uint64_t raysPerTap = Physics::RayQueryCount() - before;
    for (auto _ : state)
    {
        logic.ShootPositionWithShooter(range.tap, &shooter);
        benchmark::DoNotOptimize(shooter.lastDistance);
    }
    state.counters["rays_per_tap"] = static_cast<double>(raysPerTap);
    state.counters["colliders"] = static_cast<double>(range.Colliders().size());
}
BENCHMARK(BM_ShootPositionWithAimAssist)->Unit(benchmark::kMicrosecond);

// The same number of rays as one tap, sent straight to Bullet over the same shapes: the tap ray and
// its sixteen probe directions, in turn, alternately against hard geometry (triggers skipped) and
// against enemies and explosives.
void BM_RawBulletRaysOfOneTap(benchmark::State& state)
{
    RangeScene& range = Range();
    RawScene raw;
    for (const Collider* collider : range.Colliders())
        if (collider->Enabled() && collider->GetGameObject().ActiveInHierarchy())
            raw.Add(*collider);
    // A balanced broadphase tree, as the engine's world has after its first steps.
    raw.world.performDiscreteCollisionDetection();
    raw.broadphase.optimize();
    Game::ShootLogic logic(kWholeScreen, kProbeRadius);
    NullShooter shooter;
    const uint64_t before = Physics::RayQueryCount();
    logic.ShootPositionWithShooter(range.tap, &shooter);
    const int rays = static_cast<int>(Physics::RayQueryCount() - before);

    const Ray ray = range.camera->ScreenPointToRay(range.tap);
    const Vector3 right = Vector3::Cross(ray.direction, Vector3::Up());
    std::vector<Vector3> directions{ray.direction};
    for (const Vector2 offset : logic.Offsets())
        directions.push_back(ray.direction + Vector3::Up() * offset.y + right * offset.x);
    const int hard = Game::LayerMaskCustom::HardAll;
    const int targets = Game::LayerMaskCustom::Enemy | Game::LayerMaskCustom::Explosive;
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < rays; ++i)
        {
            const bool hardRay = i % 2 == 0;
            hits += raw.Ray(ray.origin, directions[static_cast<size_t>(i) % directions.size()],
                            Game::ShootLogic::MaxShootDistance, hardRay ? hard : targets, hardRay)
                        ? 1
                        : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["rays"] = rays;
}
BENCHMARK(BM_RawBulletRaysOfOneTap)->Unit(benchmark::kMicrosecond);

/// Keeps `count` player bullets in flight across the range, from just below the camera into the
/// chunk, each replaced as soon as it goes back to its pool.
struct BulletStream
{
    std::vector<Ref<Game::Bullets::BulletController>> bullets;
    int next = 0;

    void Fill(RangeScene& range, size_t count)
    {
        bullets.resize(count);
        for (auto& slot : bullets)
        {
            Game::Bullets::BulletController* bullet = slot.Get();
            if (bullet && bullet->GetGameObject().ActiveSelf())
                continue;
            slot = Spawn(range);
        }
    }

    Game::Bullets::BulletController* Spawn(RangeScene& range)
    {
        const Transform& eye = range.camera->GetTransform();
        // Fan the bullets over the chunk so they meet glass, guards, props and walls.
        const float across = static_cast<float>(next % 10) - 4.5f;
        const float up = static_cast<float>((next / 10) % 5) - 2.0f;
        ++next;
        const Vector3 from = eye.Position() + eye.Up() * -0.5f;
        const Vector3 direction =
            (eye.Forward() + eye.Right() * (across * 0.03f) + eye.Up() * (up * 0.03f)).Normalized();
        GameObject* object = Game::Pool::PoolManager::SpawnObject(Game::Pool::PoolItemType::PlayerPistolBullet, from,
                                                                  Quaternion::LookRotation(direction));
        auto* bullet = object ? object->GetComponent<Game::Bullets::BulletController>() : nullptr;
        if (bullet)
            bullet->Init(direction * 60.0f, 4.0f);
        return bullet;
    }
};

void BM_FrameWithBulletsInFlight(benchmark::State& state)
{
    RangeScene& range = Range();
    BulletStream stream;
    const auto count = static_cast<size_t>(state.range(0));
    for (int i = 0; i < 120; ++i) // warm the pools: every bullet, trail and hit effect made once
    {
        stream.Fill(range, count);
        range.app->RunFrame();
    }
    for (auto _ : state)
    {
        stream.Fill(range, count);
        range.app->RunFrame();
    }
    size_t flying = 0;
    for (const auto& slot : stream.bullets)
        flying += slot.Get() && slot.Get()->GetGameObject().ActiveSelf() ? 1 : 0;
    state.counters["in_flight"] = static_cast<double>(flying);
}
BENCHMARK(BM_FrameWithBulletsInFlight)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// Heap allocations per frame with 100 bullets in flight after the pools are warm (the goal is none).
void BM_AllocationsPerWarmFrame(benchmark::State& state)
{
    RangeScene& range = Range();
    BulletStream stream;
    for (int i = 0; i < 240; ++i)
    {
        stream.Fill(range, 100);
        range.app->RunFrame();
    }
    uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state)
    {
        stream.Fill(range, 100);
        Bench::AllocationCounter::Start();
        range.app->RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_AllocationsPerWarmFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace ShootingBench
