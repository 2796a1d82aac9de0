#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class Collider;
class Transform;
} // namespace Engine

namespace Game
{

enum class ExplosionHapticPower
{
    Low = 0,
    Medium = 1,
    High = 2,
};

/// A blast number of an explosive (radius, force, delay). Content may not make it negative.
struct ExplosiveAmount
{
    float value = 0.0f;
};

/// An effect an explosive spawns from the pool. Content must name a kind the pool configuration
/// has a template for, or the blast would show nothing.
struct ExplosiveEffect
{
    Pool::PoolItemType value = Pool::PoolItemType::BarrelExplosion;
};

/// A barrel or charge that blows up when shot and sets off others in range. Lives on the
/// Explosive layer with a rigid body.
class Explosive final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(Explosive)

  public:
    float ExplosionForce() const { return _explosionForce.value; }
    float ExplosionRadius() const { return _explosionRadius.value; }
    float NextExplosionDelay() const { return _nextExplosionDelay.value; }
    Pool::PoolItemType ExplosionPrefab() const { return _explosionPrefab.value; }
    bool ParticipateInSequences() const { return _participateInSequences; }
    ExplosionHapticPower HapticPower() const { return _hapticPower; }
    bool BurnsFloor() const { return _burnsFloor; }
    Pool::PoolItemType FloorBurnPrefab() const { return _floorBurnPrefab.value; }

    bool IsDestroyed() const { return _isDestroyed; }
    void SetIsDestroyed(bool destroyed) { _isDestroyed = destroyed; }

    /// Whether it stands on something tagged "Floor", where, and on what.
    bool TouchesFloor() const { return _touchesFloor; }
    Engine::Vector3 CollisionPoint() const { return _collisionPoint; }
    Engine::Transform* FloorTransform() const { return _floorTransform.Get(); }

    /// Centre of the world bounds of its collider (its position without one).
    Engine::Vector3 GetCenter() const;
    /// Leaves fire where it last touched the floor, when it stands on one and burns floors.
    void TryBurnFloor();

    void Start() override;
    bool WantsUpdates() const override { return false; }
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

  private:
    ExplosiveAmount _explosionRadius{4.0f};
    ExplosiveAmount _explosionForce{800.0f};
    ExplosiveAmount _nextExplosionDelay{0.25f};
    bool _participateInSequences = true;
    ExplosiveEffect _explosionPrefab{Pool::PoolItemType::BarrelExplosion};
    bool _burnsFloor = true;
    ExplosiveEffect _floorBurnPrefab{Pool::PoolItemType::FireOnFloor};
    ExplosionHapticPower _hapticPower = ExplosionHapticPower::Medium;

    bool _isDestroyed = false;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Vector3 _collisionPoint{};
    Engine::Ref<Engine::Transform> _floorTransform;
    bool _touchesFloor = false;
    /// Floor objects touched now: standing across two slabs and leaving one still touches a floor.
    int _floorContacts = 0;
};

} // namespace Game
