/*
 * Aims an enemy bullet once, in Init, then follows it frame by frame until it reaches the player
 * or a wall or its life ends. Before the bullet has moved, Init gives a shield in the line of fire
 * the chance to go up and passes the outcome and the flight time to the kill camera. Update then
 * acts on what the bullet really crosses, and a shield deflects it there only while activated.
 */
#include "Game/Bullets/EnemyBulletController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Boosters/ShieldBooster.h"
#include "Game/Camera/CameraTransformManager.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Layers.h"
#include "Game/Player.h"
#include "Game/Pool/PoolManager.h"

#include <limits>

namespace Game::Bullets
{

SPIRE_COMPONENT(EnemyBulletController, _trail)

namespace
{
Boosters::ShieldBooster* ShieldOf(const Engine::RaycastHit& hit)
{
    if (!hit.collider)
        return nullptr;
    auto* shield = hit.collider->GetComponent<Boosters::ShieldBooster>();
    return shield ? shield : hit.collider->GetComponentInParent<Boosters::ShieldBooster>();
}
} // namespace

void EnemyBulletController::Awake()
{
    _transform = &GetTransform();
    _lifeTime = kLifeTime;
}

void EnemyBulletController::PrepareSpawn()
{
    _lifeTime = kLifeTime;
    GetGameObject().SetActive(true);
}

void EnemyBulletController::ReturnToPool()
{
    if (Engine::ParticleSystem* trail = _trail.Get())
        trail->Clear();
    GetGameObject().SetActive(false);
    Pool::PoolManager::ReturnToPool(*this);
}

void EnemyBulletController::Init(float speed, Engine::Transform* target, Enemy* enemy)
{
    _shootEnemy = enemy;
    // Cleared ahead of the early return below, as a reused bullet still holds the result of its
    // last shot.
    _blockedByShield = false;
    Engine::Transform& transform = _transform ? *_transform : GetTransform();
    const Engine::Vector3 position = transform.Position();
    if (!target)
    {
        // Nothing to aim at: fly on along the muzzle and let the life run out.
        _velocity = transform.Forward() * speed;
        return;
    }

    const Engine::Vector3 targetPosition = target->Position();
    const Engine::Vector3 offset = targetPosition - position;
    const float distance = offset.Magnitude();
    const float time = speed > 0.0f ? distance / speed : 0.0f;

    // Lead the rig: it will have moved sideways by the time the bullet arrives.
    const Engine::Vector3 side = Engine::Vector3::Cross(offset, Engine::Vector3::Up()).Normalized();
    const Camera::CameraTransformManager* rig = Camera::CameraTransformManager::Active();
    const float sideSpeed = rig ? rig->GetLinearSpeed(targetPosition) : 0.0f;
    const Engine::Vector3 aimPoint = targetPosition + side * (time * sideSpeed);

    Engine::Vector3 forward = (aimPoint - position).Normalized();
    // With the aim point right at the muzzle there is no direction, and a zero one would leave the
    // bullet without velocity.
    if (forward.SqrMagnitude() <= 0.0f)
        forward = transform.Forward();
    _velocity = forward * speed;
    transform.SetForward(forward);

    bool blocked = false;
    Engine::RaycastHit hit;
    // The test follows the straight line to the target, not the led direction. Checking the
    // distance first keeps the division away from zero.
    if (distance > 0.0f &&
        Engine::Physics::Raycast(position, offset / distance, hit, kShieldTestDistance, LayerMaskCustom::Shield))
    {
        if (Boosters::ShieldBooster* shield = ShieldOf(hit))
        {
            const bool wasActive = shield->Activated();
            shield->TryActivate(position, time);
            // True only for the shot that raised the shield: a later bullet of the volley finds it
            // active, extends its time and counts as not blocked.
            blocked = !wasActive && shield->Activated();
        }
    }
    _blockedByShield = blocked;
    Camera::KillCameraAnimator::TryStart(transform, forward, distance, time, blocked);
}

void EnemyBulletController::Update()
{
    const float deltaTime = Engine::Time::DeltaTime();
    _lifeTime -= deltaTime;
    if (_lifeTime < 0.0f)
    {
        ReturnToPool();
        return;
    }

    Engine::Transform& transform = _transform ? *_transform : GetTransform();
    const Engine::Vector3 oldPosition = transform.Position();
    transform.SetPosition(oldPosition + _velocity * deltaTime);
    const Engine::Vector3 step = transform.Position() - oldPosition;
    const float length = step.Magnitude();
    if (length <= std::numeric_limits<float>::min())
        return; // a paused game: nothing travelled, nothing to meet

    const Engine::Vector3 direction = step / length;
    Engine::RaycastHit hit;
    bool deflected = false;
    if (Engine::Physics::Raycast(oldPosition, direction, hit, length, LayerMaskCustom::Shield))
    {
        Boosters::ShieldBooster* shield = ShieldOf(hit);
        if (shield && shield->Activated())
        {
            // The bullet restarts from the contact point, and the reflected velocity carries it
            // from the next frame on.
            _velocity = Engine::Vector3::Reflect(_velocity, hit.normal);
            transform.SetPosition(hit.point);
            if (_velocity.SqrMagnitude() > 0.0f)
                transform.SetForward(_velocity);
            deflected = true;
        }
    }

    // This cast covers the same full segment as the shield's. Without the flag, a bullet deflected
    // in this frame would still kill a player who stands behind the shield within that segment.
    if (Engine::Physics::Raycast(oldPosition, direction, hit, length, LayerMaskCustom::Player) && !deflected)
    {
        KillPlayer(hit, direction);
        // KillPlayer has already returned the bullet to the pool, and the wall check below could
        // return it a second time.
        return;
    }

    if (Engine::Physics::Raycast(oldPosition, direction, hit, length, LayerMaskCustom::HardAll,
                                 Engine::QueryTriggerInteraction::Ignore))
        ReturnToPool();
}

void EnemyBulletController::KillPlayer(const Engine::RaycastHit& hit, Engine::Vector3 direction)
{
    if (hit.collider)
        if (auto* player = hit.collider->GetComponentInParent<Player>())
            player->Kill(direction);
    // Raised before the return, so listeners get the bullet while it is still out of the pool, and
    // raised even if no Player was found on the collider.
    EnemyBulletCollidePlayer.Invoke(*this);
    ReturnToPool();
}

} // namespace Game::Bullets
