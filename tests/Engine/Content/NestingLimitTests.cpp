// Content nested past the stated limits is refused with an error naming the file, instead of
// overflowing the stack in the loader, the validator or the game.

#include "ContentTestTypes.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentLimits.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Support/HeadlessGame.h"
#include "Support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

// Repeat("[", 3) gives "[[[", and 0 times gives an empty string. Space is reserved up front
// because some callers ask for 100000 copies.
std::string Repeat(std::string_view text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// `levels` objects, each the only child of the one before; `leaf` is the innermost object's JSON.
std::string ChildrenChain(size_t levels, const std::string& leaf = "{}")
{
    // levels must be at least 1, since 0 - 1 would wrap around to a huge count. For 3 the result
    // is two wrappers around the leaf: {"children": [{"children": [{}]}]}.
    return Repeat(R"({"children": [)", levels - 1) + leaf + Repeat("]}", levels - 1);
}

std::string ChainLink(size_t k)
{
    // Has no ".json", which is the form references and Load use. Code that writes the file adds
    // the extension.
    return "Prefabs/Chain/P" + std::to_string(k);
}

class NestingLimits : public ::testing::Test
{
  protected:
    // The scratch folder itself becomes the root, and the earlier root is kept for TearDown
    // because it is shared by all tests.
    void SetUp() override
    {
        ContentTest::ResetEngine();
        _previousRoot = Resources::Root();
        Resources::SetRoot(_dir.Path());
    }
    void TearDown() override
    {
        ContentTest::ResetEngine();
        Resources::SetRoot(_previousRoot);
    }

    // P0 nests P1 nests ... P(count-1), a plain object: Pk is count - k assets deep.
    void WritePrefabChain(size_t count)
    {
        // For a count of 3 this writes P0 pointing to P1 and P1 pointing to P2, and the line after
        // the loop writes P2 as the leaf. The count must be at least 1, or count - 1 wraps around.
        for (size_t k = 0; k + 1 < count; ++k)
            Testing::WriteTextFile(_dir.Path() / (ChainLink(k) + ".json"),
                                   R"({"prefab": ")" + ChainLink(k + 1) + R"("})");
        Testing::WriteTextFile(_dir.Path() / (ChainLink(count - 1) + ".json"), R"({"name": "Leaf"})");
    }

    // Hands the caught error back by value so the test can check its parts. If the load succeeds,
    // it records a failure and returns a blank error, and the test runs on.
    ContentError LoadError(const std::string& path)
    {
        try
        {
            Resources::Load<Prefab>(path);
        }
        catch (const ContentError& e)
        {
            return e;
        }
        ADD_FAILURE() << path << " loaded";
        return ContentError("", "", "");
    }

    Testing::TempDir _dir;
    fs::path _previousRoot;
};
} // namespace

TEST_F(NestingLimits, APrefabChainOf3000IsRefusedAtTheStatedDepth)
{
    WritePrefabChain(3000);
    const ContentError e = LoadError(ChainLink(0));
    // The error is placed in the file that was asked for, at the field that starts the chain, not
    // at the link where the limit was reached.
    EXPECT_EQ(e.file, "Prefabs/Chain/P0.json");
    EXPECT_EQ(e.field, "prefab");
    EXPECT_NE(e.problem.find("nest more than 64 levels deep"), std::string::npos) << e.what();
    // One wrap, not one per level.
    EXPECT_LT(std::string(e.what()).size(), 600u) << e.what();

    // Exactly 64 deep loads; 65 does not, whether the 64 below it were cached first or not.
    const size_t deepestAllowed = 3000 - Content::MaxAssetNesting;
    // 3000 - 64 = 2936, so P2936 is 64 assets deep and P2935 is 65.
    EXPECT_THROW(Resources::Load<Prefab>(ChainLink(deepestAllowed - 1)), ContentError);
    // Makes the next load start cold, with the whole chain read from disk.
    Resources::ClearCache();
    EXPECT_NO_THROW(Resources::Load<Prefab>(ChainLink(deepestAllowed)));
    // P2936 and the links below it are now cached, so counting only the loads in progress would
    // see a shallow chain. The depth of the cached asset has to be added: 1 + 64 = 65.
    const ContentError cached = LoadError(ChainLink(deepestAllowed - 1));
    EXPECT_NE(cached.problem.find("65 levels deep"), std::string::npos) << cached.what();
}

