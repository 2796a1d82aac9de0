#pragma once

#include "Engine/Content/Record.h"

namespace Game::Configs
{

/// Scene-wide tuning held by the level controller ("Configs/GameSettings").
struct GameSettings
{
    float _topMetersOpen = 8.5f;
    float _cinemaCameraProbability = 1.0f;
    /// World units from a chunk's base to the camera rig.
    float _cameraYOffset = -12.12f;

    float TopMetersOpen() const { return _topMetersOpen; }
    float CinemaCameraProbability() const { return _cinemaCameraProbability; }
    float CameraYOffset() const { return _cameraYOffset; }
};

SPIRE_RECORD(GameSettings, _topMetersOpen, _cinemaCameraProbability, _cameraYOffset)

} // namespace Game::Configs
