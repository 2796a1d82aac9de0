#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"

namespace Game
{

class ActivatedRagdoll;

/// One bone of an ActivatedRagdoll (on the bone's object, beside its Rigidbody and collider, so
/// bullets and blasts that find the bone find this). Hands everything to the ragdoll above it.
class ActivatedRagdollBone final : public Engine::Component, public IHitTarget, public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(ActivatedRagdollBone)

  public:
    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;

    ActivatedRagdoll* Ragdoll();

    bool WantsUpdates() const override { return false; }

  private:
    Engine::Ref<ActivatedRagdoll> _ragdoll;
};

} // namespace Game
