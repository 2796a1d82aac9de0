/*
 * Copies a scene component's sky, ambient, fog, shadow and outline values into the current
 * RenderSettings, which RenderQueue::Build copies at its start.
 */
#include "Engine/Render/RenderEnvironment.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Engine
{

SPIRE_COMPONENT(RenderEnvironment, _sky, _ambientSky, _ambientGround, _fog, _fogColor, _fogStart, _fogEnd, _shadows,
                _shadowDistance, _shadowStrength, _outlineWidth)

void RenderEnvironment::Apply() const
{
    // Settings not assigned here, such as occlusionCulling and shadowCache, keep their values.
    RenderSettings& s = RenderSettings::Current();
    s.sky = _sky;
    s.ambientSky = _ambientSky;
    s.ambientGround = _ambientGround;
    s.fog = _fog;
    s.fogColor = _fogColor;
    s.fogStart = _fogStart;
    s.fogEnd = _fogEnd;
    s.shadows = _shadows;
    s.shadowDistance = _shadowDistance;
    s.shadowStrength = _shadowStrength;
    s.outlineWidth = _outlineWidth;
}

} // namespace Engine
