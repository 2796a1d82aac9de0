/*
 * Turns rich text into positioned glyph quads and line metrics. Generate first has Parse resolve
 * the tags into one styled Char per character, then breaks these into lines, places quads along
 * each line from the top down, and finally shifts everything to the requested alignment. Advance
 * supplies the widths both for breaking and for placing, so the two agree. The preferred size
 * methods run the same path on a scratch layout and read off its width or height.
 */
#include "Engine/UI/TextGenerator.h"

#include "Engine/UI/FontAtlas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace Engine
{
namespace
{
// Sideways shift of an italic glyph per unit of height above the baseline.
constexpr float kItalicSlant = 0.2f;
constexpr int kMaxTagDepth = 16;

/// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD one byte at a time.
uint32_t DecodeUtf8(std::string_view s, size_t& i)
{
    // The caller must pass an index inside the text, since the first byte is read unchecked.
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80)
    {
        ++i;
        return b0;
    }
    // Number of continuation bytes announced by the first byte; -1 marks a stray continuation
    // byte.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size())
    {
        ++i;
        return 0xFFFD;
    }
    // The mask leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
    // more bytes. For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
    {
        uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80)
        {
            // Steps over the first byte alone, so a valid character right after a broken sequence
            // is still read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool ParseColorValue(std::string_view v, Color& out)
{
    // The length check keeps a single quote character from counting as both the opening and
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.starts_with("#"))
    {
        // The value is a slice of the label's text with no terminator. At most 15 characters are
        // copied, so the zeroed buffer always ends in one.
        char buffer[16] = {};
        if (v.size() >= sizeof(buffer))
            return false;
        std::copy(v.begin(), v.end(), buffer);
        return Color::TryParseHtml(buffer, out);
    }
    struct Named
    {
        std::string_view name;
        Color color;
    };
    static constexpr Named named[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : named)
    {
        if (n.name == v)
        {
            out = n.color;
            return true;
        }
    }
    return false;
}

bool ParseSize(std::string_view v, float& out)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The number must use up the whole value: "20" passes, while "20px" and "0" are refused and
    // leave `out` unchanged.
    if (ec != std::errc() || end != v.data() + v.size() || value <= 0.0f)
        return false;
    out = value;
    return true;
}

// Formatting in effect at the current point of the text. Colours and sizes are stacks, so a
// closing tag returns to the enclosing value; bold and italic only need a nesting count.
struct TagState
{
    std::array<Color, kMaxTagDepth> colors{};
    int colorDepth = 0;
    std::array<float, kMaxTagDepth> sizes{};
    int sizeDepth = 0;
    int bold = 0;
    int italic = 0;
};

/// Applies the tag starting at s[i] ('<') and returns its length, or 0 when it is not a tag.
size_t ApplyTag(std::string_view s, size_t i, TagState& tags)
{
    // Without a closing '>' this is no tag, and the '<' is shown as ordinary text.
    size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos)
        return 0;
    std::string_view tag = s.substr(i + 1, close - i - 1);
    size_t length = close - i + 1;
    if (tag == "b")
        return ++tags.bold, length;
    // A closing tag with nothing open is still consumed, and the count stays at 0.
    if (tag == "/b")
        return tags.bold = std::max(0, tags.bold - 1), length;
    if (tag == "i")
        return ++tags.italic, length;
    if (tag == "/i")
        return tags.italic = std::max(0, tags.italic - 1), length;
    if (tag == "/color")
        return tags.colorDepth = std::max(0, tags.colorDepth - 1), length;
    if (tag == "/size")
        return tags.sizeDepth = std::max(0, tags.sizeDepth - 1), length;
    if (tag.starts_with("color="))
    {
        Color c;
        // A full stack or an unreadable value returns 0, which makes the tag appear literally in
        // the label.
        if (tags.colorDepth >= kMaxTagDepth || !ParseColorValue(tag.substr(6), c))
            return 0;
        tags.colors[static_cast<size_t>(tags.colorDepth++)] = c;
        return length;
    }
    if (tag.starts_with("size="))
    {
        float size = 0.0f;
        if (tags.sizeDepth >= kMaxTagDepth || !ParseSize(tag.substr(5), size))
            return 0;
        tags.sizes[static_cast<size_t>(tags.sizeDepth++)] = size;
        return length;
    }
    return 0;
}

void Parse(std::string_view text, const TextSettings& settings, std::vector<TextLayout::Char>& chars)
{
    chars.clear();
    TagState tags;
    size_t i = 0;
    while (i < text.size())
    {
        if (settings.richText && text[i] == '<')
        {
            if (size_t length = ApplyTag(text, i, tags))
            {
                i += length;
                continue;
            }
        }
        TextLayout::Char c;
        // Source and sourceEnd are the character's byte range in the original text. DecodeUtf8
        // moves i, so these three lines must stay in this order.
        c.source = static_cast<int>(i);
        c.codepoint = DecodeUtf8(text, i);
        c.sourceEnd = static_cast<int>(i);
        // Dropped, so that "\r\n" makes a single line break.
        if (c.codepoint == '\r')
            continue;
        c.size = tags.sizeDepth > 0 ? tags.sizes[static_cast<size_t>(tags.sizeDepth - 1)] : settings.fontSize;
        c.tagged = tags.colorDepth > 0;
        if (c.tagged)
            c.color = tags.colors[static_cast<size_t>(tags.colorDepth - 1)];
        c.bold = settings.fontStyle == FontStyle::Bold || tags.bold > 0;
        c.display = settings.fontStyle == FontStyle::Display;
        c.italic = tags.italic > 0;
        chars.push_back(c);
    }
}

