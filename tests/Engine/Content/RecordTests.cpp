/*
 * Feeds JSON to the record codecs and to Resources::Load, and checks the decoded values as well as
 * the path and wording of each error. Errors surface in two layers: FieldCodec throws a FieldError
 * that knows only the path inside the value, and Load throws a ContentError that also names the
 * file. The Records tests run with the fixture root set and the engine reset on both sides of each
 * test, while the MathReaders tests parse inline text and need neither. RecordReadError turns a
 * thrown FieldError into a return value so that its parts can be compared.
 */
#include "ContentTestTypes.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Record.h"
#include "Engine/Content/Resources.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using ContentTest::Config;

namespace
{
class Records : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ContentTest::ResetEngine();
        ContentTest::UseFixtureRoot();
    }
    void TearDown() override { ContentTest::ResetEngine(); }
};

// Reads text as a T and returns the FieldError the codec throws. Only FieldError is caught, so an
// exception of another type leaves the function and ends the calling test.
template <class T> FieldError RecordReadError(const char* text)
{
    T value{};
    try
    {
        FieldCodec<T>::Read(Json::parse(text), value);
    }
    catch (const FieldError& e)
    {
        return e;
    }
    // ADD_FAILURE is used because FAIL returns without a value and cannot compile in a function
    // that returns one. The test is marked failed and the caller goes on with an empty error.
    ADD_FAILURE() << "no error for " << text;
    return FieldError("", "");
}
} // namespace

TEST_F(Records, AbsentFieldsKeepDefaultsAndCommentsAreSkipped)
{
    auto config = Resources::Load<Config>("Records/TestConfig");
    EXPECT_FLOAT_EQ(config->speed, 7.5f);
    EXPECT_EQ(config->lives, 3);
    EXPECT_EQ(config->spawn, Vector3(1, 2, 3));
    // An ASSERT, since the indexing below would run past the end of a shorter array.
    ASSERT_EQ(config->levels.size(), 2u);
    EXPECT_TRUE(config->levels[0].patterns.empty());
    const auto& patterns = config->levels[1].patterns;
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_FLOAT_EQ(patterns[0].weight, 0.5f);
    EXPECT_EQ(patterns[0].count, 3);
    EXPECT_EQ(patterns[0].name, "base");
    EXPECT_FLOAT_EQ(patterns[1].weight, 1.0f);
    EXPECT_EQ(patterns[1].count, 9);
    EXPECT_EQ(patterns[1].name, "burst");
}

TEST_F(Records, ErrorsNameTheFullPathOfTheBadValue)
{
    struct Case
    {
        const char* json;
        const char* path;
        const char* problem;
    };
    // The path must match exactly; the problem is only a fragment searched for in the message. In
    // the first row levels[0] and patterns[0] are empty objects, which are legal, so the bad
    // weight is reported at index 1 of both arrays. An empty path means the root value itself. The
    // range rows use numbers that are valid JSON but too big for the field: 1e39 exceeds the float
    // maximum of about 3.4e38, and 3000000000 exceeds 2147483647.
    const Case cases[] = {
        {R"({"levels": [{}, {"patterns": [{}, {"weight": "x"}]}]})", "levels[1].patterns[1].weight",
         "expected a number"},
        {R"({"speeed": 1})", "speeed", "unknown field of Config (fields: speed, lives, spawn, levels)"},
        {R"({"levels": [{"patterns": [{"// ok": 1, "nmae": "x"}]}]})", "levels[0].patterns[0].nmae",
         "unknown field of Pattern"},
        {R"({"lives": 2.5})", "lives", "expected an integer"},
        {R"({"lives": "3"})", "lives", "expected an integer, got a string"},
        {R"({"levels": {}})", "levels", "expected an array"},
        {R"({"levels": [3]})", "levels[0]", "expected an object (Level)"},
        {R"({"spawn": [1]})", "spawn", "expected 2 to 3 numbers"},
        {R"({"spawn": [1, "2", 3]})", "spawn[1]", "expected a number"},
        {R"({"spawn": {"x": 1, "w": 2}})", "spawn.w", "unknown component"},
        {R"([])", "", "expected an object (Config)"},
        // Numbers the field's type cannot hold are errors, not infinities or wrapped values.
        {R"({"speed": 1e39})", "speed", "number out of range: 1e+39 (at most ±3.40282e+38)"},
        {R"({"speed": -3.5e38})", "speed", "number out of range"},
        {R"({"spawn": [0, 1e300, 0]})", "spawn[1]", "number out of range"},
        {R"({"levels": [{"patterns": [{"weight": 4e38}]}]})", "levels[0].patterns[0].weight", "number out of range"},
        {R"({"lives": 3000000000})", "lives", "integer out of range: 3000000000 (-2147483648..2147483647)"},
        {R"({"lives": -3000000000})", "lives", "integer out of range"},
        {R"({"lives": 1e300})", "lives", "integer out of range: 1e+300 ("},
        {R"({"lives": 123456789012345678901234567890123456789012345678901234567890})", "lives",
         "integer out of range: 1.23456789012345"},
    };
    // EXPECT rather than ASSERT, so one bad row does not hide the rows after it; the streamed JSON
    // tells which row failed.
    for (const Case& c : cases)
    {
        FieldError e = RecordReadError<Config>(c.json);
        EXPECT_EQ(e.Path(), c.path) << c.json;
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.json << " -> " << e.Problem();
    }
}

