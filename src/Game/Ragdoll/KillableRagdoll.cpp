#include "Game/Ragdoll/KillableRagdoll.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Renderer.h"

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

void KillableRagdoll::Shoot(float, Engine::Vector3, Engine::Vector3, Engine::Collider*, bool)
{
    // The ragdoll push, blood and head shots come with the character's own behaviour.
    if (_isAlive)
    {
        _isAlive = false;
        _isKilled = true;
    }
}

void KillableRagdoll::Explode(float impulse, Engine::Vector3 direction)
{
    Shoot(impulse, Center(), direction, _bodyCollider.Get(), true);
}

} // namespace Game::Ragdoll
