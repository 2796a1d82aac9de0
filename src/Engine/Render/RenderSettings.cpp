/*
 * Holds the single shared settings object, created on first use; a reset assigns defaults in
 * place, so references stay valid.
 */
#include "Engine/Render/RenderSettings.h"

#include "Engine/Content/ContentValidator.h"

namespace Engine
{

SPIRE_ASSET(Material, "Materials/")
SPIRE_ASSET(SkyMaterial, "Materials/Sky/")

RenderSettings& RenderSettings::Current()
{
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset()
{
    Current() = RenderSettings{};
}

} // namespace Engine
