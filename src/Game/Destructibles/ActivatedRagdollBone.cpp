/*
 * Turns a shot or blast that reached a single bone into a call on the ragdoll above it, so the
 * figure reacts as a whole. Both handlers go through the same cached lookup and drop the hit when
 * no ragdoll is found.
 */
#include "Game/Destructibles/ActivatedRagdollBone.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Destructibles/ActivatedRagdoll.h"

namespace Game
{

SPIRE_COMPONENT(ActivatedRagdollBone)

ActivatedRagdoll* ActivatedRagdollBone::Ragdoll()
{
    if (!_ragdoll)
        _ragdoll = GetComponentInParent<ActivatedRagdoll>(true);
    return _ragdoll.Get();
}

void ActivatedRagdollBone::Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction)
{
    // Without a Rigidbody here the bone is passed as null, which ShootBone takes as the one
    // nearest the hit point.
    if (ActivatedRagdoll* ragdoll = Ragdoll())
        ragdoll->ShootBone(GetComponent<Engine::Rigidbody>(), impulse, hitPoint, direction);
}

void ActivatedRagdollBone::Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                                   float explosionForce)
{
    if (ActivatedRagdoll* ragdoll = Ragdoll())
        ragdoll->Explode(explosionPosition, effectiveRadius, explosionRadius, explosionForce);
}

} // namespace Game
