/*
 * Exercises loading, caching, deferred requests, type lookup and whole-tree validation against the
 * fixture content. Resources is used through static calls and its root, cache and pending requests
 * are shared by the whole process, so the fixture resets the engine around each test. Async
 * requests make no progress until ProcessAsync is called, which the tests do by hand in place of a
 * frame loop. The last test points ValidateContent at the same tree and compares the files it
 * reports with a fixed list.
 */
#include "ContentTestTypes.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Object.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace Engine;
using ContentTest::Config;
using ContentTest::Level;

namespace
{
class ResourcesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ContentTest::ResetEngine();
        ContentTest::UseFixtureRoot();
    }
    void TearDown() override
    {
        // Runs requests the test left in the queue before the engine is reset.
        Resources::ProcessAsync();
        ContentTest::ResetEngine();
    }
};
} // namespace

TEST_F(ResourcesTest, LoadCachesPerTypeAndPath)
{
    auto a = Resources::Load<Level>("Records/Levels/Level2");
    // Equality here is between pointers: the second load must return the very same object, not an
    // equal copy.
    EXPECT_EQ(Resources::Load<Level>("Records/Levels/Level2"), a);
    // The forms level recipes store name the same asset.
    EXPECT_EQ(Resources::Load<Level>("content/Resources/Records/Levels/Level2.json"), a);
    EXPECT_TRUE(Resources::Exists("Records/Levels/Level2"));
    EXPECT_FALSE(Resources::Exists("Records/Levels/Level3"));
    // Same file, other type: its own entry (and here its own error).
    EXPECT_THROW(Resources::Load<Config>("Records/Levels/Level2"), ContentError);
    Resources::ClearCache();
    auto b = Resources::Load<Level>("Records/Levels/Level2");
    // The file has not changed, yet the reload gives a new object, which shows that the cache was
    // really emptied.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->number, 2);
}

TEST_F(ResourcesTest, LoadAsyncCompletesOnTheNextProcessAsync)
{
    auto good = Resources::LoadAsync<Config>("Records/TestConfig");
    auto bad = Resources::LoadAsync<Config>("Records/BrokenConfig");
    // Queuing alone does no visible work: the request is not done, its progress is 0 and its asset
    // is null.
    EXPECT_FALSE(good->IsDone());
    EXPECT_EQ(good->Progress(), 0.0f);
    EXPECT_EQ(good->Asset(), nullptr);

    std::shared_ptr<ResourceRequest<Prefab>> chained;
    // The callback runs inside ProcessAsync and assigns through a reference, so chained is
    // declared outside it and must still be alive at that point.
    good->SetCompleted([&] { chained = Resources::LoadAsync<Prefab>("Prefabs/Bullet"); });
    // The batch includes the broken record, so this also shows that one failing request neither
    // throws out of ProcessAsync nor stops the other from completing.
    EXPECT_NO_THROW(Resources::ProcessAsync());
    EXPECT_TRUE(good->IsDone());
    EXPECT_TRUE(good->Succeeded());
    EXPECT_EQ(good->Progress(), 1.0f);
    ASSERT_NE(good->Asset(), nullptr);
    EXPECT_FLOAT_EQ(good->Asset()->speed, 7.5f);
    // Async and direct loads share one cache, so both give the same object.
    EXPECT_EQ(good->Asset(), Resources::Load<Config>("Records/TestConfig"));
    // Errors stay in the request.
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(bad->Succeeded());
    EXPECT_EQ(bad->Asset(), nullptr);
    EXPECT_NE(bad->Error().find("Records/BrokenConfig.json: levels[1].patterns[1].weight"), std::string::npos);
    // A request made while completing waits for the next frame.
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(chained->IsDone());
    Resources::ProcessAsync();
    EXPECT_TRUE(chained->Succeeded());
}

TEST_F(ResourcesTest, LoadAllIsRecursiveAndSortedByPath)
{
    auto levels = Resources::LoadAll<Level>("Records/Levels");
    std::vector<std::string> paths;
    std::vector<int> numbers;
    for (const auto& [path, level] : levels)
    {
        paths.push_back(path);
        numbers.push_back(level->number);
    }
    // The order is that of the path text, not of the numbers: Level10 comes before Level2 because
    // '1' sorts before '2'. Paths come back relative to the root and without the extension.
    EXPECT_EQ(paths, (std::vector<std::string>{"Records/Levels/Level10", "Records/Levels/Level2",
                                               "Records/Levels/Sub/Level1"}));
    EXPECT_EQ(numbers, (std::vector<int>{10, 2, 1}));
    // A folder that does not exist gives an empty result, not an error.
    EXPECT_TRUE(Resources::LoadAll<Level>("Records/NoSuchFolder").empty());
}

