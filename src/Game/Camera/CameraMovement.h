#pragma once

#include "Game/Camera/CameraTransformManager.h"

namespace Game::Camera
{

/// Between buildings: the rig slides along the street, but only once the level has started.
class CameraMovement final : public CameraTransformManager
{
  public:
    using CameraTransformManager::CameraTransformManager;

    void UpdateAfterStart() override;
    void UpdateBeforeStart() override {}
    float GetLinearSpeed(Engine::Vector3) const override { return _moveSpeed; }
};

} // namespace Game::Camera
