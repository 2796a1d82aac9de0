/*
 * Lays out strings with real font files and checks widths, line breaks, placement and rich text.
 * Expected widths are built from the font's own glyph figures or measured with the same generator,
 * so the tests do not depend on one particular typeface. Glyph figures are stored at the bake size
 * and scaled by fontSize / kBakeSize. Generate fills a TextLayout with one quad for each drawn
 * character and one entry for each line; spaces and line breaks make no quad, which is what the
 * quad counts rely on.
 */
#include "Engine/Core/Log.h"
#include "Engine/UI/FontAtlas.h"
#include "Engine/UI/TextGenerator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
const FontAtlas& Font()
{
    return FontAtlas::Default();
}

// With wrapping off, the width setting does not break lines, so a string can be measured at its
// natural length.
TextSettings Unwrapped(float size = 40.0f)
{
    TextSettings s;
    s.fontSize = size;
    s.wrap = false;
    return s;
}

float Width(std::string_view text, float size = 40.0f)
{
    return TextGenerator::PreferredWidth(Font(), text, Unwrapped(size));
}

// Turns a layout back into strings by cutting each line's half-open source range out of the text.
// The space at a wrap and the newline at an explicit break belong to neither line, so the pieces
// compare without trailing blanks.
std::vector<std::string> WrappedLines(std::string_view text, float width, float size = 40.0f)
{
    TextSettings s;
    s.fontSize = size;
    s.width = width;
    TextLayout layout;
    TextGenerator::Generate(Font(), text, s, layout);
    std::vector<std::string> lines;
    for (const TextLine& l : layout.lines)
        lines.emplace_back(
            text.substr(static_cast<size_t>(l.sourceStart), static_cast<size_t>(l.sourceEnd - l.sourceStart)));
    return lines;
}
} // namespace

TEST(TextGenerator, MeasuresAdvancesAndKerningDeterministically)
{
    ASSERT_TRUE(Font().Valid()) << Font().Error();
    const std::string text = "AVATAR To";
    const float k = 40.0f / FontAtlas::kBakeSize;
    float advances = 0.0f, kerning = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        advances += Font().GetGlyph(static_cast<uint8_t>(text[i]), FontStyle::Normal).advance * k;
        // Kerning belongs to a pair, so the first character has none; nine characters give eight
        // pairs.
        if (i > 0)
            kerning +=
                Font().Kerning(static_cast<uint8_t>(text[i - 1]), static_cast<uint8_t>(text[i]), FontStyle::Normal) * k;
    }
    // Guards the sum below: if the font had no kerning here, a generator that ignored it would
    // still pass.
    EXPECT_LT(kerning, 0.0f) << "AV, TA and To are kerned pairs";
    EXPECT_NEAR(Width(text), advances + kerning, 1e-3f);
    // Kerning and advances both grow in step with the font size, so doubling 40 to 80 doubles the
    // whole width.
    EXPECT_NEAR(Width(text, 80.0f), 2.0f * Width(text), 1e-3f);

    TextSettings s;
    s.width = 300.0f;
    TextLayout a, b;
    TextGenerator::Generate(Font(), "The same words, laid out twice, wrap the same way.", s, a);
    TextGenerator::Generate(Font(), "The same words, laid out twice, wrap the same way.", s, b);
    // The sizes must match before std::equal runs, because it walks b for as many quads as a has.
    ASSERT_EQ(a.quads.size(), b.quads.size());
    // Field by field: memcmp would also compare the padding after `tagged`, which optimised
    // builds leave as whatever the copy happened to carry.
    auto same = [](const TextQuad& p, const TextQuad& q) {
        return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1 && p.skewTop == q.skewTop &&
               p.skewBottom == q.skewBottom && p.u0 == q.u0 && p.v0 == q.v0 && p.u1 == q.u1 && p.v1 == q.v1 &&
               p.color == q.color && p.tagged == q.tagged;
    };
    EXPECT_TRUE(std::equal(a.quads.begin(), a.quads.end(), b.quads.begin(), same));
    ASSERT_EQ(a.lines.size(), b.lines.size());
    // Shows that the text really did wrap at 300, so the comparison covers line breaking too.
    EXPECT_GT(a.lines.size(), 1u);
}

