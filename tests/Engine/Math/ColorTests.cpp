/*
 * Checks hex colour parsing, then blending and component arithmetic. Parsing reports success
 * through its return value and writes the colour to an output argument, so both are checked,
 * including that a failed parse leaves the output untouched. The expected channels are the hex
 * byte divided by 255.
 */
#include "Engine/Math/Color.h"

#include <gtest/gtest.h>

using Engine::Color;

TEST(Color, TryParseHtmlAcceptsSixAndEightDigitHex)
{
    struct Case
    {
        const char* text;
        Color expected;
    };
    // Six digits imply alpha 1, and letter case is ignored. For example 0x33 is 51, and 51 / 255 =
    // 0.2, while 0x80 gives 128 / 255.
    const Case cases[] = {
        {"#FF0000", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#00ff00", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"#0000Ff80", {0.0f, 0.0f, 1.0f, 128.0f / 255.0f}},
        {"#336699", {0.2f, 0.4f, 0.6f, 1.0f}},
        {"#00000000", {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Color out;
        ASSERT_TRUE(Color::TryParseHtml(c.text, out));
        EXPECT_NEAR(out.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(out.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(out.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(out.a, c.expected.a, 1e-6f);
    }
}

TEST(Color, TryParseHtmlRejectsMalformedAndLeavesOutputAlone)
{
    // Some entries have the right length but a blank or a minus sign among the digits, which a
    // lenient number parser could accept.
    const char* bad[] = {"",           "#",       "#FFF",    "#FFFF",    "FF0000", "#FF00000",
                         "#FF0000FFF", "#GG0000", "#FF 000", "#FF0000 ", "red",    "#-F0000"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        Color out{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(Color::TryParseHtml(text, out));
        EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f));
    }
    Color out;
    EXPECT_FALSE(Color::TryParseHtml(nullptr, out));
}

TEST(Color, LerpClampsAndArithmeticIsComponentWise)
{
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Red() * Color(0.5f, 1.0f, 1.0f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::Red().WithAlpha(0.25f).a, 0.25f);
}
