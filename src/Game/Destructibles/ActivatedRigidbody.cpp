/*
 * Keeps a prop's body kinematic until Enable, then lets it move and react to shots and blasts.
 * Disable stops those reactions at once by clearing _enabled, but leaves a body that is still
 * moving dynamic; UpdateDisable then counts time until it sleeps or the window runs out, and
 * freezes it.
 */
#include "Game/Destructibles/ActivatedRigidbody.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/PatternController.h"

#include <algorithm>

namespace Game
{

SPIRE_COMPONENT(ActivatedRigidbody, _shotImpulseMultiplier, _explosionForceMultiplier, _maxShotSpeed, _upwardsModifier)

Engine::Rigidbody* ActivatedRigidbody::Body()
{
    if (!_body)
        _body = GetComponent<Engine::Rigidbody>();
    return _body.Get();
}

void ActivatedRigidbody::Awake()
{
    // Nothing of a chunk that is not being played may move, from the moment it exists.
    if (Engine::Rigidbody* body = Body(); body && !_enabled)
        body->SetIsKinematic(true);
}

void ActivatedRigidbody::Init()
{
    // The _enabled check keeps a late Init from freezing a prop that is already switched on.
    if (Engine::Rigidbody* body = Body(); body && !_enabled)
        body->SetIsKinematic(true);
}

void ActivatedRigidbody::Enable()
{
    _enabled = true;
    if (Engine::Rigidbody* body = Body())
        body->SetIsKinematic(false);
}

bool ActivatedRigidbody::Disable()
{
    _enabled = false;
    Engine::Rigidbody* body = Body();
    // The result tells whether UpdateDisable still has something to freeze: false with no body, or
    // one already kinematic or asleep.
    if (!body || body->IsKinematic())
        return false;
    if (body->IsSleeping())
    {
        body->SetIsKinematic(true);
        return false;
    }
    _disableTime = 0.0f;
    return true;
}

void ActivatedRigidbody::UpdateDisable(float deltaTime)
{
    _disableTime += deltaTime;
    Engine::Rigidbody* body = Body();
    if (body && !body->IsKinematic() && (_disableTime >= PatternController::FreezeAfterSeconds || body->IsSleeping()))
        body->SetIsKinematic(true);
}

void ActivatedRigidbody::Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    if (!_enabled)
        return;
    // An impulse is mass times change of speed, so the cap grows with mass. With the defaults, an
    // impulse of 20 on a mass of 2 is cut to 10 (5 units per second), while a mass of 10 takes all
    // 20 and gains 2.
    if (Engine::Rigidbody* body = Body())
        body->AddForceAtPosition(direction.Normalized() *
                                     std::min(impulse * _shotImpulseMultiplier, _maxShotSpeed * body->Mass()),
                                 hitPoint, Engine::ForceMode::Impulse);
}

void ActivatedRigidbody::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                                 float explosionForce)
{
    if (!_enabled)
        return;
    // Measured to the bounds rather than the centre, so a large prop is hit when only its edge is
    // in reach. With no collider the test is skipped and the force applies.
    if (const auto* collider = GetComponent<Engine::Collider>())
        if (collider->Bounds().SqrDistance(explosionPosition) > effectiveRadius * effectiveRadius)
            return;
    if (Engine::Rigidbody* body = Body())
        body->AddExplosionForce(explosionForce * _explosionForceMultiplier, explosionPosition, explosionRadius,
                                _upwardsModifier);
}

} // namespace Game
