#pragma once

#include "Engine/Math/Color.h"

#include <array>
#include <string_view>

namespace Engine
{

/// Per-renderer values that override its material without copying it. The renderer reads:
///   "_Fill"          1 draws the object filled (default), 0 as an empty outline; in between the
///                    fill fades in behind the outline.
///   "_Color"         replaces the material colour.
///   "_EmissionColor" replaces the material emission.
///   "_OutlineColor"  outline colour (default: the material colour).
///   "_OutlineWidth"  outline width in pixels (default: RenderSettings::outlineWidth).
/// Other names can be stored and read back. Setting values never allocates once a name is known.
class MaterialPropertyBlock
{
  public:
    static constexpr int Capacity = 8;

    /// The id of a property name; the same name always gives the same id.
    static int PropertyToId(std::string_view name);
    static int FillId();
    static int ColorId();
    static int EmissionColorId();
    static int OutlineColorId();
    static int OutlineWidthId();

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(int id, float value);
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetColor(int id, Color value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const
    {
        return GetFloat(PropertyToId(name), fallback);
    }
    float GetFloat(int id, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const
    {
        return GetColor(PropertyToId(name), fallback);
    }
    Color GetColor(int id, Color fallback = Color::White()) const;
    bool HasFloat(int id) const;
    bool HasColor(int id) const;
    bool IsEmpty() const { return _floatCount == 0 && _colorCount == 0; }
    void Clear();

  private:
    struct FloatEntry
    {
        int id = -1;
        float value = 0.0f;
    };
    struct ColorEntry
    {
        int id = -1;
        Color value{};
    };
    std::array<FloatEntry, Capacity> _floats{};
    std::array<ColorEntry, Capacity> _colors{};
    int _floatCount = 0;
    int _colorCount = 0;
};

} // namespace Engine
