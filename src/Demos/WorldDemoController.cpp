/*
 * Plays one floor of the game without the level code, standing in for what that code would do.
 * Awake creates the services and publishes the shared ones through SceneLinks, Start dresses and
 * arms the player and wakes the floor, and Update advances time, touch, camera rig, progress and
 * shooter. Taps are stored in Update and shot in LateUpdate, while bullet hits and the end of the
 * death slow motion arrive as events. The scene restarts by loading itself again, so OnDestroy
 * must undo every global registration.
 */
#include "Demos/WorldDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Boosters/ShieldBooster.h"
#include "Game/Bullets/EnemyBulletController.h"
#include "Game/Camera/CameraTransformManager.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Enemy.h"
#include "Game/Explosions/ExplosionManager.h"
#include "Game/Explosive.h"
#include "Game/GameLogic.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"
#include "Game/Player.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/ShootLogic.h"
#include "Game/Shooters/Shooter.h"
#include "Game/Shooters/ShooterFabric.h"
#include "Game/Shooters/WeaponData.h"
#include "Game/Timer.h"
#include "Game/TouchController.h"
#include "Game/WeaponHolder.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"

#include <cmath>
#include <exception>
#include <limits>

namespace Demos
{

SPIRE_COMPONENT(WorldDemoProgress)
SPIRE_COMPONENT(WorldDemoController, _rig, _chunk, _degreesPerSecond, _sweepDegrees, _demoShotAt, _enemyBulletSpeed,
                _shootScreenRect, _shootScreenRadius)

namespace
{
constexpr std::string_view kScene = "Scenes/WorldDemo";
// A transform path looked up from the player's root; it has to match the bone names of the
// player's hierarchy.
constexpr std::string_view kHandPath = "Pelvis/Chest/RightUpperArm/RightForearm/WeaponHolder";
constexpr std::string_view kFallbackGun = "Prefabs/Weapons/Pistol";

/// Turns the rig's pivot (at the tower's axis) about the vertical; its sideways speed at a point is
/// the turn rate times the point's distance from the axis.
class DemoRig final : public Game::Camera::CameraTransformManager
{
  public:
    DemoRig(Engine::Transform* pivot, float degreesPerSecond) : CameraTransformManager(pivot)
    {
        // The inherited move speed holds degrees per second for this rig, not units per second.
        // The rotation, the linear speed and the sweep progress all read it that way.
        SetMoveSpeed(degreesPerSecond);
    }

    void UpdateAfterStart() override
    {
        // The turn is negative about the world's vertical axis and scaled by frame time: at 20
        // degrees per second, a 0.05 s frame turns the pivot by -1 degree.
        if (Engine::Transform* pivot = CameraTransform())
            pivot->Rotate({0.0f, -MoveSpeed() * Engine::Time::DeltaTime(), 0.0f}, Engine::Space::World);
    }
    void UpdateBeforeStart() override {}

