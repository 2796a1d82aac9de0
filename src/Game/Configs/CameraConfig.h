#pragma once

#include "Engine/Content/Record.h"
#include "Game/Configs/CatalogueChecks.h"

#include <string_view>

namespace Game::Configs
{

/// The camera's horizontal field of view ("Configs/CameraSettings"), in degrees: one for phone
/// shapes and one for tablet shapes, so the tower fills the width on both.
struct CameraConfig
{
    static constexpr std::string_view ResourcePath = "Configs/CameraSettings";

    float _cameraScaleDefault = 25.9f;
    float _cameraScaleIpad = 25.9f;

    /// Throws Engine::FieldError for a field of view outside (0, 180) degrees.
    void Validate() const;
};
SPIRE_RECORD(CameraConfig, _cameraScaleDefault, _cameraScaleIpad)

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::CameraConfig)
