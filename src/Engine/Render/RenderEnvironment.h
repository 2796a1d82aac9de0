#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Render/RenderSettings.h"

namespace Engine
{

/// A scene's sky, ambient light, fog and shadows: written to RenderSettings when it is enabled.
/// Unset fields keep the defaults of RenderSettings.
class RenderEnvironment final : public Component
{
    SPIRE_COMPONENT_BODY(RenderEnvironment)

  public:
    /// Writes the authored values to RenderSettings::Current().
    void Apply() const;

    void OnEnable() override { Apply(); }
    bool WantsUpdates() const override { return false; }

  private:
    SkyMaterial _sky{};
    Color _ambientSky = RenderSettings{}.ambientSky;
    Color _ambientGround = RenderSettings{}.ambientGround;
    bool _fog = RenderSettings{}.fog;
    Color _fogColor = RenderSettings{}.fogColor;
    float _fogStart = RenderSettings{}.fogStart;
    float _fogEnd = RenderSettings{}.fogEnd;
    bool _shadows = RenderSettings{}.shadows;
    float _shadowDistance = RenderSettings{}.shadowDistance;
    float _shadowStrength = RenderSettings{}.shadowStrength;
    float _outlineWidth = RenderSettings{}.outlineWidth;
};

} // namespace Engine