    // Positive when the rig moves the way the lead of an enemy bullet expects: toward
    // normalized(offset x up) for a bullet fired from the tower outward.
    float GetLinearSpeed(Engine::Vector3 target) const override
    {
        const Engine::Transform* pivot = CameraTransform();
        if (!pivot)
            return 0.0f;
        // Height is dropped because only the distance from the vertical axis matters. At 30
        // degrees per second, a point 4 units out moves at about 0.52 * 4 = 2.09 units per second.
        Engine::Vector3 radial = target - pivot->Position();
        radial.y = 0.0f;
        return MoveSpeed() * Engine::Mathf::Deg2Rad * radial.Magnitude();
    }
};

// Fills an empty slot and leaves a filled one alone. A load that throws is logged and the slot
// stays null, so callers must test it afterwards.
template <class T> void LoadIfMissing(std::shared_ptr<const T>& slot, std::string_view path)
{
    if (slot)
        return;
    try
    {
        slot = Engine::Resources::Load<T>(path);
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("WorldDemo: {} failed to load: {}", path, e.what());
    }
}
} // namespace

WorldDemoController::WorldDemoController() = default;
WorldDemoController::~WorldDemoController() = default;

void WorldDemoController::Awake()
{
    // Started straight into this scene there was no boot to load the catalogues and the pool.
    if (!GlobalSettings::weaponCustomizationConfig)
    {
        // Loaded into a local first, so the global setter is called only with a catalogue that
        // really loaded. The two blocks below follow the same pattern.
        std::shared_ptr<const Game::Configs::WeaponCustomizationConfig> weapons;
        LoadIfMissing(weapons, Game::Configs::WeaponCustomizationConfig::ResourcePath);
        if (weapons)
            GlobalSettings::SetWeaponConfig(weapons);
    }
    if (!GlobalSettings::characterCustomizationConfig)
    {
        std::shared_ptr<const Game::Configs::CharacterCustomizationConfig> characters;
        LoadIfMissing(characters, Game::Configs::CharacterCustomizationConfig::ResourcePath);
        if (characters)
            GlobalSettings::SetCharactersConfig(characters);
    }
    if (!Game::Pool::PoolManager::Config())
    {
        std::shared_ptr<const Game::Pool::PoolConfig> pool;
        LoadIfMissing(pool, Game::Pool::PoolConfig::ResourcePath);
        if (pool)
            Game::Pool::PoolManager::SetPoolConfig(pool);
    }
    // _pool is set only when this scene had to make the pool itself, and that is what lets
    // OnDestroy tell its own pool from a shared one.
    if (!Game::Pool::PoolManager::Instance())
        _pool = std::make_unique<Game::Pool::PoolManager>();
    Game::Audio::AudioManager::Create();

    _timer = std::make_unique<Game::Timer>();
    _timeController = std::make_unique<Generic::TimeController>();
    SceneLinks::InitMainCamera(Engine::Camera::Main());
    // The captions are drawn on the demo's own canvas.
    SceneLinks::Canvas = GetComponent<Engine::Canvas>();
    _rigDriver = std::make_unique<DemoRig>(_rig.Get(), _degreesPerSecond);

    // The progress component is added at run time and published for other code to find. Start
    // gives it the floor and Update feeds it values.
    _curveProgress = &GetGameObject().AddComponent<WorldDemoProgress>();
    SceneLinks::CurveProgress = _curveProgress.Get();

    _touch = std::make_unique<Game::TouchController>(Engine::Platform::IsMobile());
    _touch->OnTouchEnd.Add(this, &WorldDemoController::OnTap);
    _shootLogic = std::make_unique<Game::ShootLogic>(_shootScreenRect, _shootScreenRadius);

    // These three subscriptions hang on global objects that outlive the scene. Each has a matching
    // removal in OnDestroy, and a new one needs the same, or it would call into a destroyed
    // controller after a restart.
    auto& events = Generic::GlobalEventDispatcher::Instance();
    events.AddListener<Generic::BulletCollideObjectEvent>(this, &WorldDemoController::OnBulletTouched);
    events.AddListener<Generic::KillCameraFinished>(this, &WorldDemoController::OnKillCameraFinished);
    Game::Bullets::EnemyBulletController::EnemyBulletCollidePlayer.Add(this, &WorldDemoController::OnPlayerHit);
}

void WorldDemoController::Start()
{
    // The player and its gun woke before the catalogues were loaded: dress and arm them now.
    if (Game::Player* player = SceneLinks::Player.Get())
    {
        player->SetSkin(GlobalSettings::GetCurrentHeadSkinInfo());
        player->SetSkin(GlobalSettings::GetCurrentBodySkinInfo());
        player->SetSkin(GlobalSettings::GetCurrentLegsSkinInfo());
        player->StartGame();
        // The level's start animation will ask for this; the demo has none.
        if (Game::Boosters::ShieldBooster* shield = player->Shield())
            shield->ShowAtStart();
    }
    MakeShooter();

    if (Game::PatternController* chunk = _chunk.Get())
    {
        chunk->SetRandomColor();
        chunk->ActivatePhysics(true);
        // As the chunk logic does when the player arrives: the floor's people come alive.
        for (Game::Ragdoll::KillableRagdoll* character :
             chunk->GetComponentsInChildren<Game::Ragdoll::KillableRagdoll>())
            character->Activate();
        if (_rigDriver)
            _rigDriver->SetMoveSpeed(_degreesPerSecond); // the floor set the difficulty's speed
        // Progress needs to know its floor before Update starts pushing values into it.
        if (WorldDemoProgress* progress = _curveProgress.Get())
            progress->SetCurrentPattern(chunk);
        Game::PatternController* floors[] = {chunk};
        // The explosion manager exists only when there is a floor. SetOffExplosive checks for it,
        // so without a floor explosives do not go off.
        _explosions = std::make_unique<Game::Explosions::ExplosionManager>(Engine::Camera::Main(), floors);
    }
    else
    {
        Engine::Log::Error("WorldDemo: _chunk is not set; the floor's characters stay asleep");
    }
    Engine::Log::Info("WorldDemo: start {} (F fires an enemy bullet, a tap shoots)", _restarts);
}

void WorldDemoController::MakeShooter()
{
    // Finds a weapon in two steps, the player's holder first and the fallback prefab second, then
    // builds a shooter around it. Any step may fail; _shooter then stays null and LateUpdate
    // ignores taps.
    Game::WeaponHolder* holder = SceneLinks::WeaponHolder.Get();
    Game::Shooters::WeaponData* weapon = holder ? holder->UpdateWeapon() : nullptr;
    Game::Player* player = SceneLinks::Player.Get();
    if (!weapon && player)
    {
        // The weapon catalogue has no models yet: put the shipped pistol in the player's hand.
        Engine::Transform* hand = player->GetTransform().Find(kHandPath);
        try
        {
            // If the hand bone is not found the gun hangs from the player's root, so the demo can
            // still shoot with the gun out of place.
            Engine::GameObject& model = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>(kFallbackGun),
                                                            hand ? hand : &player->GetTransform());
            weapon = model.GetComponent<Game::Shooters::WeaponData>();
        }
        catch (const std::exception& e)
        {
            Engine::Log::Error("WorldDemo: {} cannot be made: {}", kFallbackGun, e.what());
        }
    }
    if (!weapon)
    {
        Engine::Log::Warning("WorldDemo: the player holds no gun; taps do nothing");
        return;
    }
    weapon->SetCameraParent(SceneLinks::MainCameraHolder.Get());
    try
    {
        auto config =
            Engine::Resources::Load<Game::Configs::ShootModeConfig>(Game::Configs::ShootModeConfig::ResourcePath);
        auto shooters =
            Game::Shooters::ShooterFabric::GetShooters(Game::GameLogic::Default, *config, weapon, nullptr, nullptr);
        // Only the first shooter of the list is kept; the others are released with the local list.
        if (!shooters.empty())
            _shooter = std::move(shooters.front());
        if (_shooter)
            _shooter->Show();
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("WorldDemo: the gun cannot be made: {}", e.what());
    }
}

