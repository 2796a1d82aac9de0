/*
 * Turns shots and blasts into particles and a short damped shake of a visual. Shoot and Explode
 * act only between Enable and Disable; both emit from the same effect and hand a direction and a
 * strength to Jolt, which stores an offset and rewinds the clock. Update plays that offset until
 * the duration runs out, writing position and scale relative to the rest pose that Init captured.
 */
#include "Game/Destructibles/HitAbsorber.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Destructibles/PieceLayout.h"

#include <algorithm>
#include <cmath>

namespace Game
{

SPIRE_COMPONENT(HitAbsorber, _visual, _hitEffect, _hitParticles, _joltDistance, _joltDuration)

void HitAbsorber::Init()
{
    // Read once only: Jolt calls this again, perhaps in mid-shake, and a second reading would take
    // a displaced pose for the rest pose.
    if (Engine::Transform* visual = _visual.Get(); visual && !_restKnown)
    {
        _restPosition = visual->LocalPosition();
        _restScale = visual->LocalScale();
        _restKnown = true;
    }
}

void HitAbsorber::Enable()
{
    _enabled = true;
}

bool HitAbsorber::Disable()
{
    // Update does not look at this flag, so a jolt already running is not cut short by it.
    _enabled = false;
    return false;
}

void HitAbsorber::Shoot(float, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    if (!_enabled)
        return;
    ++_hits;
    // A near-zero direction gives LookRotation nothing to face; the hit still counts, and Jolt
    // turns it into a zero offset.
    if (Engine::ParticleSystem* effect = _hitEffect.Get(); effect && direction.SqrMagnitude() > 1e-6f)
    {
        effect->GetTransform().SetPositionAndRotation(hitPoint, Engine::Quaternion::LookRotation(-direction));
        effect->Emit(PieceLayout::EffectiveCount(_hitParticles, 1));
    }
    Jolt(direction, 1.0f);
}

void HitAbsorber::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float, float)
{
    if (!_enabled)
        return;
    const auto* collider = GetComponent<Engine::Collider>();
    const Engine::Vector3 centre = collider ? collider->Bounds().center : GetTransform().Position();
    // Measured to the nearest point of the bounds, not the centre: with a radius of 3, an edge 2
    // away reacts even if the centre is 4 away.
    if (collider && collider->Bounds().SqrDistance(explosionPosition) > effectiveRadius * effectiveRadius)
        return;
    const Engine::Vector3 away = centre - explosionPosition;
    if (Engine::ParticleSystem* effect = _hitEffect.Get())
    {
        const Engine::Vector3 facing = away.SqrMagnitude() > 1e-6f ? -away.Normalized() : Engine::Vector3::Up();
        const Engine::Vector3 surface = collider ? collider->Bounds().ClosestPoint(explosionPosition) : centre;
        effect->GetTransform().SetPositionAndRotation(surface, Engine::Quaternion::LookRotation(facing));
        effect->Emit(PieceLayout::EffectiveCount(_hitParticles * 3, 1));
    }
    Jolt(away, 3.0f);
}

void HitAbsorber::Jolt(Engine::Vector3 direction, float strength)
{
    Engine::Transform* visual = _visual.Get();
    if (!visual)
        return;
    Init();
    Engine::Vector3 flat = direction;
    flat.y = 0.0f;
    // The jolt is in the visual's parent space: shove it along the shot, never up or down.
    const Engine::Transform* parent = visual->Parent();
    const Engine::Vector3 local = parent ? parent->InverseTransformDirection(flat) : flat;
    // Normalised, so only strength sets the length: by default 0.03 for a shot and 0.09 for a
    // blast. A purely vertical push leaves no offset.
    _joltOffset =
        local.SqrMagnitude() > 1e-6f ? local.Normalized() * (_joltDistance * strength) : Engine::Vector3::Zero();
    // A hit during a jolt replaces the old offset and starts over; offsets do not add up.
    _joltTime = 0.0f;
}

void HitAbsorber::Update()
{
    if (_joltTime >= _joltDuration)
        return;
    Engine::Transform* visual = _visual.Get();
    if (!visual)
    {
        _joltTime = _joltDuration;
        return;
    }
    _joltTime += Engine::Time::DeltaTime();
    const float t = Engine::Mathf::Clamp01(_joltTime / _joltDuration);
    // Out fast, back with a little give: sin over half a period, damped.
    const float k = std::sin(t * Engine::Mathf::PI) * (1.0f - t * 0.5f);
    visual->SetLocalPosition(_restPosition + _joltOffset * k);
    // The squash grows with the offset: halfway through, k is 0.75, so a shot flattens the height
    // to 0.97 and a blast to 0.91.
    const float squash = 1.0f - 0.04f * k * (_joltOffset.Magnitude() / std::max(_joltDistance, 1e-4f));
    visual->SetLocalScale({_restScale.x, _restScale.y * squash, _restScale.z});
    // Sine of a float PI is not exactly zero, and the next Update returns early, so the exact pose
    // is restored here.
    if (t >= 1.0f)
    {
        visual->SetLocalPosition(_restPosition);
        visual->SetLocalScale(_restScale);
    }
}

} // namespace Game
