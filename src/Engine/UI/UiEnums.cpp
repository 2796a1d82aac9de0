/*
 * Turns the small UI value types into numbers and JSON. The anchor functions derive a horizontal
 * and a vertical fraction from an anchor's integer value, the RectOffset functions convert
 * padding, and the macro near the end gives each listed enum its FieldCodec Read and Write. Those
 * codecs only forward to ReadNamedEnum or WriteNamedEnum with the enum's own table, which pairs
 * the names used in content with the enumerators.
 */
#include "Engine/UI/UiEnums.h"

#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/NamedEnum.h"
#include "Engine/Content/Record.h"

#include <array>
#include <string_view>
#include <utility>

namespace Engine
{

// The enumerators run through a three-by-three grid row by row, so the remainder by 3 is the
// column. MiddleRight is 5, and 5 % 3 = 2 gives 1. Renumbering TextAnchor would break this
// function and AnchorY.
float AnchorX(TextAnchor anchor)
{
    switch (static_cast<int>(anchor) % 3)
    {
        case 0:
            return 0.0f;
        case 1:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// Integer division by 3 gives the row counted from the top, while the result grows upward, so row
// 0 yields 1. LowerLeft is 6, and 6 / 3 = 2 gives 0.
float AnchorY(TextAnchor anchor)
{
    switch (static_cast<int>(anchor) / 3)
    {
        case 0:
            return 1.0f;
        case 1:
            return 0.5f;
        default:
            return 0.0f;
    }
}

void from_json(const Json& json, RectOffset& out)
{
    // [left, right, top, bottom], a single number for all four, or {"left": ..}.
    if (json.is_number())
    {
        float v = json.get<float>();
        out = {v, v, v, v};
        return;
    }
    if (json.is_array())
    {
        if (json.size() != 4)
            Content::Fail("expected [left, right, top, bottom], got " + Content::Describe(json));
        // Filled locally and copied to out only after all four reads, so a read that throws leaves
        // out as it was.
        RectOffset r;
        // Right comes second and the vertical sides last: [1, 2, 3, 4] gives left 1, right 2, top
        // 3 and bottom 4.
        Content::At("[0]", [&] { FieldCodec<float>::Read(json[0], r.left); });
        Content::At("[1]", [&] { FieldCodec<float>::Read(json[1], r.right); });
        Content::At("[2]", [&] { FieldCodec<float>::Read(json[2], r.top); });
        Content::At("[3]", [&] { FieldCodec<float>::Read(json[3], r.bottom); });
        out = r;
        return;
    }
    // Whatever is neither a number nor an array ends up here, null and strings included, so the
    // key check comes before any field is read.
    Content::CheckRecordKeys(json, {"left", "right", "top", "bottom"}, "RectOffset");
    // Starts with every side at 0 and, as in the array form, reaches out only once all reads are
    // done.
    RectOffset r;
    Content::ReadRecordField(json, "left", r.left);
    Content::ReadRecordField(json, "right", r.right);
    Content::ReadRecordField(json, "top", r.top);
    Content::ReadRecordField(json, "bottom", r.bottom);
    out = r;
}

// Writes the four-element array whichever form was read, so padding given as 8 comes back as [8,
// 8, 8, 8]. The order has to match the indices in from_json.
void to_json(Json& json, const RectOffset& value)
{
    json = Json::array({value.left, value.right, value.top, value.bottom});
}

namespace
{
// The strings are part of the content format, so renaming one affects existing content. A new
// enumerator needs an entry here and a larger count in the table's type.
constexpr EnumNames<TextAnchor, 9> kTextAnchors{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};
constexpr EnumNames<FontStyle, 3> kFontStyles{
    {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Display", FontStyle::Display}}};
constexpr EnumNames<ImageType, 3> kImageTypes{
    {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}};
constexpr EnumNames<FillMethod, 3> kFillMethods{
    {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}}};
constexpr EnumNames<TextEffect, 3> kTextEffects{
    {{"None", TextEffect::None}, {"Shadow", TextEffect::Shadow}, {"Outline", TextEffect::Outline}}};
constexpr EnumNames<UiScaleMode, 2> kScaleModes{
    {{"ConstantPixelSize", UiScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", UiScaleMode::ScaleWithScreenSize}}};
constexpr EnumNames<ScreenMatchMode, 3> kMatchModes{{{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                     {"Expand", ScreenMatchMode::Expand},
                                                     {"Shrink", ScreenMatchMode::Shrink}}};
constexpr EnumNames<ButtonTransition, 3> kButtonTransitions{{{"None", ButtonTransition::None},
                                                             {"ColorTint", ButtonTransition::ColorTint},
                                                             {"Animation", ButtonTransition::Animation}}};
constexpr EnumNames<ScrollMovementType, 3> kMovementTypes{{{"Unrestricted", ScrollMovementType::Unrestricted},
                                                           {"Elastic", ScrollMovementType::Elastic},
                                                           {"Clamped", ScrollMovementType::Clamped}}};
constexpr EnumNames<GridConstraint, 3> kGridConstraints{{{"Flexible", GridConstraint::Flexible},
                                                         {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                         {"FixedRowCount", GridConstraint::FixedRowCount}}};
} // namespace

// Defines the members of the specialisations that UiEnums.h declares, which is why there is no
// template<> prefix. #E turns the enum's name into a string for the reader; the writer is not
// given it.
#define SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(E, table)                                                                      \
    void FieldCodec<E>::Read(const Json& json, E& out)                                                                 \
    {                                                                                                                  \
        ReadNamedEnum(json, out, table, #E);                                                                           \
    }                                                                                                                  \
    void FieldCodec<E>::Write(Json& json, E value)                                                                     \
    {                                                                                                                  \
        WriteNamedEnum(json, value, table);                                                                            \
    }

// Expanded outside the unnamed namespace because the codecs are declared in Engine. An enum
// declared in the header's list but absent here would fail to link once its codec is used.
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(TextAnchor, kTextAnchors)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(FontStyle, kFontStyles)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(ImageType, kImageTypes)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(FillMethod, kFillMethods)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(TextEffect, kTextEffects)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(UiScaleMode, kScaleModes)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(ScreenMatchMode, kMatchModes)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(ButtonTransition, kButtonTransitions)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(ScrollMovementType, kMovementTypes)
SPIRE_DETAIL_UI_ENUM_CODEC_IMPL(GridConstraint, kGridConstraints)

} // namespace Engine
