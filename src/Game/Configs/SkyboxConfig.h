#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Render/RenderSettings.h"

#include <span>
#include <vector>

namespace Game::Configs
{

/// The skies a level may get ("Configs/SkyboxConfig"); one is picked at random per level.
struct SkyboxConfig
{
    std::vector<Engine::SkyMaterial> _materials;

    std::span<const Engine::SkyMaterial> Skyboxes() const { return _materials; }
};

SPIRE_RECORD(SkyboxConfig, _materials)

} // namespace Game::Configs
