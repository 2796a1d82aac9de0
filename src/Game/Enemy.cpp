/*
 * Runs an armed enemy on top of the killable ragdoll: it creates the gun model, steps the
 * behaviour states and carries out what they ask for. Awake builds the gun switched off and starts
 * the machine in idle, Activate shows the gun, and Update probes for a floor before it steps the
 * current state. The aggressive state calls back for the mark, the aim and the shot, and the shot
 * time left behind is what IsShotMade reads. The codecs at the end check authored values as they
 * are read from JSON.
 */
#include "Game/Enemy.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Content/TreeData.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Bullets/EnemyBulletController.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/EnemyMovement.h"
#include "Game/GameHintCollector.h"
#include "Game/Player.h"
#include "Game/Pool/PoolManager.h"
#include "Game/RunReport.h"
#include "Game/Shooters/WeaponData.h"
#include "SceneLinks.h"

#include <typeindex>

namespace Game
{

SPIRE_COMPONENT_EXTENDS(Enemy, KillableRagdoll, _exclamationMarkPrefab, _attentionPercent, _shootPercent, _idleState,
                        _weaponParent, _weaponPrefab, _isKillByGravity, _exclamationMarkDelay)

namespace
{
// These must match the parameter names in the enemy's animator controller.
constexpr std::string_view kShootTrigger = "Shoot";
constexpr std::string_view kAimTrigger = "Aim";
constexpr std::string_view kIdleStateParameter = "IdleState";
/// How far below its feet an enemy looks for its floor.
constexpr float kFloorProbe = 0.2f;
/// The probe starts this far above the feet, so a floor exactly at foot level is found.
constexpr float kFloorProbeLift = 0.05f;

// Asks for the config on every call. If that throws, the error is logged and a default-constructed
// config supplies the speed, so the shot still goes ahead.
float EnemyBulletSpeed()
{
    try
    {
        return Engine::Resources::Load<Configs::ShootModeConfig>(Configs::ShootModeConfig::ResourcePath)->BallSpeed();
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("Enemy bullet speed: {}", e.what());
        return Configs::ShootModeConfig().BallSpeed();
    }
}
} // namespace

// The states keep pointers to this enemy and to its machine, so the enemy must stay at one
// address. _stateMachine is declared before the states and is therefore built before them and
// destroyed after them.
Enemy::Enemy()
    : _idleBehavior(*this, _stateMachine), _moveBehaviour(*this, _stateMachine),
      _aggressiveBehavior(*this, _stateMachine)
{
}

Enemy::~Enemy() = default;

void Enemy::Awake()
{
    KillableRagdoll::Awake();
    _movementConfig = GetComponent<EnemyMovement>();
    _stateMachine.Initialize(&_idleBehavior);

    if (const auto& prefab = _weaponPrefab.prefab)
    {
        // Without a weapon parent the gun hangs on the enemy's own transform.
        Engine::Transform* parent = _weaponParent.Get();
        Engine::GameObject& model = Engine::Instantiate(prefab, parent ? parent : &GetTransform());
        _weaponModel = &model;
        _weaponData = model.GetComponent<Shooters::WeaponData>();
        AddRenderers(model);
        SetRenderersShown(false);
        // The model stays inactive until Activate switches it on.
        model.SetActive(false);
    }
    if (!_weaponData)
        Engine::Log::Warning("Enemy '{}': no gun model with a WeaponData (_weaponPrefab); it cannot fire",
                             GetGameObject().Path());
}

void Enemy::Start()
{
    // The animator may have bound its parameters after this enemy woke up.
    ApplyIdleState();
}

// Sends the idle pose as its enum number, so Sit goes out as 3. It does nothing without an
// animator or a controller, which is why several later points call it again.
void Enemy::ApplyIdleState()
{
    if (Engine::Animator* animator = _animator.Get())
        if (animator->controller)
            animator->SetInteger(kIdleStateParameter, static_cast<int>(_idleState));
}

void Enemy::EnableAnimation(bool isEnable)
{
    KillableRagdoll::EnableAnimation(isEnable);
    ApplyIdleState();
}

void Enemy::Activate()
{
    KillableRagdoll::Activate();
    ApplyIdleState();
    if (Engine::GameObject* model = _weaponModel.Get())
        model->SetActive(true);
}

void Enemy::Update()
{
    if (!_isAlive)
        return;
    if (_isKillByGravity)
    {
        // The ray is 0.25 long and starts 0.05 above the feet, so it reaches 0.2 below them.
        // Triggers do not count as floor.
        const Engine::Vector3 from = GetTransform().Position() + Engine::Vector3::Up() * kFloorProbeLift;
        if (!Engine::Physics::Raycast(from, Engine::Vector3::Down(), kFloorProbe + kFloorProbeLift,
                                      Engine::Physics::DefaultRaycastLayers, Engine::QueryTriggerInteraction::Ignore))
        {
            // No floor below means the enemy is falling. Returning here keeps the state from
            // acting in the frame of the death.
            Kill(false);
            return;
        }
    }
    _stateMachine.DoUpdate();
}

// With a shot at game time 10.0 this is still false at 10.2 and true at 10.4.
bool Enemy::IsShotMade() const
{
    return _isShotMade && Engine::Time::GameTime() - _shotMadeTime > ShotSettleTime;
}

// Nothing here refuses a second call; the aggressive state's own flag limits it to one shot per
// visit.
void Enemy::ShootPlayer()
{
    // Recorded before the bullet is attempted, so the shot counts as made even without a gun, a
    // player or a pooled bullet.
    _isShotMade = true;
    _shotMadeTime = Engine::Time::GameTime();
    Shooters::WeaponData* weapon = _weaponData.Get();
    const Player* player = SceneLinks::Player.Get();
    if (weapon && player)
    {
        const Engine::Transform& muzzle = weapon->ShootPoint();
        if (Engine::GameObject* bullet =
                Pool::PoolManager::SpawnObject(weapon->BulletPrefab(), muzzle.Position(), muzzle.Rotation()))
        {
            if (auto* controller = bullet->GetComponent<Bullets::EnemyBulletController>())
                controller->Init(EnemyBulletSpeed(), player->Head(), this);
        }
    }
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(kShootTrigger);
    if (weapon)
        weapon->ShootEffects();
}

void Enemy::AimAnimation()
{
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(kAimTrigger);
}

// Clearing the shown mark and the pending routine first means repeated calls leave one mark, timed
// from the last call.
void Enemy::ShowExclamationMark()
{
    DestroyExclamationMark();
    StopRoutine(_markRoutine);
    _markRoutine = StartRoutine(ExclamationMarkAfterDelay());
}

Engine::Routine Enemy::ExclamationMarkAfterDelay()
{
    co_await Engine::WaitForSeconds{_exclamationMarkDelay};
    // Tested after the wait, because the enemy may have died during it.
    if (!_isAlive || !_exclamationMarkPrefab)
        co_return;
    // As a child of the enemy, the mark moves along with it.
    Engine::GameObject& mark = Engine::Instantiate(_exclamationMarkPrefab, &GetTransform());
    Engine::Transform& markTransform = mark.GetTransform();
    markTransform.SetLocalPosition({0.0f, ExclamationPosY, 0.0f});
    _exclamationMarkGo = &mark;
}

void Enemy::DestroyExclamationMark()
{
    if (Engine::GameObject* mark = _exclamationMarkGo.Get())
        Engine::Destroy(mark);
    // Makes ExclamationMark() return null right away.
    _exclamationMarkGo.Reset();
}

void Enemy::Kill(bool isExplosion)
{
    // A turn still running would swing the fallen body round.
    Engine::Tweens::Kill(&GetTransform());
    KillableRagdoll::Kill(isExplosion);
    // Covers both cases: a mark still waiting out its delay is cancelled, and one already shown is
    // removed.
    StopRoutine(_markRoutine);
    DestroyExclamationMark();
}

void Enemy::OnKilled(Engine::Vector3 position, Engine::Collider*)
{
    RunReport::CountKill();
    GameHintCollector::ShowHint(GameHintType::Kill, position);
}

// Adds to the headshot count only; the kill count is raised in OnKilled.
void Enemy::OnHeadShot(Engine::Vector3 position)
{
    RunReport::CountHeadshot();
    GameHintCollector::ShowHint(GameHintType::HeadShot, position);
}

} // namespace Game

