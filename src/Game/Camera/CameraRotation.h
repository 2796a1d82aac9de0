#pragma once

#include "Game/Camera/CameraTransformManager.h"

namespace Game::Camera
{

/// Around the tower: the rig circles the tower's axis from the moment the scene starts.
class CameraRotation final : public CameraTransformManager
{
  public:
    using CameraTransformManager::CameraTransformManager;

    void UpdateAfterStart() override { Rotate(); }
    void UpdateBeforeStart() override { Rotate(); }
    /// The rig's speed along its circle at `target`'s distance, in units per second.
    float GetLinearSpeed(Engine::Vector3 target) const override;

  private:
    void Rotate();
};

} // namespace Game::Camera
