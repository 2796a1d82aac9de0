/*
 * Plays a fixed show on a real-time clock: three shots, then captions and a camera zoom, then the
 * scene loads again. Awake stands in for the boot and the level controller by setting up the pool,
 * audio, scene links, timer, slow motion and guards before it asks for the gun. Update advances
 * the clock and runs the steps that have come due, handing shots to Shoot and captions to Parade.
 * A missing guard or gun only drops its part of the show. OnDestroy takes down what Awake made, in
 * reverse order.
 */
#include "Demos/CameraDemoController.h"

#include "Demos/CameraDemoTargets.h"
#include "Demos/ShootingRangeController.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Camera/ZoomCameraAnimator.h"
#include "Game/Enemy.h"
#include "Game/GameHintCollector.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Shooters/Shooter.h"
#include "Game/Timer.h"
#include "Generic/TimeController.h"
#include "SceneLinks.h"

#include <iterator>
#include <string>

namespace Demos
{

SPIRE_COMPONENT(CameraDemoController, _loopSeconds)

namespace
{
/// What happens when, in real seconds from the scene's start.
enum class Step
{
    ShootFirst,
    ShootSecond,
    HeadShotLast,
    ZoomIn,
    // From here to Hostage the steps must stay together and in this order: Update subtracts
    // Headshot from them to get Parade's numbers 0 to 8.
    Headshot,
    Kill1,
    Kill2,
    Kill3,
    Kill4,
    Kill5,
    Boom,
    Checkpoint,
    Hostage,
    ZoomOut,
    Count,
};
// One time for each Step, in the same order. The times must not decrease, since Update stops at
// the first step that isn't due and would hold back an earlier time behind it.
constexpr float kStepTimes[] = {0.8f, 1.5f, 2.3f, 4.6f, 4.8f, 5.0f, 5.25f, 5.5f, 5.75f, 6.0f, 6.5f, 6.9f, 7.3f, 8.2f};
// Stops the build when a step is added without a time, or a time without a step.
static_assert(std::size(kStepTimes) == static_cast<size_t>(Step::Count));
} // namespace

CameraDemoController::CameraDemoController() = default;
// Defined here, where the owned types are complete; the header only declares them, and unique_ptr
// needs the full type to delete its object.
CameraDemoController::~CameraDemoController() = default;

void CameraDemoController::Awake()
{
    // Started straight into this scene there was no boot to hand the pool its templates.
    if (!Game::Pool::PoolManager::Config())
        Game::Pool::PoolManager::SetPoolConfig(
            Engine::Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath));
    // Made only when there is no pool yet. Otherwise _pool stays empty, and Update and OnDestroy
    // treat the timer below the same way: they touch only what this controller owns.
    if (!Game::Pool::PoolManager::Instance())
        _pool = std::make_unique<Game::Pool::PoolManager>();
    Game::Audio::AudioManager::Create();

    // What a level controller would publish: the scene's camera and canvas, and the arbiter of
    // slow motion the kill cameras ask.
    SceneLinks::InitMainCamera(Engine::Camera::Main());
    SceneLinks::Canvas = GetComponent<Engine::Canvas>();
    if (!Game::Timer::instance)
        _timer = std::make_unique<Game::Timer>();
    _timeController = std::make_unique<Generic::TimeController>();
    Game::Camera::ZoomCameraAnimator::Create();

    // The guards are the scene's "Target_1" to "Target_3", from left to right.
    for (int i = 0; i < kTargets; ++i)
    {
        const std::string name = "Target_" + std::to_string(i + 1);
        Engine::GameObject* object = GetGameObject().GetScene().Find(name);
        Game::Enemy* enemy = object ? object->GetComponent<Game::Enemy>() : nullptr;
        if (!enemy)
        {
            Engine::Log::Error("CameraDemo: the scene has no enemy '{}'", name);
            // The slot stays empty, and both Shoot and Parade check for that.
            continue;
        }
        // The guard has to be activated here because no level chunk does it in this scene.
        BringToLife(*enemy);
        _targets[static_cast<size_t>(i)] = enemy;
    }
    // The shooting range's pistol: the game's gun shooter with its model in the camera's hand.
    if (ShootingRangeController::ShooterMaker)
        _shooter = ShootingRangeController::ShooterMaker(Game::Configs::GunType::Pistol);
    if (_shooter)
        _shooter->Show();
    else
        Engine::Log::Warning("CameraDemo: no gun to shoot with; only the captions and the zoom will play");
}

