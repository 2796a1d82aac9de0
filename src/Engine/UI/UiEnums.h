#pragma once

// Small value types shared by the UI components. Enums are authored by name in content
// ("alignment": "MiddleCenter"); their integer values are accepted too.

#include <nlohmann/json_fwd.hpp>

namespace Engine
{

using Json = nlohmann::json;
template <class T> struct FieldCodec;

/// Where content sits inside a rectangle.
enum class TextAnchor
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// 0 left, 0.5 centre, 1 right.
float AnchorX(TextAnchor anchor);
/// 0 bottom, 0.5 middle, 1 top.
float AnchorY(TextAnchor anchor);

enum class FontStyle
{
    Normal = 0,
    Bold = 1,
    /// The headline face (FontAtlas::SetDisplayFontPath); the bold face when none was given.
    Display = 2,
};

enum class ImageType
{
    /// The sprite stretched over the rect.
    Simple = 0,
    /// Nine-slice: corners keep their size, edges and centre stretch.
    Sliced = 1,
    /// Partly drawn by fillAmount along fillMethod.
    Filled = 2,
};

enum class FillMethod
{
    Horizontal = 0,
    Vertical = 1,
    /// Clockwise (or not) around the centre, starting at fillOrigin.
    Radial360 = 2,
};

enum class TextEffect
{
    None = 0,
    Shadow = 1,
    Outline = 2,
};

enum class UiScaleMode
{
    /// One canvas unit is scaleFactor pixels whatever the screen.
    ConstantPixelSize = 0,
    /// Scales the reference resolution to the screen.
    ScaleWithScreenSize = 1,
};

enum class ScreenMatchMode
{
    /// Blends between matching the width (0) and the height (1), in log space.
    MatchWidthOrHeight = 0,
    /// The whole reference area fits on screen (the canvas grows along the longer side).
    Expand = 1,
    /// The canvas never exceeds the reference area (the reference is cropped).
    Shrink = 2,
};

enum class ButtonTransition
{
    None = 0,
    /// Multiplies the target graphic's colour by the state's tint.
    ColorTint = 1,
    /// Only the "Normal", "Pressed" and "Disabled" triggers on the button's Animator (which a
    /// ColorTint button also sets when its Animator has them).
    Animation = 2,
};

enum class ScrollMovementType
{
    Unrestricted = 0,
    /// May be dragged past the edges and springs back.
    Elastic = 1,
    /// Stops at the edges.
    Clamped = 2,
};

enum class GridConstraint
{
    /// As many columns as fit the width.
    Flexible = 0,
    FixedColumnCount = 1,
    FixedRowCount = 2,
};

/// Padding inside a layout group, in canvas units.
struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

void from_json(const Json& json, RectOffset& out);
void to_json(Json& json, const RectOffset& value);

#define SPIRE_DETAIL_UI_ENUM_CODEC(E)                                                                                  \
    template <> struct FieldCodec<E>                                                                                   \
    {                                                                                                                  \
        static void Read(const Json& json, E& out);                                                                    \
        static void Write(Json& json, E value);                                                                        \
    };

SPIRE_DETAIL_UI_ENUM_CODEC(TextAnchor)
SPIRE_DETAIL_UI_ENUM_CODEC(FontStyle)
SPIRE_DETAIL_UI_ENUM_CODEC(ImageType)
SPIRE_DETAIL_UI_ENUM_CODEC(FillMethod)
SPIRE_DETAIL_UI_ENUM_CODEC(TextEffect)
SPIRE_DETAIL_UI_ENUM_CODEC(UiScaleMode)
SPIRE_DETAIL_UI_ENUM_CODEC(ScreenMatchMode)
SPIRE_DETAIL_UI_ENUM_CODEC(ButtonTransition)
SPIRE_DETAIL_UI_ENUM_CODEC(ScrollMovementType)
SPIRE_DETAIL_UI_ENUM_CODEC(GridConstraint)

} // namespace Engine