TEST(TextGenerator, WrapsBetweenWordsAtTheRectWidth)
{
    const std::string text = "alpha beta gamma delta";
    struct Case
    {
        const char* name;
        float width;
        std::vector<std::string> lines;
    };
    // Each width is measured from the words meant to fit, plus a small slack so that rounding
    // cannot push the last word out. "gamma" is wide enough for any one of the words but too
    // narrow for two.
    const Case cases[] = {
        {"everything fits", Width(text) + 1.0f, {"alpha beta gamma delta"}},
        {"last word over", Width("alpha beta gamma") + 0.5f, {"alpha beta gamma", "delta"}},
        {"two words a line", Width("gamma delta") + 0.5f, {"alpha beta", "gamma delta"}},
        {"one word a line", Width("gamma") + 0.5f, {"alpha", "beta", "gamma", "delta"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedLines(text, c.width), c.lines) << c.name;

    // Explicit breaks always break, and keep empty lines.
    EXPECT_EQ(WrappedLines("one\n\nthree", 1000.0f), (std::vector<std::string>{"one", "", "three"}));
    // A word alone wider than the rect breaks inside itself; nothing is lost.
    const float narrow = Width("extra") + 0.5f;
    std::vector<std::string> parts = WrappedLines("extraordinarily", narrow);
    EXPECT_GT(parts.size(), 2u);
    std::string joined;
    for (const std::string& p : parts)
    {
        // Each piece is measured again by itself, so this also holds at the breaks inside the
        // word.
        EXPECT_LE(Width(p), narrow + 1e-3f) << p;
        joined += p;
    }
    EXPECT_EQ(joined, "extraordinarily");
}

TEST(TextGenerator, LineHeightsAndAlignmentPlaceTheBlock)
{
    // The settings in this test leave fontSize at its default, which the expected values take to
    // be 40.
    const float lineHeight = 40.0f * Font().LineHeight() / FontAtlas::kBakeSize;
    TextSettings s;
    s.width = 500.0f;
    s.height = 300.0f;
    TextLayout layout;
    TextGenerator::Generate(Font(), "one\n\nthree", s, layout);
    ASSERT_EQ(layout.lines.size(), 3u);
    // The empty middle line counts at full height.
    EXPECT_NEAR(layout.height, 3 * lineHeight, 1e-3f);
    EXPECT_NEAR(layout.lines[1].height, lineHeight, 1e-3f);

    struct Case
    {
        TextAnchor anchor;
        float x;   // of the line "Hi"
        float top; // of the block, from the rect's top (negative down)
    };
    // Free space is shared out by the anchor. If the line height were 50, MiddleCenter would put
    // the top at -125 and LowerRight at -250.
    const float w = Width("Hi"), h = lineHeight;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},
        {TextAnchor::MiddleCenter, (500 - w) / 2, -(300 - h) / 2},
        {TextAnchor::LowerRight, 500 - w, -(300 - h)},
    };
    for (const Case& c : cases)
    {
        s.alignment = c.anchor;
        TextGenerator::Generate(Font(), "Hi", s, layout);
        // The layout held three lines before; Generate replaces its contents rather than adding to
        // them.
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.lines[0].x, c.x, 1e-3f) << static_cast<int>(c.anchor);
        // The baseline lies one scaled ascent below the top of the block.
        EXPECT_NEAR(layout.lines[0].baseline, c.top - 40.0f * Font().Ascent() / FontAtlas::kBakeSize, 1e-3f)
            << static_cast<int>(c.anchor);
    }
}