FontStyle StyleOf(const TextLayout::Char& c)
{
    // Display wins over bold, so <b> has no effect on the glyphs of such a label.
    if (c.display)
        return FontStyle::Display;
    return c.bold ? FontStyle::Bold : FontStyle::Normal;
}

bool IsSpace(uint32_t cp)
{
    return cp == ' ' || cp == '\t';
}

/// Advance of chars[i] including kerning against chars[i - 1] when both sit on the line.
float Advance(const FontAtlas& font, const std::vector<TextLayout::Char>& chars, size_t i, size_t lineStart)
{
    const TextLayout::Char& c = chars[i];
    const float k = c.size / FontAtlas::kBakeSize;
    // A tab is measured as four spaces.
    uint32_t cp = c.codepoint == '\t' ? ' ' : c.codepoint;
    float advance = font.GetGlyph(cp, StyleOf(c)).advance * k * (c.codepoint == '\t' ? 4.0f : 1.0f);
    if (i > lineStart)
    {
        const TextLayout::Char& p = chars[i - 1];
        // Kerning applies only between neighbours of the same size and style, because one style's
        // table and one scale are used for the pair.
        if (p.size == c.size && p.bold == c.bold && p.display == c.display)
            advance += font.Kerning(p.codepoint, cp, StyleOf(c)) * k;
    }
    return advance;
}

struct LineRange
{
    size_t start = 0;
    size_t end = 0; // exclusive, trailing spaces removed
};
} // namespace

