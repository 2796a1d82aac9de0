/*
 * Pins how enum values are read from JSON, written back and described in errors, with small name
 * tables as input. A value is read by its exact name or its number. A number without a name is
 * refused on reading, yet writing keeps it as a number. Messages list the known names, and offer a
 * number range only when the table has no gaps.
 */
#include "Engine/Content/NamedEnum.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace
{
enum class Fruit
{
    Apple = 0,
    Pear = 1,
    Plum = 2,
};
// Values come from the position, 0 for the first name, so the names must stand in the order of the
// enum.
constexpr auto kFruits = NamesInOrder<Fruit>({"Apple", "Pear", "Plum"});

enum class Gap
{
    Low = -1,
    High = 10,
};
// Written as pairs because -1 and 10 cannot come from positions.
constexpr EnumNames<Gap, 2> kGaps{{{"Low", Gap::Low}, {"High", Gap::High}}};

// Returns the problem text without the field path. If the read succeeds, it records a failure and
// returns an empty string, so the caller's comparison fails too.
template <class E, size_t N> std::string EnumReadError(const char* text, const EnumNames<E, N>& names)
{
    E value{};
    try
    {
        ReadNamedEnum(Json::parse(text), value, names, "fruit");
    }
    catch (const FieldError& e)
    {
        return e.Problem();
    }
    ADD_FAILURE() << "no error for " << text;
    return {};
}
} // namespace

TEST(NamedEnum, ReadsNamesAndNumbersAndWritesNames)
{
    const std::pair<const char*, Fruit> fruits[] = {{"\"Pear\"", Fruit::Pear}, {"2", Fruit::Plum}, {"0", Fruit::Apple}};
    for (const auto& [text, expected] : fruits)
    {
        Fruit value = Fruit::Apple;
        ReadNamedEnum(Json::parse(text), value, kFruits, "fruit");
        EXPECT_EQ(value, expected) << text;
    }
    // Starts at the other value, so Low can only come from the read.
    Gap gap = Gap::High;
    ReadNamedEnum(Json(-1), gap, kGaps, "gap");
    EXPECT_EQ(gap, Gap::Low);

    Json json;
    WriteNamedEnum(json, Fruit::Plum, kFruits);
    EXPECT_EQ(json, "Plum");
    WriteNamedEnum(json, static_cast<Fruit>(7), kFruits); // unnamed: kept as its number
    EXPECT_EQ(json, 7);

    EXPECT_EQ(FindEnum(kFruits, "Plum"), Fruit::Plum);
    // Lookup is case-sensitive, and a miss gives nullopt instead of an error.
    EXPECT_EQ(FindEnum(kFruits, "plum"), std::nullopt);
    EXPECT_EQ(NameOfEnum(kGaps, Gap::High), "High");
    EXPECT_EQ(NameOfEnum(kGaps, static_cast<Gap>(3)), "");
}

TEST(NamedEnum, ErrorsNameTheValueAndTheKnownNames)
{
    struct Case
    {
        const char* text;
        std::string problem;
    };
    // 3 is one past Plum, so it is an unknown number. 1.0 is refused for its type although 1 would
    // be Pear, because only whole JSON numbers are taken.
    const Case fruitCases[] = {
        {"\"Banana\"", "unknown fruit 'Banana' (known: Apple, Pear, Plum)"},
        {"\"\"", "unknown fruit '' (known: Apple, Pear, Plum)"},
        {"3", "unknown fruit 3 (known: Apple, Pear, Plum, or a number 0 to 2)"},
        {"-1", "unknown fruit -1 (known: Apple, Pear, Plum, or a number 0 to 2)"},
        {"1.0", "expected a fruit (Apple, Pear, Plum), got a number (1.0)"},
        {"null", "expected a fruit (Apple, Pear, Plum), got null"},
    };
    for (const Case& c : fruitCases)
        EXPECT_EQ(EnumReadError(c.text, kFruits), c.problem) << c.text;
    // Numbers with gaps between them are not offered as a range.
    EXPECT_EQ(EnumReadError("0", kGaps), "unknown fruit 0 (known: Low, High)");
}

TEST(NamedEnum, LongTablesAreCutShortInMessages)
{
    constexpr auto sixteen =
        NamesInOrder<int>({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"});
    // Sixteen names are still listed in full.
    EXPECT_EQ(KnownEnumNames(sixteen), "A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P");
    constexpr auto twenty = NamesInOrder<int>(
        {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"});
    // With twenty, the first 12 are shown and 20 - 12 = 8 are counted.
    EXPECT_EQ(KnownEnumNames(twenty), "A, B, C, D, E, F, G, H, I, J, K, L, ... and 8 more");
    int value = 0;
    // Only the message is cut: "T", the twentieth name, still reads as 19.
    ReadNamedEnum(Json("T"), value, twenty, "letter");
    EXPECT_EQ(value, 19);
}
