#pragma once

namespace Game::Camera
{

/// The camera that follows an enemy's bullet to the player. Only its playing state exists so far:
/// taps are ignored while it plays.
class KillCameraAnimator
{
  public:
    static bool IsAnimation() { return _isAnimation; }
    /// Set by the animation when it starts and cleared when it ends (and on a scene reload).
    static void SetIsAnimation(bool playing) { _isAnimation = playing; }

  private:
    static inline bool _isAnimation = false;
};

} // namespace Game::Camera
