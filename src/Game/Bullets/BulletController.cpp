/*
 * Moves a player bullet and works out what it met on the way. PrepareSpawn resets the life and the
 * flags, Init supplies velocity and impulse, and Update then moves the bullet, casts along its
 * path and hands the hits to HitObject, HitCharacter or the global event dispatcher. A wall hit
 * ends in Die, which only hides the body; the object stays active until Update has run out the
 * remaining life and calls ReturnToPool.
 */
#include "Game/Bullets/BulletController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sounds.h"
#include "Game/Bullets/IBulletPool.h"
#include "Game/HitSurface.h"
#include "Game/IHitTarget.h"
#include "Game/Layers.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "GlobalSettings.h"

namespace Game::Bullets
{

SPIRE_COMPONENT(BulletController, _hitEffect, _body, _trail, _afterDeatTime)

namespace
{
constexpr int kPassThroughMask = LayerMaskCustom::Enemy | LayerMaskCustom::Hostage | LayerMaskCustom::Explosive |
                                 LayerMaskCustom::SoftCustomInteraction;
} // namespace

void BulletController::Awake()
{
    _transform = &GetTransform();
    _lifeTime = kLifeTime;
    _miss = true;
}

void BulletController::MakeExplodable()
{
    _isExplodable = true;
    _bombInfo = GlobalSettings::GetCurrentBombInfo();
}

void BulletController::Init(Engine::Vector3 velocity, float impulse)
{
    // A zero velocity gives no direction to face, so the old facing is kept.
    if (velocity.SqrMagnitude() > 0.0f)
        GetTransform().SetForward(velocity);
    _velocity = velocity;
    _impulse = impulse;
}

void BulletController::PrepareSpawn()
{
    _lifeTime = kLifeTime;
    _isDead = false;
    _miss = true;
    // Die hides the body, so a reused bullet has to show it again.
    if (Engine::GameObject* body = _body.Get())
        body->SetActive(true);
    GetGameObject().SetActive(true);
}

void BulletController::ReturnToPool()
{
    if (Engine::ParticleSystem* trail = _trail.Get())
        trail->Clear();
    GetGameObject().SetActive(false);
    if (IBulletPool* pool = IBulletPool::Current())
        pool->ReturnToPool(*this);
}

void BulletController::Update()
{
    // Counts down for a dead bullet too. Die has replaced its remaining time, so flying and dead
    // bullets both go back to the pool through this check.
    _lifeTime -= Engine::Time::DeltaTime();
    if (_lifeTime < 0.0f)
    {
        ReturnToPool();
        return;
    }
    if (_isDead)
        return; // only the trail is left, waiting out the rest of its life

    Engine::Transform& transform = _transform ? *_transform : GetTransform();
    const Engine::Vector3 origin = transform.Position();
    transform.SetPosition(origin + _velocity * Engine::Time::DeltaTime());
    const Engine::Vector3 travelled = transform.Position() - origin;
    float distance = travelled.Magnitude();
    if (distance <= 0.0f)
        return; // nothing to cast along: a paused game or a bullet without velocity
    const Engine::Vector3 direction = travelled / distance;

    Engine::RaycastHit wall;
    // The wall is looked for first because its distance shortens the second cast. At 60 units per
    // second and a 0.02 s frame the segment is 1.2 long; a wall at 0.5 cuts it to 0.5, so an enemy
    // at 0.8 is not hit.
    if (Engine::Physics::Raycast(origin, direction, wall, distance, LayerMaskCustom::HardAll,
                                 Engine::QueryTriggerInteraction::Ignore))
    {
        HitObject(wall, direction, true);
        distance = wall.distance;
    }

    const int count =
        Engine::Physics::RaycastNonAlloc(Engine::Ray(origin, direction), _tempHits, distance, kPassThroughMask);
    // Runs even when the wall has just ended the flight, since whatever stood in front of the wall
    // was still crossed in this frame.
    for (int i = 0; i < count; ++i)
    {
        const Engine::RaycastHit& hit = _tempHits[static_cast<size_t>(i)];
        if (!hit.collider)
            continue;
        Engine::GameObject& other = hit.collider->GetGameObject();
        const int layer = other.Layer();
        if (layer == Layers::Enemy || layer == Layers::Hostage)
            HitCharacter(hit, direction);
        else if (layer == Layers::Explosive)
            Generic::GlobalEventDispatcher::Instance().Dispatch(
                Generic::BulletCollideObjectEvent(other, GetGameObject()));
        else
            HitObject(hit, direction, false);
    }
}

// `withDeath` separates a wall, which ends the flight and leaves a hit effect, from a soft object,
// which is told of the hit and passed through.
void BulletController::HitObject(const Engine::RaycastHit& hit, Engine::Vector3 direction, bool withDeath)
{
    Engine::GameObject* other = hit.collider ? &hit.collider->GetGameObject() : nullptr;
    if (other)
    {
        Generic::GlobalEventDispatcher::Instance().Dispatch(Generic::BulletCollideObjectEvent(*other, GetGameObject()));
        Audio::AudioManager::Play(HitSurface::HitSound(HitSurface::Of(*hit.collider)));
        const int layer = other->Layer();
        if (layer == Layers::HardCustomInteraction || layer == Layers::SoftCustomInteraction)
        {
            // The target sits with the collider, or with the body that a child collider moves with.
            IHitTarget* target = other->GetComponent<IHitTarget>();
            if (!target && hit.transform)
                target = hit.transform->GetComponent<IHitTarget>();
            if (target)
                target->Shoot(_impulse, hit.point, direction);
        }
    }
    if (!withDeath)
        return;
    if (IBulletPool* pool = IBulletPool::Current())
    {
        const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(Engine::Vector3::Up(), hit.normal);
        Engine::GameObject* effect = pool->SpawnObject(_hitEffect, hit.point, rotation);
        // Parented so that the effect moves along with the object that was hit.
        if (effect && other)
            effect->GetTransform().SetParent(&other->GetTransform(), true);
    }
    Die();
}

void BulletController::HitCharacter(const Engine::RaycastHit& hit, Engine::Vector3 direction)
{
    // Tested before the sound is played, so a hit during the pause is silent as well.
    if (characterHitsPaused)
        return;
    auto* ragdoll = hit.collider->GetComponentInParent<Ragdoll::KillableRagdoll>();
    if (!ragdoll)
        return;
    // Read before the shot, because a ragdoll that is already dead is still shot; only the shot
    // that takes it from alive to dead clears the miss.
    const bool wasAlive = ragdoll->IsAlive();
    Audio::AudioManager::Play(Audio::Sounds::HitFlesh);
    ragdoll->Shoot(_impulse, hit.point, direction, hit.collider, false);
    if (wasAlive && !ragdoll->IsAlive())
        _miss = false;
}

void BulletController::Die()
{
    if (Engine::GameObject* body = _body.Get())
        body->SetActive(false);
    // The game object itself stays active, so Update keeps running and the trail stays for
    // `_afterDeatTime` more seconds, 0.3 by default.
    _isDead = true;
    _lifeTime = _afterDeatTime;
}

} // namespace Game::Bullets