void TextGenerator::Generate(const FontAtlas& font, std::string_view text, const TextSettings& settings,
                             TextLayout& out)
{
    out.quads.clear();
    out.lines.clear();
    out.width = 0.0f;
    out.height = 0.0f;
    Parse(text, settings, out.chars);
    const std::vector<TextLayout::Char>& chars = out.chars;
    const size_t n = chars.size();
    const bool wrap = settings.wrap && settings.width > 0.0f;
    // A small allowance, so rounding does not wrap a line that exactly fills the rectangle.
    const float maxWidth = settings.width + 0.001f;

    // Pass 1: line breaks. Lines are recorded as char ranges in out.lines (quads come later).
    auto emit = [&](size_t start, size_t end) {
        size_t trimmed = end;
        // Trailing spaces are cut here so they do not count towards the width used for alignment.
        while (trimmed > start && IsSpace(chars[trimmed - 1].codepoint))
            --trimmed;
        TextLine line;
        line.firstQuad = static_cast<int>(start); // char range for now
        line.quadCount = static_cast<int>(trimmed - start);
        line.sourceStart = start < n ? chars[start].source : static_cast<int>(text.size());
        line.sourceEnd = trimmed > start ? chars[trimmed - 1].sourceEnd : line.sourceStart;
        out.lines.push_back(line);
    };

    size_t lineStart = 0;
    float lineWidth = 0.0f;
    size_t lastSpace = SIZE_MAX;
    bool afterWrap = false;
    for (size_t i = 0; i < n; ++i)
    {
        const TextLayout::Char& c = chars[i];
        if (c.codepoint == '\n')
        {
            emit(lineStart, i);
            lineStart = i + 1;
            lineWidth = 0.0f;
            lastSpace = SIZE_MAX;
            afterWrap = false;
            continue;
        }
        if (afterWrap && i == lineStart && IsSpace(c.codepoint))
        {
            // Spaces where a line was wrapped belong to neither line.
            ++lineStart;
            continue;
        }
        afterWrap = false;
        float advance = Advance(font, chars, i, lineStart);
        // Spaces never cause a wrap, and the first character of a line is always accepted, so a
        // glyph wider than the rectangle cannot loop for ever.
        if (wrap && !IsSpace(c.codepoint) && i > lineStart && lineWidth + advance > maxWidth)
        {
            // Breaks at the last space, or inside the word if there is none. With advances of 10
            // and width 40, "aa bb" reaches 50 at the last b and breaks at index 2; the space is
            // skipped and "bb" starts the next line.
            size_t breakAt = lastSpace != SIZE_MAX && lastSpace > lineStart ? lastSpace : i;
            emit(lineStart, breakAt);
            lineStart = breakAt;
            lineWidth = 0.0f;
            lastSpace = SIZE_MAX;
            afterWrap = true;
            // breakAt is greater than the old line start, so this cannot go below zero and every
            // break makes progress.
            i = breakAt - 1; // the loop's ++i resumes at the break
            continue;
        }
        if (IsSpace(c.codepoint))
            lastSpace = i;
        lineWidth += advance;
    }
    // Runs even for empty text or after a final newline, so there is always at least one line, and
    // a trailing newline adds an empty one.
    emit(lineStart, n);

    // Pass 2: line metrics and glyph quads.
    const float lineHeightPerEm = font.LineHeight() / FontAtlas::kBakeSize;
    const float ascentPerEm = font.Ascent() / FontAtlas::kBakeSize;
    float cursor = 0.0f;
    for (TextLine& line : out.lines)
    {
        // Reads the character range from pass 1 before the fields are overwritten with the quad
        // range below.
        const size_t start = static_cast<size_t>(line.firstQuad);
        const size_t end = start + static_cast<size_t>(line.quadCount);
        float maxSize = 0.0f;
        for (size_t i = start; i < end; ++i)
            maxSize = std::max(maxSize, chars[i].size);
        if (maxSize == 0.0f)
        {
            // An empty line takes the size in effect where it stands.
            maxSize = start < n ? chars[start].size : (n > 0 ? chars[n - 1].size : settings.fontSize);
        }
        line.height = maxSize * lineHeightPerEm * settings.lineSpacing;
        // y is up and the cursor starts at 0, so baselines are negative. The largest size on the
        // line sets the ascent; lineSpacing changes the height alone, so extra room goes below the
        // text.
        line.baseline = cursor - maxSize * ascentPerEm;
        cursor -= line.height;

        line.firstQuad = static_cast<int>(out.quads.size());
        float pen = 0.0f;
        for (size_t i = start; i < end; ++i)
        {
            const TextLayout::Char& c = chars[i];
            float advance = Advance(font, chars, i, start);
            // Kerning moves the pen before the glyph.
            float kerning = 0.0f;
            if (i > start)
            {
                const TextLayout::Char& p = chars[i - 1];
                if (p.size == c.size && p.bold == c.bold && p.display == c.display)
                    kerning = font.Kerning(p.codepoint, c.codepoint, StyleOf(c)) * (c.size / FontAtlas::kBakeSize);
            }
            pen += kerning;
            const Glyph& g = font.GetGlyph(c.codepoint, StyleOf(c));
            // Spaces get no quad but still move the pen.
            if (g.visible && !IsSpace(c.codepoint))
            {
                const float k = c.size / FontAtlas::kBakeSize;
                TextQuad q;
                q.x0 = pen + g.x0 * k;
                q.x1 = pen + g.x1 * k;
                q.y0 = line.baseline + g.y0 * k;
                q.y1 = line.baseline + g.y1 * k;
                if (c.italic)
                {
                    // The shift is proportional to the height over the baseline, so the glyph
                    // leans around it: a top 30 units up moves 6 to the right, and parts below
                    // move left.
                    q.skewTop = g.y1 * k * kItalicSlant;
                    q.skewBottom = g.y0 * k * kItalicSlant;
                }
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                q.color = c.color;
                q.tagged = c.tagged;
                out.quads.push_back(q);
            }
            // `advance` already includes the kerning added above, so it is taken off to count it
            // once.
            pen += advance - kerning;
        }
        line.width = pen;
        line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        out.width = std::max(out.width, pen);
    }
    out.height = -cursor;

    // Pass 3: alignment inside the rectangle.
    const float ax = AnchorX(settings.alignment);
    // An AnchorY of 1 leaves the text at the top, and 0 moves it down by all the free height: for
    // 200 and text 80 high, 0 gives -120 and 0.5 gives -60. Text taller than the rectangle makes
    // the offset positive, so it overflows upwards unless anchored at the top.
    const float offsetY = -(settings.height - out.height) * (1.0f - AnchorY(settings.alignment));
    for (TextLine& line : out.lines)
    {
        // Free width shared out by the anchor: 200 wide, a line of 120 and an anchor of 0.5 give x
        // = 40.
        line.x = (settings.width - line.width) * ax;
        line.baseline += offsetY;
        for (int q = line.firstQuad; q < line.firstQuad + line.quadCount; ++q)
        {
            TextQuad& quad = out.quads[static_cast<size_t>(q)];
            quad.x0 += line.x;
            quad.x1 += line.x;
            quad.y0 += offsetY;
            quad.y1 += offsetY;
        }
    }
}

float TextGenerator::PreferredWidth(const FontAtlas& font, std::string_view text, const TextSettings& settings)
{
    // Kept between calls to reuse its buffers, so two calls must not run at the same time.
    static TextLayout scratch;
    TextSettings s = settings;
    // Without wrapping, lines end only at newlines, and the widest one is the result.
    s.wrap = false;
    Generate(font, text, s, scratch);
    return scratch.width;
}

float TextGenerator::PreferredHeight(const FontAtlas& font, std::string_view text, const TextSettings& settings)
{
    static TextLayout scratch;
    Generate(font, text, settings, scratch);
    return scratch.height;
}

} // namespace Engine
