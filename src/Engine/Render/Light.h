#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

#include <span>

namespace Engine
{

enum class LightType
{
    /// Sunlight along the transform's +Z; the first one enabled lights the world and casts shadows.
    Directional = 0,
    /// Light from the transform's position fading to nothing at `range` (explosions, fires).
    Point = 1,
};

class Light final : public Component
{
    SPIRE_COMPONENT_BODY(Light)

  public:
    static constexpr int MaxPointLights = 4;

    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// World units (point lights).
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }
    bool Shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }

    /// The first enabled directional light, or null (the renderer then uses a default sun).
    static Light* Sun();
    /// Every enabled light, in the order they were enabled. The renderer uses the first
    /// MaxPointLights point lights.
    static std::span<Light* const> AllLights();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

  private:
    LightType _type = LightType::Directional;
    Color _color{0.9f, 0.85f, 0.76f};
    float _intensity = 1.0f;
    float _range = 10.0f;
    bool _shadows = true;
    int _listSlot = -1;
};

} // namespace Engine
