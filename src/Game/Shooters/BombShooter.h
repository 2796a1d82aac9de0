#pragma once

#include "Game/Shooters/ThrowableShooter.h"

namespace Game::Shooters
{

/// The OnlyBombs shooter: one bomb waits at the throw origin; a tap lobs it onto the tapped point
/// and the next one grows in PrepareDelay of game time later, so taps while reloading throw
/// nothing. The bomb reports its own contact (BombController); the game controller sets it off.
class BombShooter final : public ThrowableShooter
{
  public:
    /// Game seconds a hidden shooter's waiting bomb takes to shrink away.
    static constexpr float HideSeconds = 0.2f;
    /// Game seconds after which a thrown bomb is removed, whatever it hit (or if it hit nothing).
    static constexpr float ThrownLifetime = 10.0f;

    explicit BombShooter(const ThrowableShooterInitializer& initializer);

    /// Throws the waiting bomb at the hit point; ignored while reloading. Raises ShotPerformed
    /// (never ShotStarted).
    void Shoot(const Engine::RaycastHit& hitInfo) override;
    /// Cancels a pending reload and shrinks the waiting bomb away; Hidden is raised at once.
    void Hide() override;
    /// The next bomb, PrepareDelay later; infinite by nature, so no ammunition check.
    void PrepareNewBall() override;

    bool IsReloading() const { return _prepareSequence.IsActive(); }

  private:
    /// The bomb a Hide is shrinking away (it still counts as waiting until it is gone).
    Engine::Ref<Engine::GameObject> _shrinking;
};

} // namespace Game::Shooters
