// Asset names from outside the content (remote values, the command line, references written in
// content) never reach a file outside the content root.

#include "ContentTestTypes.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Support/HeadlessGame.h"
#include "Support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

// A content root inside a scratch folder, with a valid prefab just outside it: a name that
// escapes the root would load it.
class AssetNames : public ::testing::Test
{
  protected:
    // Starts from an empty engine, then points the shared content root at a scratch folder that
    // holds one prefab. The root is static state, so the earlier value is kept and TearDown puts
    // it back for the tests that follow.
    void SetUp() override
    {
        ContentTest::ResetEngine();
        _previousRoot = Resources::Root();
        _root = _dir.Path() / "content";
        // The one asset under the root, so a listing must give exactly one entry.
        Testing::WriteTextFile(_root / "Prefabs" / "Bullet.json", R"({"name": "Bullet"})");
        Testing::WriteTextFile(_dir.Path() / "Outside.json", R"({"name": "Outside"})");
        Resources::SetRoot(_root);
    }
    // Queued loads are finished while the scratch root is still set. ResetEngine does not touch
    // the root, so it is restored separately, before _dir is destroyed with the fixture.
    void TearDown() override
    {
        Resources::ProcessAsync();
        ContentTest::ResetEngine();
        Resources::SetRoot(_previousRoot);
    }

    struct BadName
    {
        // A std::string rather than a char pointer, because one of the names has a NUL in the
        // middle.
        std::string name;
        // A fragment that the error text must contain, not the whole message.
        const char* problem;
    };
    // A member function because one entry is built from the absolute path of this test's scratch
    // folder.
    std::vector<BadName> BadNames() const
    {
        using namespace std::string_literals;
        // "Prefabs/../../Outside" goes down one folder and up two, ending one above the root.
        // "content/Resources/" is an accepted prefix for the root, so the ".." after it already
        // leaves. The s suffix on the NUL entry matters: as a plain literal the name would stop at
        // the NUL and become "Prefabs/Bullet", which is a good name.
        return {
            {"../Outside", "leaves the content folder"},
            {"Prefabs/../../Outside", "leaves the content folder"},
            {"content/Resources/../Outside.json", "leaves the content folder"},
            {"/etc/passwd", "absolute path"},
            {(_dir.Path() / "Outside").string(), "absolute path"},
            {"C:/x", "absolute path"},
            {"..\\Outside", "backslash"},
            {"Prefabs\\Bullet", "backslash"},
            {"\\..\\Outside", "backslash"},
            {"./Prefabs/Bullet", "'.' part"},
            {"Prefabs/./Bullet", "'.' part"},
            {"Prefabs/Bullet\0.json"s, "NUL"},
            {"Prefabs//Bullet", "empty part"},
        };
    }

    Testing::TempDir _dir;
    fs::path _root;
    fs::path _previousRoot;
};
} // namespace

// Sends each bad name through the four ways in: Load, Exists, ListAssets and LoadAsync. They must
// agree on refusing it, but they report it differently.
TEST_F(AssetNames, LoadsRefuseNamesThatLeaveTheRoot)
{
    for (const BadName& bad : BadNames())
    {
        SCOPED_TRACE(bad.name);
        try
        {
            Resources::Load<Prefab>(bad.name);
            // Reached only when the load did not throw.
            ADD_FAILURE() << "loaded";
        }
        catch (const ContentError& e)
        {
            EXPECT_NE(e.problem.find("refused"), std::string::npos) << e.what();
            EXPECT_NE(e.problem.find(bad.problem), std::string::npos) << e.what();
            // The name is shown, with a NUL spelt out rather than cutting the message short.
            EXPECT_EQ(e.file.find('\0'), std::string::npos);
            EXPECT_FALSE(e.file.empty());
        }
        // Exists answers false for a bad name, while ListAssets throws.
        EXPECT_FALSE(Resources::Exists(bad.name));
        EXPECT_THROW(Resources::ListAssets(bad.name), ContentError);

        // The async form does not throw to the caller. The refusal is stored in the request and
        // can be read once ProcessAsync has run.
        auto request = Resources::LoadAsync<Prefab>(bad.name);
        Resources::ProcessAsync();
        // A refused request still counts as done, so code that waits for IsDone does not wait
        // forever. Succeeded tells the two outcomes apart.
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(bad.problem), std::string::npos) << request->Error();
    }
}