TEST_F(ResourcesTest, RegistryListsTheRegisteredComponents)
{
    const ComponentType* enemy = ComponentRegistry::Find("ContentTestEnemy");
    ASSERT_NE(enemy, nullptr);
    // Field names match exactly, leading underscore included.
    EXPECT_NE(enemy->FindField("_weaponParent"), nullptr);
    EXPECT_EQ(enemy->FindField("weaponParent"), nullptr);
    // Lookup by C++ type and lookup by name lead to the same entry, so the pointers can be
    // compared.
    EXPECT_EQ(ComponentRegistry::Find(typeid(ContentTest::ContentTestEnemy)), enemy);
    std::vector<std::string> names = ComponentRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "ContentTestTarget"), names.end());
    EXPECT_EQ(ComponentRegistry::Find("Transform"), nullptr);
    // The path decides the type, and a subfolder such as Sub does not change the answer. The
    // result is plain text, so "Prefab" and "Engine::Prefab" count as different here.
    EXPECT_EQ(AssetTypes::TypeNameFor("Records/Levels/Sub/Level1"), "Level");
    EXPECT_EQ(AssetTypes::TypeNameFor("Records/TestConfig"), "Config");
    EXPECT_EQ(AssetTypes::TypeNameFor("Tiles/Floor"), "Engine::Prefab");
    EXPECT_EQ(AssetTypes::TypeNameFor("Prefabs/Bullet"), "Prefab");
}

TEST_F(ResourcesTest, ValidateContentReportsEveryBrokenFileInOneRun)
{
    const std::filesystem::path root = std::filesystem::path(SPIRE_FIXTURES_DIR) / "Content";
    // Deliberately not the validated root, so the check after the call can tell that
    // ValidateContent put the caller's root back.
    Resources::SetRoot("/somewhere/else");
    // Validation must leave no objects behind, so the count has to be the same afterwards.
    const int liveBefore = Object::LiveCount();

    std::vector<ContentError> errors = ValidateContent(root, ValidationScope::PartialTree);

    EXPECT_EQ(Resources::Root(), std::filesystem::path("/somewhere/else"));
    EXPECT_EQ(Object::LiveCount(), liveBefore);
    EXPECT_TRUE(ContentTest::ContentTestEnemy::awakes.empty());
    // Keyed by file, so a later error for the same file replaces an earlier one. Entries filed
    // under "(code)" belong to no content file and are left out.
    std::map<std::string, std::string> byFile;
    for (const ContentError& e : errors)
        if (e.file != "(code)")
            byFile[e.file] = e.what();
    // One error per broken file, none for the good ones (which include nested prefabs and a folder the tests register).
    const std::map<std::string, std::string> expected = {
        {"Misc/Unclaimed.json", "no asset type registered for this file"},
        {"Prefabs/Broken/BadFieldType.json", "components[0].ContentTestEnemy._ammo"},
        {"Prefabs/Broken/BadOverride.json", "overrides[\"Hand\"]"},
        {"Prefabs/Broken/CycleA.json", "cycle"},
        {"Prefabs/Broken/CycleB.json", "cycle"},
        {"Prefabs/Broken/DanglingRef.json", "Body/Missing"},
        {"Prefabs/Broken/MissingAsset.json", "DoesNotExist"},
        {"Prefabs/Broken/Syntax.json", "line 3"},
        {"Prefabs/Broken/UnknownComponent.json", "NoSuchThing"},
        {"Prefabs/Broken/UnknownField.json", "_ammmo"},
        {"Prefabs/Broken/WrongRefType.json", "_target"},
        {"Records/BrokenConfig.json", "levels[1].patterns[1].weight"},
        {"Scenes/BrokenScene.json", "objects[0](Lonely)"},
    };
    // Both maps are sorted by key, so the order in which errors were reported does not matter, and
    // a mismatch prints the two complete lists of files.
    std::vector<std::string> got, want;
    for (const auto& [file, message] : byFile)
        got.push_back(file);
    for (const auto& [file, fragment] : expected)
        want.push_back(file);
    EXPECT_EQ(got, want);
    for (const auto& [file, fragment] : expected)
    {
        // A missing file has already failed the list comparison. The guard keeps byFile[file] from
        // inserting an empty entry and failing a second time.
        if (byFile.contains(file))
        {
            EXPECT_NE(byFile[file].find(fragment), std::string::npos) << byFile[file];
        }
    }
}
