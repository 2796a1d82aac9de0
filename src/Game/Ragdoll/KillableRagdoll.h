#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/MaterialPropertyBlock.h"
#include "Game/Pool/PoolItemType.h"

#include <vector>

namespace Engine
{
class Animator;
class Collider;
class GameObject;
class Renderer;
class Rigidbody;
} // namespace Engine

namespace Game::Ragdoll
{

/// A person in a chunk: animated while alive, a physics ragdoll once shot. Base of Enemy and
/// Hostage. Chunk templates set the references to the character's own parts.
///
/// A character is drawn by many part renderers; `_renderer` names the main one, and showing,
/// hiding and the "_Fill" outline reach every renderer below the character.
class KillableRagdoll : public Engine::Component
{
    SPIRE_COMPONENT_BODY(KillableRagdoll)

  public:
    bool IsAlive() const { return _isAlive; }
    bool IsKilled() const { return _isKilled; }
    Engine::Collider* HeadCollider() const { return _headCollider.Get(); }
    Engine::Collider* BodyCollider() const { return _bodyCollider.Get(); }
    Engine::Rigidbody* BodyRigidBody() const { return _bodyRigidBody.Get(); }
    Engine::Rigidbody* HeadRigidBody() const { return _headRigidBody.Get(); }
    /// Centre of the body collider's bounds (the object's position without one).
    Engine::Vector3 Center() const;
    /// Every rigid body below the character, collected when it was created.
    const std::vector<Engine::Ref<Engine::Rigidbody>>& RigidBodies() const { return _rigidBodies; }

    /// Creation: collects the parts, starts animated and hidden.
    void Awake() override;
    bool WantsUpdates() const override { return false; }

    /// Animated (kinematic bodies, trigger colliders, animator on) or a ragdoll under physics.
    virtual void EnableAnimation(bool isEnable);
    /// Alive, shown, drawn filled, animated.
    virtual void Activate();
    virtual void OnKilled(Engine::Vector3 position, Engine::Collider* target);
    virtual void OnHeadShot(Engine::Vector3 position);
    /// Turns the character into a ragdoll; its head and body hit zones go off.
    virtual void Kill(bool isExplosion);

    /// Drawn as an outline and frozen where it stands.
    void Deactivate();
    /// A bullet hit or an explosion on `target` (one of the character's colliders). A living
    /// character is killed and reports it; a dead one is only pushed again.
    void Shoot(float bulletImpulse, Engine::Vector3 position, Engine::Vector3 direction, Engine::Collider* target,
               bool isExplosion);
    /// An explosion hit: the push lands on the body where it is now; never a head shot.
    void Explode(float impulse, Engine::Vector3 direction);

  protected:
    /// Adds the renderers below `root` to the ones showing, hiding and the fill reach.
    void AddRenderers(Engine::GameObject& root);
    void SetRenderersShown(bool shown);
    void SetFill(float fill);

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Rigidbody> _bodyRigidBody;
    Engine::Ref<Engine::Rigidbody> _headRigidBody;
    Pool::PoolItemType _bloodEffect = Pool::PoolItemType::EnemyBlood;
    Engine::Ref<Engine::Collider> _headCollider;
    Engine::Ref<Engine::Collider> _bodyCollider;
    Engine::Ref<Engine::Renderer> _renderer;
    bool _isAlive = false;
    bool _isKilled = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> _rigidBodies;
    std::vector<Engine::Ref<Engine::Collider>> _colliders;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace Game::Ragdoll
