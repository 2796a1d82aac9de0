/*
 * Switches a character between animation and physics and routes hits to the right body part. Awake
 * collects the bodies, colliders and renderers that the later calls walk, so it has to run before
 * them. Shoot is the centre: it kills a living character through Kill, pushes the part that was
 * hit, spawns blood and then calls the hooks derived classes override. Explode is a Shoot aimed at
 * the body collider. The alive and killed flags both start false, and a character in that state
 * ignores hits until Activate.
 */
#include "Game/Ragdoll/KillableRagdoll.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Renderer.h"
#include "Game/Pool/PoolManager.h"
#include "GlobalSettings.h"

namespace Game::Ragdoll
{

SPIRE_COMPONENT(KillableRagdoll, _animator, _bodyRigidBody, _headRigidBody, _bloodEffect, _headCollider, _bodyCollider,
                _renderer)

Engine::Vector3 KillableRagdoll::Center() const
{
    if (const Engine::Collider* body = _bodyCollider.Get())
        return body->Bounds().center;
    return GetTransform().Position();
}

void KillableRagdoll::Awake()
{
    for (Engine::Rigidbody* body : GetComponentsInChildren<Engine::Rigidbody>(true))
        _rigidBodies.emplace_back(body);
    for (Engine::Collider* collider : GetComponentsInChildren<Engine::Collider>(true))
        _colliders.emplace_back(collider);
    AddRenderers(GetGameObject());
    // Content may point the main renderer anywhere; it follows the character all the same.
    if (Engine::Renderer* main = _renderer.Get())
    {
        bool listed = false;
        // The main renderer may already be among those found below the character; the check keeps
        // it from being listed twice.
        for (const auto& renderer : _renderers)
            listed = listed || renderer.Get() == main;
        if (!listed)
            _renderers.emplace_back(main);
    }
    // Both calls walk the lists filled above, so they come last.
    EnableAnimation(true);
    SetRenderersShown(false);
}

void KillableRagdoll::AddRenderers(Engine::GameObject& root)
{
    for (Engine::Renderer* renderer : root.GetComponentsInChildren<Engine::Renderer>(true))
        _renderers.emplace_back(renderer);
}

void KillableRagdoll::SetRenderersShown(bool shown)
{
    for (const auto& ref : _renderers)
        if (Engine::Renderer* renderer = ref.Get())
            renderer->SetEnabled(shown);
}

// Activate passes 1 and Deactivate 0. One block member serves as scratch space for each renderer
// in turn.
void KillableRagdoll::SetFill(float fill)
{
    for (const auto& ref : _renderers)
    {
        Engine::Renderer* renderer = ref.Get();
        if (!renderer)
            continue;
        // Keep whatever else the renderer's block holds; only the fill changes.
        renderer->GetPropertyBlock(_propertyBlock);
        _propertyBlock.SetFloat(Engine::MaterialPropertyBlock::FillId(), fill);
        renderer->SetPropertyBlock(_propertyBlock);
    }
}

// Bodies, colliders and animator switch together: an enabled animator would fight the physics over
// the pose, and trigger colliders would let the ragdoll fall through the floor.
void KillableRagdoll::EnableAnimation(bool isEnable)
{
    for (const auto& ref : _rigidBodies)
    {
        if (Engine::Rigidbody* body = ref.Get())
        {
            body->SetIsKinematic(isEnable);
            body->SetUseGravity(!isEnable);
        }
    }
    for (const auto& ref : _colliders)
        if (Engine::Collider* collider = ref.Get())
            collider->SetIsTrigger(isEnable);
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(isEnable);
}

void KillableRagdoll::Activate()
{
    _isAlive = true;
    _isKilled = false;
    SetRenderersShown(true);
    SetFill(1.0f);
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(true);
}

// The alive flag and the renderers are left alone, so the character stays visible and a later
// Shoot can still kill it.
void KillableRagdoll::Deactivate()
{
    SetFill(0.0f);
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
}

void KillableRagdoll::OnKilled(Engine::Vector3, Engine::Collider*) {}

void KillableRagdoll::OnHeadShot(Engine::Vector3) {}

// Kill does not call OnKilled; Shoot does that after the push. The explosion flag is unused here
// and serves overrides.
void KillableRagdoll::Kill(bool)
{
    EnableAnimation(false);
    _isAlive = false;
    _isKilled = true;
    if (Engine::Collider* head = _headCollider.Get())
        head->SetEnabled(false);
    if (Engine::Collider* body = _bodyCollider.Get())
        body->SetEnabled(false);
}

void KillableRagdoll::Shoot(float bulletImpulse, Engine::Vector3 position, Engine::Vector3 direction,
                            Engine::Collider* target, bool isExplosion)
{
    // Remembered because Kill clears the flag, and the head shot and kill reports below must come
    // only from the hit that killed.
    const bool wasAlive = _isAlive;
    // Killing comes before the push because the bodies are kinematic until then, and a kinematic
    // body does not react to forces.
    if (_isAlive)
        Kill(isExplosion);
    if (!_isKilled)
        return;

    Engine::Rigidbody* part = nullptr;
    // The null test matters: without it a null target would match an unset body collider.
    if (target && target == _bodyCollider.Get())
    {
        part = _bodyRigidBody.Get();
    }
    else if (target && target == _headCollider.Get())
    {
        part = _headRigidBody.Get();
        if (wasAlive)
            OnHeadShot(position);
    }
    else if (target)
    {
        // Any other limb is pushed through its own rigid body, if it has one.
        part = target->AttachedRigidbody();
    }

    if (part)
    {
        // Hitting off-centre also spins the part. The blood faces back along the shot: a direction
        // of (0, 0, 1) gives a rotation looking down (0, 0, -1).
        part->AddForceAtPosition(direction * bulletImpulse, position, Engine::ForceMode::Impulse);
        // Without a pool (no fight running) there is nowhere to take the blood from.
        if (GlobalSettings::BloodEnabled && Pool::PoolManager::Instance())
            Pool::PoolManager::SpawnObject(_bloodEffect, position, Engine::Quaternion::LookRotation(-direction));
    }

    // Outside the part check, so a kill is reported even when nothing could be pushed.
    if (wasAlive)
        OnKilled(position, target);
}

void KillableRagdoll::Explode(float impulse, Engine::Vector3 direction)
{
    const Engine::Rigidbody* body = _bodyRigidBody.Get();
    const Engine::Vector3 at = body ? body->Position() : Center();
    // Passing the body collider selects the body's rigid body in Shoot. If that collider is unset,
    // the character still dies but gets no push.
    Shoot(impulse, at, direction, _bodyCollider.Get(), true);
}

} // namespace Game::Ragdoll
