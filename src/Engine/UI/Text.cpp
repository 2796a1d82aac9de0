/*
 * Draws a label by turning its text into glyph quads and writing them, tinted, to the UI mesh.
 * Layout caches the generated quads and rebuilds them when the text, a setting or the rectangle's
 * size differs from the last run. Populate takes that layout, adds the rectangle's position and
 * the colours, and writes shadow or outline copies before the text itself.
 */
#include "Engine/UI/Text.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/UI/FontAtlas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiMeshWriter.h"
#include "Engine/UI/UiSystem.h"

#include <cmath>

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(Text, Graphic, text, fontSize, fontStyle, alignment, lineSpacing, richText, wrap, effect,
                        effectColor, effectDistance)

namespace
{
// Floats are compared exactly. A field added to TextSettings must be added here as well, or Layout
// would keep quads made with its old value.
bool SameSettings(const TextSettings& a, const TextSettings& b)
{
    return a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.alignment == b.alignment &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.wrap == b.wrap && a.width == b.width &&
           a.height == b.height;
}
} // namespace

TextSettings Text::Settings(float width, float height) const
{
    TextSettings s;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.wrap = wrap;
    s.width = width;
    s.height = height;
    return s;
}

const TextLayout& Text::Layout(const RectTransform& rect)
{
    TextSettings settings = Settings(rect.GetRect().width, rect.GetRect().height);
    // Colour, effect and position are left out on purpose: Populate applies them, so changing them
    // costs no new layout.
    if (!_hasLayout || _laidOutText != text || !SameSettings(settings, _laidOutSettings))
    {
        TextGenerator::Generate(FontAtlas::Default(), text, settings, _layout);
        _laidOutText.assign(text);
        _laidOutSettings = settings;
        _hasLayout = true;
    }
    return _layout;
}

float Text::PreferredWidth() const
{
    return TextGenerator::PreferredWidth(FontAtlas::Default(), text, Settings(0.0f, 0.0f));
}

float Text::PreferredHeight(float width) const
{
    // The height of 0 only shifts the lines, not their total height. A width of 0 or less turns
    // wrapping off.
    return TextGenerator::PreferredHeight(FontAtlas::Default(), text, Settings(width, 0.0f));
}

void Text::Populate(UiMeshWriter& writer, const RectTransform& rect)
{
    const TextLayout& layout = Layout(rect);
    if (layout.quads.empty())
        return;
    const Color base = DrawColor(color, rect);
    if (base.a <= 0.0f)
        return;
    writer.SetTexture(UiSystem::FontTexture());
    const Rect& r = rect.GetRect();
    // Layout positions start at the top left with y up, so lines lie at negative y.
    const float left = r.XMin(), top = r.YMax();

    auto draw = [&](float dx, float dy, const Color* effectTint) {
        for (const TextQuad& q : layout.quads)
        {
            Color c;
            // The effect fades with the label: effect alpha 0.5 on a label at 0.5 gives 0.25.
            if (effectTint)
                c = effectTint->WithAlpha(effectTint->a * base.a * (q.tagged ? q.color.a : 1.0f));
            else if (q.tagged)
                c = DrawColor(q.color.WithAlpha(q.color.a * color.a), rect);
            else
                c = base;
            // y0 is the bottom edge, which pairs with v1 because v0 is the glyph's top.
            writer.Quad(left + q.x0 + dx, top + q.y0 + dy, left + q.x1 + dx, top + q.y1 + dy, q.u0, q.v1, q.u1, q.v0, c,
                        q.skewBottom, q.skewTop);
        }
    };

    if (effect == TextEffect::Shadow)
        draw(effectDistance.x, effectDistance.y, &effectColor);
    else if (effect == TextEffect::Outline)
    {
        const float dx = std::fabs(effectDistance.x), dy = std::fabs(effectDistance.y);
        draw(dx, dy, &effectColor);
        draw(-dx, dy, &effectColor);
        draw(dx, -dy, &effectColor);
        draw(-dx, -dy, &effectColor);
    }
    draw(0.0f, 0.0f, nullptr);
}

} // namespace Engine
