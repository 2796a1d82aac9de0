#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class Animator;
class Collider;
class Renderer;
class Rigidbody;
} // namespace Engine

namespace Game::Ragdoll
{

/// A person in a chunk: animated while alive, a physics ragdoll once shot. Base of Enemy and
/// Hostage. Chunk templates set the references to the character's own parts.
class KillableRagdoll : public Engine::Component
{
    SPIRE_COMPONENT_BODY(KillableRagdoll)

  public:
    bool IsAlive() const { return _isAlive; }
    bool IsKilled() const { return _isKilled; }
    Engine::Collider* HeadCollider() const { return _headCollider.Get(); }
    Engine::Collider* BodyCollider() const { return _bodyCollider.Get(); }
    /// Centre of the body collider's bounds (the object's position without one).
    Engine::Vector3 Center() const;
    /// A bullet hit or an explosion on `target` (one of the character's colliders). A living
    /// character is killed; a dead one stays dead.
    void Shoot(float bulletImpulse, Engine::Vector3 position, Engine::Vector3 direction, Engine::Collider* target,
               bool isExplosion);
    /// An explosion hit: the push lands on the body; never a head shot.
    void Explode(float impulse, Engine::Vector3 direction);

  protected:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Rigidbody> _bodyRigidBody;
    Engine::Ref<Engine::Rigidbody> _headRigidBody;
    Pool::PoolItemType _bloodEffect = Pool::PoolItemType::EnemyBlood;
    Engine::Ref<Engine::Collider> _headCollider;
    Engine::Ref<Engine::Collider> _bodyCollider;
    Engine::Ref<Engine::Renderer> _renderer;
    bool _isAlive = false;
    bool _isKilled = false;
};

} // namespace Game::Ragdoll