TEST_F(NestingLimits, TheValidatorReportsEachFileOfATooDeepChainAndGoesOn)
{
    // Each file starts a chain of its own, so the run costs 64 loads per file too deep: a shorter
    // chain than above keeps the test quick, the depth reached is the same.
    const size_t count = 300;
    WritePrefabChain(count);
    // 300 - 64 = 236, so P0 to P235 are too deep and P236 is the first that loads.
    const size_t deepestAllowed = count - Content::MaxAssetNesting;
    // The partial scope keeps missing required assets out of the errors, each of which is expected
    // to be about nesting.
    const std::vector<ContentError> errors = ValidateContent(_dir.Path(), ValidationScope::PartialTree);
    // A set, so that a file reported more than once still counts once.
    std::set<std::string> files;
    for (const ContentError& error : errors)
    {
        files.insert(error.file);
        EXPECT_NE(error.problem.find("nest"), std::string::npos) << error.what();
    }
    EXPECT_EQ(files.size(), deepestAllowed);
    EXPECT_TRUE(files.contains("Prefabs/Chain/P0.json"));
    // These two lines check both sides of the boundary, P235 and P236.
    EXPECT_TRUE(files.contains("Prefabs/Chain/P" + std::to_string(deepestAllowed - 1) + ".json"));
    EXPECT_FALSE(files.contains("Prefabs/Chain/P" + std::to_string(deepestAllowed) + ".json"));
}

TEST_F(NestingLimits, AChainOfAssetReferencesIsRefusedToo)
{
    const size_t count = 1000;
    // Links the files through a component field instead of "prefab", to show that both kinds of
    // link count towards the same limit of 64.
    for (size_t k = 0; k + 1 < count; ++k)
        Testing::WriteTextFile(_dir.Path() / (ChainLink(k) + ".json"),
                               R"({"components": [{"type": "ContentTestEnemy", "_bullet": "asset:)" + ChainLink(k + 1) +
                                   R"("}]})");
    Testing::WriteTextFile(_dir.Path() / (ChainLink(count - 1) + ".json"), "{}");
    const ContentError e = LoadError(ChainLink(0));
    EXPECT_EQ(e.file, "Prefabs/Chain/P0.json");
    EXPECT_EQ(e.field, "components[0].ContentTestEnemy._bullet");
    EXPECT_NE(e.problem.find("nest more than 64 levels deep"), std::string::npos) << e.what();
    EXPECT_LT(std::string(e.what()).size(), 600u) << e.what();
}

TEST_F(NestingLimits, DeepDocumentsAreRefusedRightAfterParsing)
{
    struct Case
    {
        const char* file;
        std::string text;
    };
    // Covers depth in the object tree, inside one component field and in a record. Each wrapper of
    // the children chain adds an object and an array, so 30000 objects make 2 * 29999 + 1 = 59999
    // JSON levels.
    const Case cases[] = {
        {"Prefabs/Deep", ChildrenChain(30000)},
        {"Prefabs/DeepField", R"({"components": [{"type": "ContentTestEnemy", "_waves": )" + Repeat("[", 100000) +
                                  Repeat("]", 100000) + "}]}"},
        {"Records/Deep", Repeat("[", 100000) + Repeat("]", 100000)},
    };
    for (const Case& c : cases)
        Testing::WriteTextFile(_dir.Path() / (std::string(c.file) + ".json"), c.text);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        try
        {
            // The third case is a record, so it has to be loaded as Config rather than as a
            // prefab.
            if (std::string_view(c.file).starts_with("Records/"))
                Resources::Load<ContentTest::Config>(c.file);
            else
                Resources::Load<Prefab>(c.file);
            ADD_FAILURE() << "loaded";
        }
        catch (const ContentError& e)
        {
            EXPECT_EQ(e.file, std::string(c.file) + ".json");
            // The limit of 1024 on the document is met before the limit of 256 on objects, because
            // it is checked before a prefab is read from the JSON.
            EXPECT_NE(e.problem.find("nest more than 1024 levels deep"), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 300u) << e.what();
        }
    }
    const std::vector<ContentError> errors = ValidateContent(_dir.Path(), ValidationScope::PartialTree);
    // One error per file: the validator goes on after a refused file and does not report it twice.
    EXPECT_EQ(errors.size(), std::size(cases));
}

