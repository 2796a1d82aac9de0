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

class WallDestroyer;

/// Decor hung on a wall (a frame, a shelf, a sign), with a Rigidbody on the same object that stays
/// kinematic while it hangs. A shot, a blast in reach or the breaking of its wall makes it drop
/// and tumble. Its wall is `_wall`, else a WallDestroyer above it, else the one right behind its
/// back (it faces +Z with its back on the wall).
class WallDecor final : public Engine::Component, public IActivatedElement, public IHitTarget, public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(WallDecor)

  public:
    void Init() override;
    void Enable() override;
    bool Disable() override;
    void UpdateDisable(float deltaTime) override;

    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;

    /// Its wall broke (by a blast at `origin`, or knocked out by shots).
    void DropFromWall(Engine::Vector3 origin, bool blast);

    bool IsDropped() const { return _dropped; }
    bool IsEnabled() const { return _enabled; }
    WallDestroyer* Wall() const { return _wall.Get(); }

    void Awake() override;
    bool WantsUpdates() const override { return false; }

  private:
    void Drop();
    Engine::Rigidbody* Body();

    Engine::Ref<WallDestroyer> _wall;
    /// Scales the bullet's impulse.
    float _shotImpulseMultiplier = 1.0f;
    /// Scales the explosion force.
    float _explosionForceMultiplier = 1.0f;
    /// Units per second a single shot can give it at most (light things are not flung away).
    float _maxShotSpeed = 5.0f;

    Engine::Ref<Engine::Rigidbody> _body;
    bool _enabled = false;
    bool _dropped = false;
    float _disableTime = 0.0f;
};

} // namespace Game
