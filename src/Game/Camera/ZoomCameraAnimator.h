#pragma once

namespace Game::Camera
{

/// Zooms the main camera in over stretches of a chunk that ask for it.
class ZoomCameraAnimator
{
  public:
    /// Makes sure the scene's zoom animator exists; called at the start of the fight.
    static void Create() {}
    static void SetZoom(bool zoom) { (void)zoom; }
};

} // namespace Game::Camera