TEST_F(NestingLimits, ObjectTreesStopAt256LevelsNestedPrefabsIncluded)
{
    // Exactly at the limit. The name on the innermost object lets the walk below prove that it
    // reached the bottom.
    Testing::WriteTextFile(_dir.Path() / "Prefabs/Deepest.json", ChildrenChain(256, R"({"name": "Bottom"})"));
    // One object past the limit. It has only 2 * 256 + 1 = 513 JSON levels, well under 1024, so
    // the object limit must be the one that refuses it.
    Testing::WriteTextFile(_dir.Path() / "Prefabs/TooDeep.json", ChildrenChain(257));
    // 200 levels of its own, then a nested prefab 100 levels deep at the bottom.
    Testing::WriteTextFile(_dir.Path() / "Prefabs/Hundred.json", ChildrenChain(100));
    // The leaf sits at level 200 and becomes the root of Hundred, so the tree would reach 200 +
    // 100 - 1 = 299 levels. Neither file passes 256 on its own.
    Testing::WriteTextFile(_dir.Path() / "Prefabs/Stacked.json",
                           ChildrenChain(200, R"({"prefab": "Prefabs/Hundred"})"));

    auto deepest = Resources::Load<Prefab>("Prefabs/Deepest");
    Scene scene("Deep");
    // Building the instance shows that a tree at the limit can be created too, not only loaded.
    GameObject& root = InstantiateInto(scene, *deepest);
    GameObject* bottom = &root;
    // The root counts as level 1.
    int levels = 1;
    while (bottom->GetTransform().ChildCount() > 0)
    {
        bottom = &bottom->GetTransform().GetChild(0)->GetGameObject();
        ++levels;
    }
    EXPECT_EQ(levels, 256);
    EXPECT_EQ(bottom->Name(), "Bottom");

    const ContentError tooDeep = LoadError("Prefabs/TooDeep");
    EXPECT_EQ(tooDeep.file, "Prefabs/TooDeep.json");
    EXPECT_NE(tooDeep.problem.find("objects nest more than 256 levels deep"), std::string::npos) << tooDeep.what();
    // Written in full, a path of some 256 "children[0]" steps would take about 3000 characters, so
    // it has to be shortened.
    EXPECT_LT(tooDeep.field.size(), 200u) << tooDeep.field;

    const ContentError stacked = LoadError("Prefabs/Stacked");
    EXPECT_EQ(stacked.file, "Prefabs/Stacked.json");
    EXPECT_NE(stacked.problem.find("'Prefabs/Hundred' is 100 levels deep and starts at level 200"), std::string::npos)
        << stacked.what();
}

// Checks the two forms side by side: DepthProblem returns a message, and CheckDepth throws a
// FieldError whose path is the first value that is too deep.
TEST(CheckDepth, CountsArraysAndObjectsAndSaysWhere)
{
    struct Case
    {
        const char* json;
        size_t maxDepth;
        const char* path; // null: within the limit
    };
    // A plain value has depth 0, and each array or object adds 1. In "[[1], 2]" the outer array is
    // level 1 and the inner one level 2, so a limit of 1 fails at "[0]". In the "a.b[1]" case the
    // two objects and the array of b use up 3 levels, and the array holding 2 is the fourth.
    const Case cases[] = {
        {"1", 0, nullptr},
        {"[]", 1, nullptr},
        {"[]", 0, ""},
        {"[[1], 2]", 2, nullptr},
        {"[[1], 2]", 1, "[0]"},
        {R"({"a": {"b": [1, [2]]}})", 3, "a.b[1]"},
        {R"({"a": 1, "b": [{"c": []}]})", 2, "b[0]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        const Json json = Json::parse(c.json);
        const std::string problem = Content::DepthProblem(json, c.maxDepth);
        if (!c.path)
        {
            EXPECT_EQ(problem, "");
            EXPECT_NO_THROW(Content::CheckDepth(json, c.maxDepth));
            continue;
        }
        EXPECT_NE(problem.find("nest more than " + std::to_string(c.maxDepth) + " levels deep"), std::string::npos)
            << problem;
        try
        {
            Content::CheckDepth(json, c.maxDepth);
            ADD_FAILURE() << "no error";
        }
        catch (const FieldError& e)
        {
            EXPECT_EQ(e.Path(), c.path);
        }
    }

    // A document from outside: checked without recursing, and freed the same way.
    const Json deep = Json::parse(Repeat("[", 100000) + Repeat("]", 100000));
    const std::string problem = Content::DepthProblem(deep);
    // Six steps of three characters and "...:" make the 22 characters compared here.
    EXPECT_EQ(problem.substr(0, 22), "[0][0][0][0][0][0]...:") << problem;
    EXPECT_LT(problem.size(), 120u);
}