void CameraDemoController::OnDestroy()
{
    // The gun goes first and the pool last, the reverse of how Awake made them, so the shooter is
    // gone before the services set up ahead of it. Each service gets its DeInit before it is
    // deleted.
    _shooter.reset();
    if (_timeController)
        _timeController->DeInit();
    _timeController.reset();
    if (_timer)
        _timer->DeInit();
    _timer.reset();
    if (_pool)
        _pool->DeInit();
    _pool.reset();
}

void CameraDemoController::Update()
{
    // Unscaled time keeps the show on schedule while a kill camera slows the game down.
    _elapsed += Engine::Time::UnscaledDeltaTime();
    if (_timer)
        _timer->Update();
    if (_shooter)
        _shooter->Update();
    // A loop and not a single test, so a long frame skips nothing: going from 4.7 s to 5.3 s runs
    // Headshot (4.8), Kill1 (5.0) and Kill2 (5.25) in one update, in order.
    while (_nextStep < static_cast<int>(Step::Count) && _elapsed >= kStepTimes[_nextStep])
    {
        const auto step = static_cast<Step>(_nextStep++);
        switch (step)
        {
            case Step::ShootFirst:
                Shoot(0, false);
                break;
            case Step::ShootSecond:
                Shoot(1, false);
                break;
            case Step::HeadShotLast:
                Shoot(2, true);
                break;
            case Step::ZoomIn:
                Game::Camera::ZoomCameraAnimator::SetZoom(true);
                break;
            case Step::ZoomOut:
                Game::Camera::ZoomCameraAnimator::SetZoom(false);
                break;
            default:
                Parade(static_cast<int>(step) - static_cast<int>(Step::Headshot));
                break;
        }
    }
    // The clock stays past the limit once it gets there, so the flag keeps later updates from
    // asking for the load again. The default of 9 s leaves 0.8 s after the zoom out at 8.2 s.
    if (_loopSeconds > 0.0f && _elapsed >= _loopSeconds && !_reloading)
    {
        _reloading = true;
        Engine::SceneManager::LoadScene(GetGameObject().GetScene().Name());
    }
}

void CameraDemoController::Shoot(int target, bool head)
{
    Game::Enemy* enemy = _targets[static_cast<size_t>(target)].Get();
    if (!enemy || !_shooter)
        return;
    Engine::Collider* collider = head ? enemy->HeadCollider() : enemy->BodyCollider();
    if (!collider)
        return;
    // No ray is cast. The hit is filled in by hand at the middle of the chosen collider, so the
    // shot can't miss whatever pose the guard is in. Without a main camera the distance keeps its
    // default.
    Engine::RaycastHit hit;
    hit.collider = collider;
    hit.point = collider->Bounds().center;
    if (const Engine::Camera* camera = SceneLinks::MainCamera.Get())
        hit.distance = Engine::Vector3::Distance(camera->GetTransform().Position(), hit.point);
    _shooter->Shoot(hit);
}

void CameraDemoController::Parade(int step)
{
    using Game::GameHintType;
    // Over the fallen guards, in the order a good run would earn them.
    auto over = [this](int target) {
        // The remainder lets a caption number serve as a target: Kill3, Kill4 and Kill5 arrive as
        // 3, 4 and 5 and go over guards 0, 1 and 2. A missing guard gives the world origin.
        const Game::Enemy* enemy = _targets[static_cast<size_t>(target % kTargets)].Get();
        return enemy ? enemy->Center() + Engine::Vector3::Up() * 0.6f : Engine::Vector3{};
    };
    switch (step)
    {
        case 0:
            // Two captions at the same spot in one step: the last guard's head shot and the kill
            // it counts for.
            Game::GameHintCollector::ShowHint(GameHintType::HeadShot, over(2));
            Game::GameHintCollector::ShowHint(GameHintType::Kill, over(2));
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            Game::GameHintCollector::ShowHint(GameHintType::Kill, over(step));
            break;
        case 6:
            Game::GameHintCollector::ShowHint(GameHintType::Explode, over(0) + Engine::Vector3{-1.5f, 0.0f, 0.0f});
            break;
        case 7:
            // Adds 2 to the 0.6 already in over(), so this caption starts 2.6 above the guard's
            // centre.
            Game::GameHintCollector::ShowHint(GameHintType::Checkpoint, over(1) + Engine::Vector3::Up() * 2.0f);
            break;
        case 8:
            Game::GameHintCollector::ShowHint(GameHintType::Hostage, Engine::Vector3{});
            break;
        default:
            break;
    }
}

} // namespace Demos