void WorldDemoController::OnDestroy()
{
    // Unsubscribing comes first, so no event can reach this object while its parts are being taken
    // down.
    auto& events = Generic::GlobalEventDispatcher::Instance();
    events.RemoveListener<Generic::BulletCollideObjectEvent>(this, &WorldDemoController::OnBulletTouched);
    events.RemoveListener<Generic::KillCameraFinished>(this, &WorldDemoController::OnKillCameraFinished);
    Game::Bullets::EnemyBulletController::EnemyBulletCollidePlayer.Remove(this, &WorldDemoController::OnPlayerHit);
    // The link is cleared only if it still points at this scene's component, so one published by
    // someone else survives.
    if (SceneLinks::CurveProgress.Get() == _curveProgress.Get())
        SceneLinks::CurveProgress.Reset();
    // The users go before the services: shooter, explosions and rig are released while the time
    // controller, timer and pool still exist. The last three get DeInit before they are deleted.
    _shooter.reset();
    _explosions.reset();
    _rigDriver.reset();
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

void WorldDemoController::OnTap(Engine::Vector3 position)
{
    // Only records the tap. The shot waits for LateUpdate, and a second tap in the same frame
    // replaces the first.
    _tap = position;
    _hasTap = true;
}

void WorldDemoController::Update()
{
    // The time controller runs first in the frame, as the level's frame timer runs it.
    if (_timer)
        _timer->Update();
    // Must come before the touch controller is stepped, or the tap it reports this frame would be
    // wiped before LateUpdate sees it.
    _hasTap = false;
    if (_touch)
        _touch->Update();

    const Game::Player* player = SceneLinks::Player.Get();
    // A missing player counts as dead. The rig, the sweep and enemy fire all stop then, while
    // progress and the shooter keep updating.
    const bool alive = player && !player->IsDead();
    if (alive && _rigDriver)
        _rigDriver->UpdateAfterStart();
    // Adds up the same degrees the rig has just turned, so progress stops whenever the rig does.
    if (_rigDriver && _sweepDegrees > 0.0f && alive)
        _swept += _rigDriver->MoveSpeed() * Engine::Time::DeltaTime();
    // Progress is the turned share of the sweep: 40 of 80 degrees gives 0.5, and anything past 80
    // stays at 1. A sweep of 0 or less means no progress and avoids dividing by zero.
    _progress = _sweepDegrees > 0.0f ? Engine::Mathf::Clamp01(_swept / _sweepDegrees) : 0.0f;
    if (WorldDemoProgress* progress = _curveProgress.Get())
    {
        progress->SetProgress(_progress);
        progress->UpdateProgress();
    }

    _elapsed += Engine::Time::DeltaTime();
    // The scripted shot fires once, at the first frame at or past _demoShotAt; a negative time
    // turns it off. The flag is set before firing, so a shot that fails is not tried again.
    if (alive && !_demoShotDone && _demoShotAt >= 0.0f && _elapsed >= _demoShotAt)
    {
        _demoShotDone = true;
        FireEnemyBullet();
    }
    if (alive && Engine::Input::GetKeyDown(Engine::KeyCode::F))
        FireEnemyBullet();
    if (_shooter)
        _shooter->Update();
}

void WorldDemoController::LateUpdate()
{
    // By now Update has turned the rig and stepped the shooter, so the tap is aimed with this
    // frame's final rig position.
    if (!_hasTap || !_shooter || !_shootLogic)
        return;
    // The player is checked again because it may have died after Update looked.
    const Game::Player* player = SceneLinks::Player.Get();
    if (player && !player->IsDead())
        _shootLogic->ShootPositionWithShooter(_tap, _shooter.get());
}

bool WorldDemoController::FireEnemyBullet()
{
    Game::Player* player = SceneLinks::Player.Get();
    Engine::Transform* head = player ? player->Head() : nullptr;
    // The bullet is aimed at the head, so without a player or a head there is nothing to fire at
    // and the caller gets false.
    if (!head)
        return false;

    // The nearest enemy's hand, else the middle of the floor at chest height.
    Engine::Vector3 muzzle =
        _chunk ? _chunk->GetTransform().Position() + Engine::Vector3{0, 1.5f, 0} : Engine::Vector3{};
    // Stays null when no live enemy is found; the bullet then leaves from the floor position
    // above.
    Game::Enemy* shooter = nullptr;
    if (Game::PatternController* chunk = _chunk.Get())
    {
        // Starting at infinity lets the first live enemy win. Squared distances order the same way
        // as real ones, 9 before 16 for 3 and 4 units, and save the square root. On a tie the
        // earlier enemy stays.
        float best = std::numeric_limits<float>::infinity();
        for (Game::Enemy* enemy : chunk->GetComponentsInChildren<Game::Enemy>())
        {
            if (enemy->IsKilled())
                continue;
            const float d = (enemy->GetTransform().Position() - head->Position()).SqrMagnitude();
            if (d < best)
            {
                best = d;
                shooter = enemy;
            }
        }
    }
    if (shooter)
    {
        Engine::Transform* hand = shooter->WeaponParent();
        // An enemy without a weapon hand fires from 1.4 units above its own position.
        muzzle = hand ? hand->Position() : shooter->GetTransform().Position() + Engine::Vector3{0, 1.4f, 0};
    }

    // The direction runs from muzzle to head, so it can only be worked out once the muzzle is
    // final.
    const Engine::Quaternion aim = Engine::Quaternion::LookRotation(head->Position() - muzzle);
    Engine::GameObject* bullet =
        Game::Pool::PoolManager::SpawnObject(Game::Pool::PoolItemType::EnemyPistolBullet, muzzle, aim);
    // Covers both a pool that returned no object and an object without the bullet component.
    auto* controller = bullet ? bullet->GetComponent<Game::Bullets::EnemyBulletController>() : nullptr;
    if (!controller)
        return false;
    // The head's transform is passed along with the speed and the shooter, which is null for a
    // shot from the floor; OnPlayerHit accepts a bullet with no enemy.
    controller->Init(_enemyBulletSpeed, head, shooter);
    Engine::Log::Info("WorldDemo: enemy bullet fired from {} at the player",
                      shooter ? shooter->GetGameObject().Name() : std::string("the floor"));
    return true;
}

void WorldDemoController::OnBulletTouched(const Generic::BulletCollideObjectEvent& e)
{
    // Bullets report every object they touch through this event; only those on the explosive layer
    // matter here.
    if (e.Other().Layer() == Game::Layers::Explosive)
        SetOffExplosive(e.Other());
}

void WorldDemoController::SetOffExplosive(Engine::GameObject& explosive)
{
    Game::Explosive* charge = explosive.GetComponent<Game::Explosive>();
    // A charge that has already gone off is ignored, so a second bullet cannot explode it twice.
    if (!charge || charge->IsDestroyed() || !_explosions)
        return;
    Engine::Log::Info("WorldDemo: '{}' goes off", explosive.Name());
    _explosions->ExplodeExplosive(*charge);
}

void WorldDemoController::OnPlayerHit(Game::Bullets::EnemyBulletController& bullet)
{
    // This only logs the hit. The restart waits for OnKillCameraFinished, so the slow motion can
    // play out.
    Game::Enemy* enemy = bullet.GetEnemy();
    Engine::Log::Info("WorldDemo: the player is shot dead by {}; death slow motion",
                      enemy ? enemy->GetGameObject().Name() : std::string("a stray bullet"));
}

void WorldDemoController::OnKillCameraFinished(const Generic::KillCameraFinished& e)
{
    // The flag lets one restart through, so a repeated event before the scene is replaced neither
    // counts again nor asks for another load.
    if (_restartPending)
        return;
    _restartPending = true;
    // Any reason other than PlayerKilled is logged as a lost hostage.
    Engine::Log::Info("WorldDemo: the player is dead ({}), the death slow motion is over; starting again",
                      e.Reason() == Generic::GameOverReason::PlayerKilled ? "killed" : "hostage down");
    ++_restarts;
    Engine::SceneManager::LoadScene(kScene);
}

} // namespace Demos
