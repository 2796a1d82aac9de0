/*
 * Checks how a stored asset path turns into a loadable template, and how a level catalogue reports
 * links that cannot be used. The first test covers the path rules alone and needs no content. The
 * others run on the level fixture's content root, where an unusable path loads as null when a link
 * is loaded directly, but makes the whole catalogue throw when a recipe needs that link. The last
 * test switches the global resource root to a temporary copy for each broken catalogue, so it must
 * put the root back and clear the cache before going on.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/TemplateLink.h"
#include "Game/Game/LevelTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using Game::Configs::TemplateLink;

TEST(TemplateLink, ResourcePathAndNameComeFromTheStoredAssetPath)
{
    struct Case
    {
        const char* path;
        const char* resourcePath; // empty: loads nothing
        const char* name;
    };
    // The resource path is what follows "/Resources/" with the last extension removed:
    // "Chunks/Sub/Tower.v2.prefab" becomes "Chunks/Sub/Tower.v2", keeping the inner dot. The name
    // is the last part of the path and is worked out even when there is no resource path, as the
    // rows with an empty second column show.
    const Case cases[] = {
        {"content/Resources/Chunks/Tower_Middle_01.json", "Chunks/Tower_Middle_01", "Tower_Middle_01"},
        {"Assets/Game/Resources/Chunks/Sub/Tower.v2.prefab", "Chunks/Sub/Tower.v2", "Tower.v2"},
        // The first "/Resources/" starts the resource path; a later one is just a folder.
        {"a/Resources/Chunks/Resources/B.json", "Chunks/Resources/B", "B"},
        {"a/Resources/Chunks/NoExtension", "Chunks/NoExtension", "NoExtension"},
        // No "/Resources/" (the search is ordinal and needs the leading slash).
        {"Resources/Chunks/C.json", "", "C"},
        {"content/resources/Chunks/D.json", "", "D"},
        {"Chunks/E.json", "", "E"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        const TemplateLink link{c.path};
        EXPECT_EQ(link.ResourcePath(), c.resourcePath) << c.path;
        EXPECT_EQ(link.GetName(), c.name) << c.path;
        // Having a name depends only on the path being non-empty. "Chunks/E.json" therefore has a
        // name although it can load nothing, and only the empty row is expected to be false.
        EXPECT_EQ(link.HasName(), *c.path != '\0') << c.path;
    }
}

// An empty subclass gives these tests their own suite name. googletest doesn't allow TEST and
// TEST_F to share one, and TemplateLink is already used by the plain test above.
class TemplateLinkLoad : public LevelTest::LevelFixture
{
};

TEST_F(TemplateLinkLoad, LoadsTheTemplateBelowResourcesAndNothingWithoutIt)
{
    const auto floor = TemplateLink{"content/Resources/Chunks/Tower_Middle_02.json"}.Load();
    // Fatal on purpose, as the next line dereferences the result.
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->AssetPath(), "Chunks/Tower_Middle_02");

    // The same chunk named without the Resources folder, or not at all, loads nothing (no throw).
    EXPECT_EQ(TemplateLink{"Chunks/Tower_Middle_02.json"}.Load(), nullptr);
    // Differs from the path that loaded above only in the lower-case folder name, so a null result
    // shows that case matters.
    EXPECT_EQ(TemplateLink{"content/resources/Chunks/Tower_Middle_02.json"}.Load(), nullptr);
    EXPECT_EQ(TemplateLink{""}.Load(), nullptr);
}

TEST_F(TemplateLinkLoad, CatalogueNamingAMissingChunkFailsWithFileAndField)
{
    // The try block is used in place of EXPECT_THROW because the message itself is under test: it
    // must name the catalogue file, the exact field and the missing chunk, so that a content
    // author can find the bad link.
    try
    {
        Engine::Resources::Load<Game::Configs::LevelsConfig>("Configs/Levels/BrokenMissingChunk");
        FAIL() << "a catalogue with a broken link loaded";
    }
    catch (const std::exception& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("Configs/Levels/BrokenMissingChunk.json"), std::string::npos) << message;
        // Indices count from zero, so this is the second middle pattern of the first easy level.
        // An error that only named the list would not pass.
        EXPECT_NE(message.find("_easyLevels[0]._middlePatternsPrefabs[1]._path"), std::string::npos) << message;
        EXPECT_NE(message.find("Tower_Middle_99"), std::string::npos) << message;
    }
}

// Each case is a small catalogue with one fault in it, and the load must fail with an error that
// points at that fault and not at a neighbouring link.
TEST_F(TemplateLinkLoad, ALinkWhereTheRecipeNeedsATemplateMustNameAChunkTemplate)
{
    struct Case
    {
        const char* catalogue;
        const char* field;   // where the error points
        const char* problem; // part of what it says
    };
    // A link can name nothing in three ways, and all must give the same problem text: an empty
    // "_path", an empty object, and a "_roof" left out altogether. Where the fault isn't in the
    // first entry, valid entries come before it, so the expected index [1] proves that the error
    // counts positions. The last case refers to a prefab directly, without a link object, so its
    // field path ends at the index and has no "._path".
    const Case cases[] = {
        {R"({"_easyLevels": [{"type": "RandomPatternsConfig",
              "_entrances": [{"_path": ""}],
              "_middlePatternsPrefabs": [{"_path": "content/Resources/Chunks/Tower_Middle_01.json"}],
              "_roofs": [{"_path": "content/Resources/Chunks/Tower_Roof_01.json"}]}]})",
         "_easyLevels[0]._entrances[0]._path", "names no chunk template"},
        {R"({"_easyLevels": [{"type": "RandomPatternsConfig",
              "_entrances": [{"_path": "content/Resources/Chunks/Tower_Entrance_01.json"}],
              "_middlePatternsPrefabs": [{"_path": "content/Resources/Chunks/Tower_Middle_01.json"}, {}],
              "_roofs": [{"_path": "content/Resources/Chunks/Tower_Roof_01.json"}]}]})",
         "_easyLevels[0]._middlePatternsPrefabs[1]._path", "names no chunk template"},
        // An existing prefab that is not a floor.
        {R"({"_easyLevels": [{"type": "RandomPatternsConfig",
              "_entrances": [{"_path": "content/Resources/Chunks/Tower_Entrance_01.json"}],
              "_middlePatternsPrefabs": [{"_path": "content/Resources/Prefabs/TestBarrel.json"}],
              "_roofs": [{"_path": "content/Resources/Chunks/Tower_Roof_01.json"}]}]})",
         "_easyLevels[0]._middlePatternsPrefabs[0]._path", "no PatternController"},
        // An existing file that is no prefab at all.
        {R"({"_easyLevels": [{"type": "RandomPatternsConfig",
              "_entrances": [{"_path": "content/Resources/Configs/Patterns/TowerRandom.json"}],
              "_middlePatternsPrefabs": [{"_path": "content/Resources/Chunks/Tower_Middle_01.json"}],
              "_roofs": [{"_path": "content/Resources/Chunks/Tower_Roof_01.json"}]}]})",
         "_easyLevels[0]._entrances[0]._path", "is not a chunk template"},
        {R"({"_easyLevels": [{"type": "RandomPatternsConfig",
              "_entrances": [{"_path": "content/Resources/Chunks/Tower_Entrance_01.json"}],
              "_middlePatternsPrefabs": [{"_path": "content/Resources/Chunks/Tower_Middle_01.json"}],
              "_roofs": []}]})",
         "_easyLevels[0]._roofs", "needs at least one"},
        {R"({"_tutorialLevels": [{"type": "TutorialPatternsConfig",
              "_patternsSequence": [{"_path": "content/Resources/Chunks/Tower_Entrance_01.json"}]}]})",
         "_tutorialLevels[0]._roof._path", "names no chunk template"},
        {R"({"_tutorialLevels": [{"type": "TutorialPatternsConfig",
              "_patternsSequence": [{"_path": "content/Resources/Chunks/Tower_Entrance_01.json"}],
              "_roof": {"_path": ""}}]})",
         "_tutorialLevels[0]._roof._path", "names no chunk template"},
        // A roof where a floor is needed.
        {R"({"_tutorialLevels": [{"type": "TutorialPatternsConfig",
              "_patternsSequence": [{"_path": "content/Resources/Chunks/Tower_Entrance_01.json"},
                                    {"_path": "content/Resources/Chunks/Tower_Roof_01.json"}],
              "_roof": {"_path": "content/Resources/Chunks/Tower_Roof_02.json"}}]})",
         "_tutorialLevels[0]._patternsSequence[1]._path", "no PatternController"},
        {R"({"_normalLevels": [{"type": "AnyOfPatternsConfig", "_prefabs": ["asset:Prefabs/TestBarrel"]}]})",
         "_normalLevels[0]._prefabs[0]", "no PatternController"},
    };
    for (const Case& c : cases)
    {
        Testing::TempDir dir;
        // The whole fixture is copied so that the valid links in each catalogue still resolve.
        // Links drop everything up to "/Resources/", so "content/Resources/Chunks/..." is looked
        // up below whichever root is set, here the copy.
        std::filesystem::copy(LevelTest::FixtureRoot(), dir.Path(), std::filesystem::copy_options::recursive);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the load below reads it.
        std::ofstream(dir.Path() / "Configs" / "Levels" / "Broken.json") << c.catalogue;
        Engine::Resources::SetRoot(dir.Path());
        // All cases load the same resource path, so the cache is cleared to keep a result from the
        // fixture root or an earlier case from being reused.
        Engine::Resources::ClearCache();
        try
        {
            Engine::Resources::Load<Game::Configs::LevelsConfig>("Configs/Levels/Broken");
            // ADD_FAILURE lets the loop carry on. FAIL would return from the test here and leave
            // the global root on the temporary folder.
            ADD_FAILURE() << "loaded: " << c.catalogue;
        }
        catch (const std::exception& e)
        {
            const std::string message = e.what();
            EXPECT_NE(message.find("Configs/Levels/Broken.json"), std::string::npos) << message;
            // The added colon pins the end of the field path: "_easyLevels[0]._roofs:" doesn't
            // match an error about "_easyLevels[0]._roofs[0]".
            EXPECT_NE(message.find(std::string(c.field) + ":"), std::string::npos) << c.field << "\n" << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << c.problem << "\n" << message;
        }
        // Reached after both a load and a caught error, and while the temporary folder still
        // exists. The check after the loop needs the fixture root back.
        Engine::Resources::SetRoot(LevelTest::FixtureRoot());
        Engine::Resources::ClearCache();
    }

    // Roofs need no PatternController; the fixture's catalogue, with such roofs, loads.
    EXPECT_NO_THROW(Engine::Resources::Load<Game::Configs::LevelsConfig>("Configs/Levels/TestLevels"));
}
