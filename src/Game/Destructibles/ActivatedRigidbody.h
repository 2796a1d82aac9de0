#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"

namespace Engine
{
class Rigidbody;
}

namespace Game
{

/// A loose prop (crate, chair, bottle) with a Rigidbody on the same object. Kinematic, so it
/// costs the simulation nothing, until its chunk is switched on; then dynamic, pushed by shots at
/// the hit point and by blasts with the explosion's force. When the chunk is left it is frozen
/// again once it has come to rest (at the latest by the end of the switch-off window).
class ActivatedRigidbody final : public Engine::Component,
                                 public IActivatedElement,
                                 public IHitTarget,
                                 public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(ActivatedRigidbody)

  public:
    void Init() override;
    void Enable() override;
    bool Disable() override;
    void UpdateDisable(float deltaTime) override;

    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;

    bool IsEnabled() const { return _enabled; }
    Engine::Rigidbody* Body();

    void Awake() override;
    bool WantsUpdates() const override { return false; }

  private:
    /// Scales the bullet's impulse.
    float _shotImpulseMultiplier = 1.0f;
    /// Scales the explosion force.
    float _explosionForceMultiplier = 1.0f;
    /// Units per second a single shot can give it at most (light things are not flung away).
    float _maxShotSpeed = 5.0f;
    /// Lowers the apparent blast point so blasts throw the prop upward too.
    float _upwardsModifier = 0.9f;

    Engine::Ref<Engine::Rigidbody> _body;
    bool _enabled = false;
    float _disableTime = 0.0f;
};

} // namespace Game
