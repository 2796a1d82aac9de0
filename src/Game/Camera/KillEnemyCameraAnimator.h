#pragma once

#include "Engine/Math/Vector3.h"

namespace Game::Bullets
{
class BulletController;
}

namespace Game::Camera
{

/// The camera that follows the player's bullet to an enemy. Only its playing state exists so far:
/// taps are ignored while it plays.
class KillEnemyCameraAnimator
{
  public:
    static bool IsAnimation() { return _isAnimation; }
    /// Set by the animation when it starts and cleared when it ends (and on a scene reload).
    static void SetIsAnimation(bool playing) { _isAnimation = playing; }
    /// Offered every player bullet as it is fired, with its unspread direction and speed. The
    /// follow camera does not exist yet, so no bullet is taken.
    static void TryStart(Bullets::BulletController& bullet, Engine::Vector3 direction, float speed)
    {
        (void)bullet;
        (void)direction;
        (void)speed;
    }

  private:
    static inline bool _isAnimation = false;
};

} // namespace Game::Camera
