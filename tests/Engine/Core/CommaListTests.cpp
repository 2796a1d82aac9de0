/*
 * Runs ParseCommaList over tables of text with the values and complaints expected from each. Items
 * are trimmed and parsed one by one: good ones are stored in order, bad ones are counted and left
 * out, and parsing goes on after them. The result keeps the text of the first bad item, and the
 * EmptyItems argument decides whether an empty item is bad or ignored.
 */
#include "Engine/Core/CommaList.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using Engine::CommaListResult;
using Engine::EmptyItems;
using Engine::ParseCommaList;

namespace
{
// An empty firstBad is ambiguous: nothing failed, or the first bad item was itself empty. badItems
// tells the two apart.
struct IntCase
{
    const char* text;
    std::vector<int> values;
    int badItems;
    const char* firstBad;
};

void Expect(const IntCase& c, EmptyItems empty)
{
    std::vector<int> values{99}; // replaced, not appended to
    const CommaListResult result = ParseCommaList(c.text, values, empty);
    EXPECT_EQ(values, c.values) << '"' << c.text << '"';
    EXPECT_EQ(result.badItems, c.badItems) << '"' << c.text << '"';
    EXPECT_EQ(result.firstBad, c.firstBad) << '"' << c.text << '"';
    EXPECT_EQ(result.Ok(), c.badItems == 0) << '"' << c.text << '"';
}
} // namespace

TEST(CommaList, IntegersWithBlanksSignsAndBadItems)
{
    // Only a comma separates, so "7;12" and "1 2" are single bad items. One sign is allowed, and a
    // value just outside int is rejected without affecting its neighbours: "2147483648,3" still
    // yields 3.
    const IntCase cases[] = {
        {"", {}, 0, ""},
        {" \t\r\n", {}, 0, ""},
        {"7", {7}, 0, ""},
        {" 101 ,\t201 , 301\n", {101, 201, 301}, 0, ""},
        {"-3,+4", {-3, 4}, 0, ""},
        {"7,x,12,y", {7, 12}, 2, "x"},
        {"7, 1 2 ,3", {7, 3}, 1, "1 2"},
        {"1.5,2", {2}, 1, "1.5"},
        {"0x10", {}, 1, "0x10"},
        {"+-4,--4,+", {}, 3, "+-4"},
        {"7;12", {}, 1, "7;12"},
        {"2147483647,-2147483648", {INT_MAX, INT_MIN}, 0, ""},
        {"2147483648,3", {3}, 1, "2147483648"},
        {"-2147483649", {}, 1, "-2147483649"},
    };
    for (const IntCase& c : cases)
        Expect(c, EmptyItems::Bad);
}

TEST(CommaList, EmptyItemsAreBadOrSkipped)
{
    // A comma always has an item on each side, so "7," ends with an empty one and "," alone holds
    // two.
    const IntCase bad[] = {
        {"7,,12", {7, 12}, 1, ""},
        {"7,", {7}, 1, ""},
        {",", {}, 2, ""},
        {" , x", {}, 2, ""},
    };
    for (const IntCase& c : bad)
        Expect(c, EmptyItems::Bad);
    // Skipping covers empty items only: the x is still bad, and is now the first one reported.
    const IntCase skipped[] = {
        {"7,,12", {7, 12}, 0, ""},
        {"7, ,", {7}, 0, ""},
        {",", {}, 0, ""},
        {" , x", {}, 1, "x"},
    };
    for (const IntCase& c : skipped)
        Expect(c, EmptyItems::Skip);
}

TEST(CommaList, OtherNumberTypesKeepToTheirRange)
{
    std::vector<std::uint8_t> bytes;
    // Both ends of the range are accepted; -1 is rejected and does not wrap to 255.
    CommaListResult result = ParseCommaList("0, 255, 256, -1", bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 255}));
    EXPECT_EQ(result.badItems, 2);
    EXPECT_EQ(result.firstBad, "256");

    std::vector<long long> big;
    EXPECT_TRUE(ParseCommaList("9223372036854775807", big).Ok());
    EXPECT_EQ(big, std::vector<long long>{LLONG_MAX});
}

TEST(CommaList, FloatsMustBeFiniteDecimals)
{
    std::vector<float> values;
    EXPECT_TRUE(ParseCommaList(" 0.2 , +0.5,-1e-1, 3", values).Ok());
    EXPECT_EQ(values, (std::vector<float>{0.2f, 0.5f, -0.1f, 3.0f}));

    for (const char* bad : {"nan", "inf", "-inf", "+nan", "1e999", "1.5.2", "0x1p3", "5f", ".", "+-1"})
    {
        // The leading good item shows that the bad one adds nothing and removes nothing. values is
        // reused because each call replaces its contents.
        const std::string text = std::string("1,") + bad;
        const CommaListResult result = ParseCommaList(text, values);
        EXPECT_EQ(result.badItems, 1) << text;
        EXPECT_EQ(result.firstBad, bad) << text;
        EXPECT_EQ(values, std::vector<float>{1.0f}) << text;
    }
}

TEST(CommaList, TextItemsAreTrimmedWords)
{
    // The views refer to the parsed text, which must outlive them; string literals do. Blanks
    // inside an item stay, as in "shot gun".
    std::vector<std::string_view> words;
    EXPECT_TRUE(ParseCommaList(" pistol , shot gun,,x3 ", words, EmptyItems::Skip).Ok());
    EXPECT_EQ(words, (std::vector<std::string_view>{"pistol", "shot gun", "x3"}));
    // With the third argument left out, an empty item counts as bad.
    const CommaListResult result = ParseCommaList("a,,b", words);
    EXPECT_EQ(result.badItems, 1);
    EXPECT_EQ(words, (std::vector<std::string_view>{"a", "b"}));
}
