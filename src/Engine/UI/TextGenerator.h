#pragma once

#include "Engine/Math/Color.h"
#include "Engine/UI/UiEnums.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{

class FontAtlas;

struct TextSettings
{
    /// Canvas units per em.
    float fontSize = 40.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    /// Reads <b>, <i>, <color=...> and <size=...> tags; otherwise they are plain text.
    bool richText = true;
    /// Breaks lines that do not fit `width` (between words, inside a word only when it alone is
    /// too long). Explicit line breaks always break.
    bool wrap = true;
    /// The rectangle the text is laid out in, in canvas units.
    float width = 0.0f;
    float height = 0.0f;
};

/// One glyph to draw, relative to the top-left corner of the text's rectangle (x right, y up, so
/// lines go to negative y).
struct TextQuad
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    /// Horizontal shift of the top and bottom edges (italics).
    float skewTop = 0.0f;
    float skewBottom = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    /// A <color> tag's colour; untagged glyphs take the text's own colour when drawn.
    Color color = Color::White();
    bool tagged = false;
};

struct TextLine
{
    int firstQuad = 0;
    int quadCount = 0;
    /// Byte range of the source text shown on this line (tags included, the break excluded).
    int sourceStart = 0;
    int sourceEnd = 0;
    float width = 0.0f;
    float height = 0.0f;
    /// Of the baseline, from the rectangle's top (negative).
    float baseline = 0.0f;
    /// Of the line's left edge, from the rectangle's left.
    float x = 0.0f;
};

/// The result of laying text out; keeps its buffers between uses.
struct TextLayout
{
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;
    /// Widest line and the height of all lines, in canvas units.
    float width = 0.0f;
    float height = 0.0f;

    /// The characters after tag parsing (scratch for the generator).
    struct Char
    {
        uint32_t codepoint = 0;
        int source = 0;
        int sourceEnd = 0;
        float size = 0.0f;
        Color color = Color::White();
        bool tagged = false;
        bool bold = false;
        /// Set in the display face (the whole label's style); <b> has no bolder cut of it.
        bool display = false;
        bool italic = false;
    };
    std::vector<Char> chars;
};

/// Lays out rich text with a font atlas. Pure and deterministic: the same text, settings and font
/// give the same quads.
class TextGenerator
{
  public:
    static void Generate(const FontAtlas& font, std::string_view text, const TextSettings& settings, TextLayout& out);
    /// The width of the widest line without wrapping.
    static float PreferredWidth(const FontAtlas& font, std::string_view text, const TextSettings& settings);
    /// The height of all lines when wrapped to settings.width.
    static float PreferredHeight(const FontAtlas& font, std::string_view text, const TextSettings& settings);
};

} // namespace Engine
