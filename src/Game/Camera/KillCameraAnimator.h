#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine
{
class Transform;
}

namespace Game::Camera
{

/// The camera that follows an enemy's bullet to the player. Taps are ignored while it plays.
class KillCameraAnimator
{
  public:
    static bool IsAnimation() { return _isAnimation; }
    /// Set by the animation when it starts and cleared when it ends (and on a scene reload).
    static void SetIsAnimation(bool playing) { _isAnimation = playing; }
    /// Offered every enemy bullet as it is fired: its transform, flight direction, distance to the
    /// player, flight time and whether a shield blocks it.
    static void TryStart(Engine::Transform& bullet, Engine::Vector3 bulletDirection, float distance, float bulletTime,
                         bool isShield)
    {
        (void)bullet;
        (void)bulletDirection;
        (void)distance;
        (void)bulletTime;
        (void)isShield;
    }
    /// The player died: stop following and restore the camera.
    static void Stop() {}

  private:
    static inline bool _isAnimation = false;
};

} // namespace Game::Camera