TEST(TextGenerator, RichTextTagsColourSizeAndBoldWithoutTakingSpace)
{
    TextLayout layout;
    TextGenerator::Generate(Font(), "<color=#FF000080>red</color> <b>b</b> <size=80>big</size>\nsmall", Unwrapped(),
                            layout);
    // The sum follows the words red, b, big and small. Tags and blanks add nothing, so quad 3 is
    // the bold letter.
    ASSERT_EQ(layout.quads.size(), 3u + 1u + 3u + 5u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(layout.quads[i].tagged);
        // The tag's last two hex digits are alpha: 80 is 128 out of 255.
        EXPECT_EQ(layout.quads[i].color, Color(1, 0, 0, 128 / 255.0f));
    }
    // Only a colour tag marks its quads as tagged; bold does not.
    EXPECT_FALSE(layout.quads[3].tagged);
    // The bold face has its own glyph pictures.
    const Glyph& boldB = Font().GetGlyph('b', FontStyle::Bold);
    EXPECT_EQ(layout.quads[3].u0, boldB.u0);
    EXPECT_NE(boldB.u0, Font().GetGlyph('b', FontStyle::Normal).u0);
    // A size tag sets the line's height.
    ASSERT_EQ(layout.lines.size(), 2u);
    // The largest size on a line decides its height: 80 against the default 40 gives twice the
    // height.
    EXPECT_NEAR(layout.lines[0].height, 2.0f * layout.lines[1].height, 1e-3f);

    EXPECT_NEAR(Width("<color=red>abc</color>"), Width("abc"), 1e-4f);
    // Italic slants the quads but keeps the normal advances.
    EXPECT_NEAR(Width("<i>abc</i>"), Width("abc"), 1e-4f);
    // Unknown or broken tags are text; so are all tags when rich text is off.
    TextGenerator::Generate(Font(), "<wave>x</wave>", Unwrapped(), layout);
    // Every character is now drawn: 6 for the opening tag, 1 for the letter and 7 for the closing
    // tag.
    EXPECT_EQ(layout.quads.size(), 14u);
    TextGenerator::Generate(Font(), "<color=nope>x", Unwrapped(), layout);
    // The colour cannot be read, so the 12 characters of the tag are drawn before the letter.
    EXPECT_EQ(layout.quads.size(), 13u);
    TextSettings plain = Unwrapped();
    plain.richText = false;
    TextGenerator::Generate(Font(), "<b>x</b>", plain, layout);
    EXPECT_EQ(layout.quads.size(), 8u);
}

TEST(TextGenerator, UnreadableFontFallsBackToBoxesAndSaysSo)
{
    // Must exist before the atlas is built, since the error is logged during construction.
    LogCapture log;
    FontAtlas missing("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    EXPECT_FALSE(missing.Valid());
    EXPECT_NE(missing.Error().find("/nonexistent/Regular.ttf"), std::string::npos);
    EXPECT_TRUE(log.Contains("/nonexistent/Regular.ttf", LogLevel::Error));

    TextLayout layout;
    TextGenerator::Generate(missing, "ab c", Unwrapped(), layout);
    ASSERT_EQ(layout.quads.size(), 3u);
    // Boxes advance 0.6 of the font size and a space 0.3, so the width is 3 * 24 + 12 = 84. The
    // space leaves a gap but no quad.
    EXPECT_NEAR(layout.width, 3 * 0.6f * 40.0f + 0.3f * 40.0f, 1e-3f);
    EXPECT_GT(layout.quads[0].x1 - layout.quads[0].x0, 0.0f);
}

TEST(TextGenerator, DisplayStyleDrawsWithTheDisplayFaceAndMeasuresWithItsAdvances)
{
    // The regular file stands in as the display face, so it must measure like Normal, not Bold.
    const FontAtlas font(FontAtlas::kRegularPath, FontAtlas::kBoldPath, FontAtlas::kRegularPath);
    ASSERT_TRUE(font.Valid()) << font.Error();
    const Glyph& display = font.GetGlyph('W', FontStyle::Display);
    EXPECT_FLOAT_EQ(display.advance, font.GetGlyph('W', FontStyle::Normal).advance);
    // Confirms that the two faces differ for this letter, so the equality above really tells
    // Normal from Bold.
    EXPECT_NE(display.advance, font.GetGlyph('W', FontStyle::Bold).advance);

    TextSettings s = Unwrapped();
    s.fontStyle = FontStyle::Display;
    TextLayout layout;
    TextGenerator::Generate(font, "W<b>W</b>", s, layout);
    ASSERT_EQ(layout.quads.size(), 2u);
    for (const auto& quad : layout.quads)
        EXPECT_EQ(quad.u0, display.u0) << "the display face has no bold cut: <b> keeps it";
    // A whole word also brings in kerning between its letters, which must come from the display
    // face as well.
    EXPECT_NEAR(TextGenerator::PreferredWidth(font, "WAVE", s),
                TextGenerator::PreferredWidth(font, "WAVE", Unwrapped()), 1e-3f);
}

TEST(FontAtlas, WithoutADisplayFileTheBoldFaceStandsIn)
{
    const FontAtlas font(FontAtlas::kRegularPath, FontAtlas::kBoldPath);
    ASSERT_TRUE(font.Valid());
    // The third path is optional; the advance of W shows which face was used in its place.
    EXPECT_FLOAT_EQ(font.GetGlyph('W', FontStyle::Display).advance, font.GetGlyph('W', FontStyle::Bold).advance);
}
