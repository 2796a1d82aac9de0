/*
 * Holds a figure of rigidbodies still until a shot or blast makes it fall, then pushes it with
 * impulses shared out by mass. Awake and Init collect the bones and make them kinematic; hits
 * count only after Enable. Both kinds of hit call Fall before adding forces, because kinematic
 * bodies do not respond to them. No method here clears _fallen, so a repeated Init cannot stiffen
 * a fallen figure. After Disable, UpdateDisable freezes whatever still moves.
 */
#include "Game/Destructibles/ActivatedRagdoll.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/PatternController.h"

#include <algorithm>
#include <limits>

namespace Game
{

SPIRE_COMPONENT(ActivatedRagdoll, _shotImpulseMultiplier, _explosionImpulseScale)

namespace
{
// Units per second the limb a bullet hits may be given on its own.
constexpr float MaxLimbSpeed = 3.0f;
} // namespace

void ActivatedRagdoll::CollectBones()
{
    if (_collected)
        return;
    // Set before the search so that the masses are summed once, even when no body is found. Bodies
    // added to the object later are not picked up.
    _collected = true;
    std::vector<Engine::Rigidbody*> bodies;
    GetGameObject().GetComponentsInChildren(bodies, true);
    _bones.reserve(bodies.size());
    for (Engine::Rigidbody* body : bodies)
    {
        _bones.emplace_back(body);
        // This sum is the divisor for every shared impulse; a bone destroyed later is skipped in
        // the loops but still counts in it.
        _totalMass += body->Mass();
    }
}

void ActivatedRagdoll::SetKinematic(bool kinematic)
{
    for (const Engine::Ref<Engine::Rigidbody>& bone : _bones)
        if (Engine::Rigidbody* body = bone.Get())
            body->SetIsKinematic(kinematic);
}

bool ActivatedRagdoll::IsFrozen() const
{
    // One live bone that is not kinematic is enough to say no; a figure with no live bones counts
    // as frozen.
    for (const Engine::Ref<Engine::Rigidbody>& bone : _bones)
        if (const Engine::Rigidbody* body = bone.Get(); body && !body->IsKinematic())
            return false;
    return true;
}

void ActivatedRagdoll::Awake()
{
    CollectBones();
    if (!_fallen)
        SetKinematic(true);
}

void ActivatedRagdoll::Init()
{
    CollectBones();
    if (!_fallen)
        SetKinematic(true);
}

void ActivatedRagdoll::Enable()
{
    _enabled = true;
}

bool ActivatedRagdoll::Disable()
{
    _enabled = false;
    // False means there is nothing to wait for: the figure never fell or is already still.
    if (!_fallen || IsFrozen())
        return false;
    _disableTime = 0.0f;
    return true;
}

void ActivatedRagdoll::UpdateDisable(float deltaTime)
{
    _disableTime += deltaTime;
    // The IsFrozen test keeps the bones from being set again on each step after the delay has
    // passed.
    if (_disableTime >= PatternController::FreezeAfterSeconds && !IsFrozen())
        SetKinematic(true);
}

void ActivatedRagdoll::Fall()
{
    if (_fallen)
        return;
    _fallen = true;
    SetKinematic(false);
}

Engine::Rigidbody* ActivatedRagdoll::NearestBone(Engine::Vector3 point)
{
    Engine::Rigidbody* nearest = nullptr;
    // Starting at infinity lets the first live bone win; squared distances order the same way as
    // real ones. Null comes back when no live bone is left.
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<Engine::Rigidbody>& bone : _bones)
        if (Engine::Rigidbody* body = bone.Get())
        {
            const float d = (body->WorldCenterOfMass() - point).SqrMagnitude();
            if (d < best)
            {
                best = d;
                nearest = body;
            }
        }
    return nearest;
}

void ActivatedRagdoll::Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    ShootBone(nullptr, impulse, hitPoint, direction);
}

void ActivatedRagdoll::ShootBone(Engine::Rigidbody* bone, float impulse, Engine::Vector3 hitPoint,
                                 Engine::Vector3 direction)
{
    if (!_enabled)
        return;
    CollectBones();
    if (!bone)
        bone = NearestBone(hitPoint);
    // Comes before the direction test, so a shot with no usable direction still drops the figure,
    // only without a push.
    Fall();
    if (direction.SqrMagnitude() <= 1e-6f)
        return;
    // A light limb taking the whole impulse would be flung off; it takes a capped share to turn
    // the figure and the rest moves the figure as a whole.
    const Engine::Vector3 push = direction.Normalized() * (impulse * _shotImpulseMultiplier);
    float limbShare = 0.0f;
    if (bone)
    {
        // With a push of 100 and a limb of mass 2 the share is 3 * 2 / 100 = 0.06: the limb takes
        // 6, which is 3 units per second. With a push of 10 the formula gives 0.6 and the cap
        // makes it 0.3. The lower bound on the divisor prevents division by zero.
        limbShare = std::min(0.3f, MaxLimbSpeed * bone->Mass() / std::max(push.Magnitude(), 1e-3f));
        bone->AddForceAtPosition(push * limbShare, hitPoint, Engine::ForceMode::Impulse);
    }
    // Weighting by mass gives each bone the same change of speed. In the first case the remaining
    // 94 over a total mass of 40 adds 2.35 units per second, to the struck limb as well.
    for (const Engine::Ref<Engine::Rigidbody>& b : _bones)
        if (Engine::Rigidbody* body = b.Get())
            body->AddForce(push * ((1.0f - limbShare) * body->Mass() / std::max(_totalMass, 1e-3f)),
                           Engine::ForceMode::Impulse);
}

void ActivatedRagdoll::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float, float explosionForce)
{
    if (!_enabled)
        return;
    // Every bone is a target of the same blast; the figure takes it once.
    if (_lastBlastFrame == Engine::Time::FrameCount())
        return;
    CollectBones();
    Engine::Rigidbody* nearest = NearestBone(explosionPosition);
    if (!nearest)
        return;
    const float distance = Engine::Vector3::Distance(nearest->WorldCenterOfMass(), explosionPosition);
    if (distance > effectiveRadius)
        return;
    // Recorded only once the blast is known to reach, so one that falls short does not use up the
    // frame for a nearer one.
    _lastBlastFrame = Engine::Time::FrameCount();
    Fall();
    // Like a person caught in a blast, but spread over the whole figure by mass.
    const float impulse = explosionForce * _explosionImpulseScale / (distance + 1.0f);
    for (const Engine::Ref<Engine::Rigidbody>& bone : _bones)
        if (Engine::Rigidbody* body = bone.Get())
        {
            // Each bone gets its own direction, raised by half a unit so that the figure lifts;
            // straight up replaces a direction too short to normalise.
            Engine::Vector3 away = body->WorldCenterOfMass() - explosionPosition + Engine::Vector3::Up() * 0.5f;
            away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : Engine::Vector3::Up();
            body->AddForce(away * (impulse * body->Mass() / std::max(_totalMass, 1e-3f)), Engine::ForceMode::Impulse);
        }
}

} // namespace Game
