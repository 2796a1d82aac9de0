#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/IActivatedElement.h"
#include "Game/IExplosionTarget.h"
#include "Game/IHitTarget.h"

#include <vector>

namespace Engine
{
class Rigidbody;
}

namespace Game
{

/// A decorative ragdoll (a shop mannequin): jointed bones below this object, each with its own
/// Rigidbody and an ActivatedRagdollBone that hands hits on to here. It stands rigid (kinematic)
/// until it is shot or blasted while its chunk is on, then goes limp and falls. When the chunk is
/// left it freezes where it lies.
class ActivatedRagdoll final : public Engine::Component,
                               public IActivatedElement,
                               public IHitTarget,
                               public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(ActivatedRagdoll)

  public:
    void Init() override;
    void Enable() override;
    bool Disable() override;
    void UpdateDisable(float deltaTime) override;

    /// A hit somewhere on the figure: the bone nearest the point takes it.
    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;
    /// A hit on one bone (null: the nearest to the point).
    void ShootBone(Engine::Rigidbody* bone, float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction);

    bool IsEnabled() const { return _enabled; }
    bool IsFallen() const { return _fallen; }
    /// True while every bone is kinematic.
    bool IsFrozen() const;
    int BoneCount() const { return static_cast<int>(_bones.size()); }

    void Awake() override;
    bool WantsUpdates() const override { return false; }

  private:
    void CollectBones();
    void SetKinematic(bool kinematic);
    void Fall();
    Engine::Rigidbody* NearestBone(Engine::Vector3 point);

    /// Scales the bullet's impulse.
    float _shotImpulseMultiplier = 1.0f;
    /// Share of the explosion force a blast hands the figure as an impulse, before distance falloff.
    float _explosionImpulseScale = 0.1f;

    std::vector<Engine::Ref<Engine::Rigidbody>> _bones;
    float _totalMass = 0.0f;
    bool _collected = false;
    bool _enabled = false;
    bool _fallen = false;
    int _lastBlastFrame = -1;
    float _disableTime = 0.0f;
};

} // namespace Game
