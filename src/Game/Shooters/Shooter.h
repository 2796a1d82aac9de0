#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Physics/RaycastHit.h"

#include <memory>

namespace Engine
{
class Prefab;
} // namespace Engine

namespace Game::Shooters
{

/// What every shooter is built from.
struct ShooterInitializer
{
    int AmmoCount = 0;
    bool IsInfinite = false;
    /// The ammunition's template object (bullet, bomb); may be empty.
    std::shared_ptr<const Engine::Prefab> AmmoPrefab;
};

/// The player's current means of attack. The game controller shows one shooter at a time, steps
/// it every frame and hands it each tap that the shot logic has turned into a target hit.
class Shooter
{
  public:
    Engine::Event<> Shown;
    Engine::Event<> Hidden;
    Engine::Event<> NoAmmo;
    Engine::Event<> ShotStarted;
    Engine::Event<> ShotPerformed;

    virtual ~Shooter() = default;
    Shooter(const Shooter&) = delete;
    Shooter& operator=(const Shooter&) = delete;

    int AmmoCount() const { return _ammoCount; }

    /// Fires at `hitInfo.point`. The hit's collider pointer is valid during this call only.
    virtual void Shoot(const Engine::RaycastHit& hitInfo)
    {
        (void)hitInfo;
        ShotPerformed.Invoke();
    }
    virtual void StartShoot() { ShotStarted.Invoke(); }
    virtual void Show() { Shown.Invoke(); }
    virtual void Hide() { Hidden.Invoke(); }
    virtual void OnChangeAmmoAmount(int amount) { _ammoCount = amount; }
    /// Called by the game controller every frame for the current shooter.
    virtual void Update() {}

  protected:
    explicit Shooter(const ShooterInitializer& initializer)
        : _ammoCount(initializer.AmmoCount), _isInfinite(initializer.IsInfinite), _ammoPrefab(initializer.AmmoPrefab)
    {
    }

    void SetAmmoCount(int count) { _ammoCount = count; }
    void InvokeNoAmmo() { NoAmmo.Invoke(); }

    int _ammoCount = 0;
    bool _isInfinite = false;
    std::shared_ptr<const Engine::Prefab> _ammoPrefab;
};

} // namespace Game::Shooters