TEST_F(AssetNames, TheFormsContentWritesStillLoad)
{
    // Comparing the shared pointers shows that the other spellings reach this same cached prefab
    // and do not load a second copy.
    auto bullet = Resources::Load<Prefab>("Prefabs/Bullet");
    for (const char* name :
         {"Prefabs/Bullet.json", "content/Resources/Prefabs/Bullet.json", "Resources/Prefabs/Bullet"})
    {
        EXPECT_EQ(Resources::Load<Prefab>(name), bullet) << name;
        EXPECT_TRUE(Resources::Exists(name)) << name;
    }
    // Names come back relative to the root and without ".json", in the form that Load takes.
    EXPECT_EQ(Resources::ListAssets("Prefabs/"), std::vector<std::string>{"Prefabs/Bullet"});
    EXPECT_EQ(Resources::ListAssets(""), std::vector<std::string>{"Prefabs/Bullet"});
}

TEST_F(AssetNames, ReferencesInContentRefuseThemNamingFileAndField)
{
    for (const BadName& bad : BadNames())
    {
        SCOPED_TRACE(bad.name);
        struct Reference
        {
            Json prefab;
            // The full path of the field that holds the bad name, compared exactly.
            const char* field;
        };
        // The same name is tried as a nested prefab and as an "asset:" value in a component field,
        // since both lead to another file. Json::array is spelt out because a braced list of name
        // and value pairs would become an object.
        const Reference references[] = {
            {{{"children", Json::array({{{"prefab", bad.name}}})}}, "children[0].prefab"},
            {{{"components", Json::array({{{"type", "ContentTestEnemy"}, {"_bullet", "asset:" + bad.name}}})}},
             "components[0].ContentTestEnemy._bullet"},
        };
        for (const Reference& reference : references)
        {
            // dump() escapes backslashes and the NUL, so parsing the file gives back the same
            // name.
            Testing::WriteTextFile(_root / "Prefabs" / "Ref.json", reference.prefab.dump());
            // Each round rewrites the same Ref.json, so the cache is dropped to make the load read
            // the new text.
            Resources::ClearCache();
            try
            {
                Resources::Load<Prefab>("Prefabs/Ref");
                ADD_FAILURE() << "loaded " << reference.field;
            }
            catch (const ContentError& e)
            {
                // The error names the file that holds the reference, not the file it points to.
                EXPECT_EQ(e.file, "Prefabs/Ref.json");
                EXPECT_EQ(e.field, reference.field);
                EXPECT_NE(e.problem.find("refused: "), std::string::npos) << e.what();
                EXPECT_NE(e.problem.find(bad.problem), std::string::npos) << e.what();
            }
        }
    }

    // The same references with good names load.
    Testing::WriteTextFile(_root / "Prefabs" / "Ref.json",
                           R"({"children": [{"prefab": "Prefabs/Bullet"}],
                  "components": [{"type": "ContentTestEnemy", "_bullet": "asset:content/Resources/Prefabs/Bullet.json"}]})");
    Resources::ClearCache();
    EXPECT_NO_THROW(Resources::Load<Prefab>("Prefabs/Ref"));
}

// No fixture sets up a root or writes files here: NameProblem judges the text of the name alone.
TEST(AssetNameProblems, NamesUnderTheRootPassAndOthersSayWhy)
{
    // Dots matter only when they are a whole part, so "a..b/c.d" passes. "a/.." is refused
    // although it only comes back to the root itself, and "c:a" counts as absolute even without a
    // slash after the colon.
    const std::pair<const char*, const char*> cases[] = {
        {"Prefabs/Bullet", ""},
        {"Chunks/Parts/Balcony_01", ""},
        {"a..b/c.d", ""},
        {"", "empty name"},
        {"..", "leaves the content folder"},
        {"a/..", "leaves the content folder"},
        {"/a", "absolute path"},
        {"c:a", "absolute path"},
        {"a\\b", "backslash"},
        {".", "'.' part"},
        {"a/", "empty part"},
    };
    for (const auto& [name, problem] : cases)
    {
        const std::string got = Resources::NameProblem(name);
        // Names that must pass need an exact comparison, because searching for an empty fragment
        // would succeed in any string.
        if (*problem == '\0')
            EXPECT_EQ(got, "") << name;
        else
            EXPECT_NE(got.find(problem), std::string::npos) << name << " -> " << got;
    }
}
