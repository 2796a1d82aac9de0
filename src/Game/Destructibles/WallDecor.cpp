/*
 * Keeps a hanging object's body kinematic until something knocks it loose, then leaves it to the
 * physics. Init finds the wall and registers with it, so that the wall's break arrives through
 * DropFromWall, while Shoot and Explode loosen it directly when enabled. All three go through
 * Drop, which acts once and must come before any force. After Disable, UpdateDisable freezes a
 * fallen body again.
 */
#include "Game/Destructibles/WallDecor.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Destructibles/WallDestroyer.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"

#include <algorithm>
#include <array>

namespace Game
{

SPIRE_COMPONENT(WallDecor, _wall, _shotImpulseMultiplier, _explosionForceMultiplier, _maxShotSpeed)

namespace
{
// How far behind its back the decor looks for its wall.
constexpr float WallSearchDistance = 0.4f;
} // namespace

Engine::Rigidbody* WallDecor::Body()
{
    if (!_body)
        _body = GetComponent<Engine::Rigidbody>();
    return _body.Get();
}

void WallDecor::Awake()
{
    // Init repeats this; the _dropped test keeps either call from freezing a piece in mid-fall.
    if (Engine::Rigidbody* body = Body(); body && !_dropped)
        body->SetIsKinematic(true);
}

void WallDecor::Init()
{
    if (Engine::Rigidbody* body = Body(); body && !_dropped)
        body->SetIsKinematic(true);
    if (!_wall)
        _wall = GetComponentInParent<WallDestroyer>(true);
    if (!_wall)
    {
        Engine::Transform& t = GetTransform();
        std::array<Engine::RaycastHit, 4> hits{};
        // Starts 0.01 in front of the pivot, so a pivot lying right on the wall's face still has
        // the face ahead of the ray. The cast therefore reaches 0.39 behind the pivot.
        const int n = Engine::Physics::RaycastNonAlloc(Engine::Ray(t.Position() + t.Forward() * 0.01f, -t.Forward()),
                                                       hits, WallSearchDistance, LayerMaskCustom::HardCustomInteraction,
                                                       Engine::QueryTriggerInteraction::Ignore);
        // Hits without a WallDestroyer are passed over; the first one in the buffer that has it
        // wins.
        for (int i = 0; i < n && !_wall; ++i)
            if (hits[static_cast<size_t>(i)].collider)
                _wall = hits[static_cast<size_t>(i)].collider->GetComponent<WallDestroyer>();
    }
    // AttachDecor ignores a decor it already holds, so running Init again does not register it
    // twice.
    if (WallDestroyer* wall = _wall.Get())
        wall->AttachDecor(*this);
}

void WallDecor::Enable()
{
    _enabled = true;
}

bool WallDecor::Disable()
{
    _enabled = false;
    Engine::Rigidbody* body = Body();
    // True only for a dropped body that is still dynamic, the one case where UpdateDisable has
    // something to freeze.
    if (!_dropped || !body || body->IsKinematic())
        return false;
    _disableTime = 0.0f;
    return true;
}

void WallDecor::UpdateDisable(float deltaTime)
{
    _disableTime += deltaTime;
    if (Engine::Rigidbody* body = Body();
        body && !body->IsKinematic() && (_disableTime >= PatternController::FreezeAfterSeconds || body->IsSleeping()))
        body->SetIsKinematic(true);
}

void WallDecor::Drop()
{
    if (_dropped)
        return;
    _dropped = true;
    if (Engine::Rigidbody* body = Body())
    {
        // Dynamic first: a kinematic body does not respond to velocity or to the forces that Shoot
        // and Explode add next.
        body->SetIsKinematic(false);
        // Come away from the wall rather than slide down its face.
        body->SetVelocity(GetTransform().Forward() * 0.6f);
    }
}

void WallDecor::Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    if (!_enabled)
        return;
    Drop();
    // Impulse divided by mass is the change in speed, so the cap scales with mass: at the default
    // 5, a 2 kg body takes an impulse of at most 10. The multiplier applies before the cap.
    if (Engine::Rigidbody* body = Body())
        body->AddForceAtPosition(direction.Normalized() *
                                     std::min(impulse * _shotImpulseMultiplier, _maxShotSpeed * body->Mass()),
                                 hitPoint, Engine::ForceMode::Impulse);
}

void WallDecor::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                        float explosionForce)
{
    if (!_enabled)
        return;
    if (const auto* collider = GetComponent<Engine::Collider>())
        if (collider->Bounds().SqrDistance(explosionPosition) > effectiveRadius * effectiveRadius)
            return;
    Drop();
    if (Engine::Rigidbody* body = Body())
        body->AddExplosionForce(explosionForce * _explosionForceMultiplier, explosionPosition, explosionRadius, 0.9f);
}

void WallDecor::DropFromWall(Engine::Vector3 origin, bool blast)
{
    // Read before Drop sets the flag. A piece that was already loose gets no push from the wall's
    // break, and one loosened by shots keeps just the gentle velocity from Drop.
    const bool wasDropped = _dropped;
    Drop();
    if (wasDropped || !blast)
        return;
    if (Engine::Rigidbody* body = Body())
    {
        Engine::Vector3 away = body->WorldCenterOfMass() - origin;
        away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : GetTransform().Forward();
        // VelocityChange ignores mass, so light and heavy decor leave alike: a blast straight from
        // the side adds 3 sideways and 1.5 up.
        body->AddForce((away + Engine::Vector3::Up() * 0.5f) * 3.0f, Engine::ForceMode::VelocityChange);
    }
}

} // namespace Game
