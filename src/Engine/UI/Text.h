#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextGenerator.h"
#include "Engine/UI/UiEnums.h"

#include <string>

namespace Engine
{

/// A label: rich text (line breaks, <b>, <i>, <color=#RRGGBB(AA)|name>, <size=N>) laid out in the
/// object's rectangle with the baked UI font. Labels are not raycast targets unless asked to be.
class Text final : public Graphic
{
    SPIRE_COMPONENT_BODY(Text)

  public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Canvas units per em.
    float fontSize = 40.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    /// Wrap lines at the rectangle's width.
    bool wrap = true;
    TextEffect effect = TextEffect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    /// Of the shadow, or the outline's thickness, in canvas units.
    Vector2 effectDistance{2.0f, -2.0f};

    void SetText(std::string_view value) { text.assign(value); }

    /// The layout for the current text and rectangle (recomputed only when either changed).
    const TextLayout& Layout(const RectTransform& rect);
    /// Width of the widest line without wrapping, in canvas units.
    float PreferredWidth() const;
    /// Height of all lines wrapped to `width`.
    float PreferredHeight(float width) const;

    void Populate(UiMeshWriter& writer, const RectTransform& rect) override;

  private:
    TextSettings Settings(float width, float height) const;

    TextLayout _layout;
    // What _layout was made from.
    std::string _laidOutText;
    TextSettings _laidOutSettings;
    bool _hasLayout = false;
};

} // namespace Engine
