#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class Collider;
}

namespace Game
{

enum class ExplosionHapticPower
{
    Low = 0,
    Medium = 1,
    High = 2,
};

/// A barrel or charge that blows up when shot and sets off others in range. Lives on the
/// Explosive layer with a rigid body.
class Explosive final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(Explosive)

  public:
    float ExplosionForce() const { return _explosionForce; }
    float ExplosionRadius() const { return _explosionRadius; }
    float NextExplosionDelay() const { return _nextExplosionDelay; }
    Pool::PoolItemType ExplosionPrefab() const { return _explosionPrefab; }
    bool ParticipateInSequences() const { return _participateInSequences; }
    ExplosionHapticPower HapticPower() const { return _hapticPower; }
    bool BurnsFloor() const { return _burnsFloor; }
    Pool::PoolItemType FloorBurnPrefab() const { return _floorBurnPrefab; }

    bool IsDestroyed() const { return _isDestroyed; }
    void SetIsDestroyed(bool destroyed) { _isDestroyed = destroyed; }

    /// Centre of the world bounds of its collider (its position without one).
    Engine::Vector3 GetCenter() const;

    void Start() override;
    bool WantsUpdates() const override { return false; }

  private:
    float _explosionRadius = 4.0f;
    float _explosionForce = 800.0f;
    float _nextExplosionDelay = 0.25f;
    bool _participateInSequences = true;
    Pool::PoolItemType _explosionPrefab = Pool::PoolItemType::BarrelExplosion;
    bool _burnsFloor = true;
    Pool::PoolItemType _floorBurnPrefab = Pool::PoolItemType::FireOnFloor;
    ExplosionHapticPower _hapticPower = ExplosionHapticPower::Medium;

    bool _isDestroyed = false;
    Engine::Ref<Engine::Collider> _collider;
};

} // namespace Game
