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
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game
{

/// Cover that soaks up bullets (sandbags, a crate front): its collider stops them, and each hit
/// shows as a puff from `_hitEffect` thrown back toward the shooter and a short jolt of `_visual`.
/// A blast in reach makes a bigger puff and jolt. It never breaks.
class HitAbsorber final : public Engine::Component, public IActivatedElement, public IHitTarget, public IExplosionTarget
{
    SPIRE_COMPONENT_BODY(HitAbsorber)

  public:
    void Init() override;
    void Enable() override;
    bool Disable() override;
    void UpdateDisable(float) override {}

    void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) override;
    void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                 float explosionForce) override;

    bool IsEnabled() const { return _enabled; }
    int Hits() const { return _hits; }
    /// True while the visual is jolted away from its rest pose.
    bool IsJolting() const { return _joltTime < _joltDuration; }

    void Update() override;

  private:
    void Jolt(Engine::Vector3 direction, float strength);

    Engine::Ref<Engine::Transform> _visual;
    Engine::Ref<Engine::ParticleSystem> _hitEffect;
    int _hitParticles = 10;
    /// Units the visual gives along the shot.
    float _joltDistance = 0.03f;
    float _joltDuration = 0.18f;

    bool _enabled = false;
    int _hits = 0;
    Engine::Vector3 _restPosition{};
    Engine::Vector3 _restScale = Engine::Vector3::One();
    Engine::Vector3 _joltOffset{};
    float _joltTime = 1.0f;
    bool _restKnown = false;
};

} // namespace Game