TEST_F(Records, LoadErrorsNameFileAndField)
{
    try
    {
        Resources::Load<Config>("Records/BrokenConfig");
        FAIL() << "loaded a broken record";
    }
    catch (const ContentError& e)
    {
        EXPECT_EQ(e.file, "Records/BrokenConfig.json");
        EXPECT_EQ(e.field, "levels[1].patterns[1].weight");
        // The full message is file, field and problem joined by a colon and a space. what()
        // returns a C string, so STREQ is needed to compare the text and not the pointers.
        EXPECT_STREQ(e.what(), "Records/BrokenConfig.json: levels[1].patterns[1].weight: expected a number, got a "
                               "string (\"heavy\")");
    }
    // A failed load is not cached: the next attempt fails the same way.
    EXPECT_THROW(Resources::Load<Config>("Records/BrokenConfig"), ContentError);
}

TEST_F(Records, MissingFileAndSyntaxErrorsNameTheFile)
{
    try
    {
        Resources::Load<Config>("Records/Nope");
        FAIL();
    }
    catch (const ContentError& e)
    {
        EXPECT_EQ(e.file, "Records/Nope.json");
        EXPECT_NE(e.problem.find("not found"), std::string::npos);
    }
    try
    {
        Resources::Load<Config>("Prefabs/Broken/Syntax");
        FAIL();
    }
    catch (const ContentError& e)
    {
        EXPECT_EQ(e.file, "Prefabs/Broken/Syntax.json");
        // The fragment stops before the column number, so only the line is pinned.
        EXPECT_NE(e.problem.find("line 3, column"), std::string::npos) << e.problem;
    }
}

TEST_F(Records, WriteThenReadKeepsEveryField)
{
    Config config;
    config.speed = 1.25f;
    config.spawn = {4, 5, 6};
    // The braces fill the fields by position: a level with number 7 and one pattern of weight 2,
    // count 4 and name "x". Reordering the fields of these types would change or break this line.
    config.levels.push_back({7, {{2.0f, 4, "x"}}});
    Json json;
    FieldCodec<Config>::Write(json, config);
    // A second object, so the values compared below have come through the JSON.
    Config back;
    FieldCodec<Config>::Read(json, back);
    EXPECT_FLOAT_EQ(back.speed, 1.25f);
    EXPECT_EQ(back.spawn, Vector3(4, 5, 6));
    ASSERT_EQ(back.levels.size(), 1u);
    EXPECT_EQ(back.levels[0].number, 7);
    EXPECT_EQ(back.levels[0].patterns[0].name, "x");
}

TEST(MathReaders, AcceptTheDocumentedForms)
{
    // The second argument does two jobs: its type selects the codec, and its value is the state
    // the read starts from. It is taken by copy and returned after the read.
    auto read = [](const char* text, auto value) {
        FieldCodec<decltype(value)>::Read(Json::parse(text), value);
        return value;
    };
    EXPECT_EQ(read("[1, 2, 3]", Vector3{}), Vector3(1, 2, 3));
    // Components missing from the text become 0 and do not keep the 9 they started with, in the
    // array form and the object form alike. Record fields differ: absent ones keep their defaults.
    EXPECT_EQ(read("[1, 2]", Vector3{9, 9, 9}), Vector3(1, 2, 0));
    EXPECT_EQ(read(R"({"y": 2})", Vector3{9, 9, 9}), Vector3(0, 2, 0));
    EXPECT_EQ(read("[3, 4]", Vector2{}), Vector2(3, 4));
    EXPECT_EQ(read("[1, 2, 3, 4]", Vector4{}), Vector4(1, 2, 3, 4));
    EXPECT_EQ(read("[0, 90, 0]", Quaternion{}), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(read("[0.5, 0.25, 1]", Color{}), Color(0.5f, 0.25f, 1.0f, 1.0f));
    // The digits are red, green, blue and an optional alpha. Hex 80 is 128, so alpha is 128/255,
    // about 0.502; the six-digit form below gets alpha 1.
    Color hex = read(R"("#FF000080")", Color{});
    EXPECT_FLOAT_EQ(hex.r, 1.0f);
    EXPECT_NEAR(hex.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(read(R"("#00FF00")", Color{}), Color(0, 1, 0, 1));

    AnimationCurve pairs = read("[[0, 0], [2, 4]]", AnimationCurve{});
    ASSERT_EQ(pairs.Length(), 2);
    EXPECT_FLOAT_EQ(pairs.Keys()[1].value, 4.0f);
    // A full key is time, value, in tangent, out tangent. Infinity is written as a string because
    // JSON has no number for it.
    AnimationCurve full = read(R"({"keys": [[0, 1, 0, "Infinity"], [1, 2, 0.5, 0.5]]})", AnimationCurve{});
    ASSERT_EQ(full.Length(), 2);
    EXPECT_TRUE(std::isinf(full.Keys()[0].outTangent));
    EXPECT_FLOAT_EQ(full.Keys()[1].inTangent, 0.5f);
}

TEST(MathReaders, RejectMalformedValuesWithAPath)
{
    // 24 is the length of the expected text, so this pins the start of the message.
    EXPECT_EQ(RecordReadError<Quaternion>("[0, 90]").Problem().substr(0, 24), "expected Euler angles in");
    EXPECT_NE(RecordReadError<Color>(R"("#GG0000")").Problem().find("#RRGGBB"), std::string::npos);
    EXPECT_NE(RecordReadError<Color>("[1, 1]").Problem().find("3 to 4 numbers"), std::string::npos);
    // No field name surrounds the value, so the path starts with the index: the second key has one
    // number where two are needed. In the next line the path goes on into the key, to element 1 of
    // key 0.
    EXPECT_EQ(RecordReadError<AnimationCurve>("[[0, 1], [2]]").Path(), "[1]");
    EXPECT_EQ(RecordReadError<AnimationCurve>(R"({"keys": [[0, "a"]]})").Path(), "keys[0][1]");
    EXPECT_EQ(RecordReadError<AnimationCurve>(R"({"kees": []})").Path(), "kees");
}