namespace Engine
{

void FieldCodec<Game::ProgressFraction>::Read(const Json& json, Game::ProgressFraction& out)
{
    float value = 0.0f;
    FieldCodec<float>::Read(json, value);
    // The negated range test also refuses NaN, which fails both comparisons. Exactly 0 and 1 pass,
    // 1.2 does not.
    if (!(value >= 0.0f && value <= 1.0f))
        Content::Fail("must be a fraction of the chunk from 0 to 1, got " + Content::Describe(json));
    out.value = value;
}

void FieldCodec<Game::ProgressFraction>::Write(Json& json, Game::ProgressFraction value)
{
    FieldCodec<float>::Write(json, value.value);
}

void FieldCodec<Game::EnemyWeaponPrefab>::Read(const Json& json, Game::EnemyWeaponPrefab& out)
{
    // Read into a local first, so `out` is assigned only after the checks.
    std::shared_ptr<const Prefab> prefab;
    FieldCodec<std::shared_ptr<const Prefab>>::Read(json, prefab);
    if (!prefab)
        Content::Fail("an enemy needs a gun model (\"asset:Prefabs/Weapons/...\"), got " + Content::Describe(json));
    const Content::TreeData& tree = prefab->Data();
    bool hasWeaponData = false;
    // Only the components on the first root are searched, and the type must match exactly: a
    // WeaponData on a child node does not count.
    if (!tree.roots.empty())
        for (const Content::ComponentData& component : tree.nodes[static_cast<size_t>(tree.roots[0])].components)
            hasWeaponData =
                hasWeaponData || component.type->Type() == std::type_index(typeid(Game::Shooters::WeaponData));
    if (!hasWeaponData)
        Content::Fail("gun model '" + tree.assetPath + "' has no WeaponData on its root");
    out.prefab = std::move(prefab);
}

void FieldCodec<Game::EnemyWeaponPrefab>::Write(Json& json, const Game::EnemyWeaponPrefab& value)
{
    FieldCodec<std::shared_ptr<const Prefab>>::Write(json, value.prefab);
}

} // namespace Engine
