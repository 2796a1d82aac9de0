/*
 * Checks how a stored asset path is turned into a resource path and a name, and what loading does
 * with a path that leads nowhere. The first test works on strings alone; the fixture tests load
 * real content. A single link that cannot be resolved gives null, while a catalogue containing a
 * link to a missing chunk throws an error.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/TemplateLink.h"
#include "LevelTestSupport.h"

#include <gtest/gtest.h>

using Game::Configs::TemplateLink;

TEST(TemplateLink, ResourcePathAndNameComeFromTheStoredAssetPath)
{
    struct Case
    {
        const char* path;
        const char* resourcePath; // empty: loads nothing
        const char* name;
    };
    // The resource path is what follows "/Resources/" without the last extension, so
    // "Tower.v2.prefab" keeps its ".v2". The name is taken from the end of the path and does not
    // depend on the Resources folder.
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
        EXPECT_EQ(link.HasName(), *c.path != '\0') << c.path;
    }
}

// Adds nothing to the level fixture but a suite name of its own: GoogleTest does not allow TEST
// and TEST_F to share one, and TemplateLink is already used by a TEST.
class TemplateLinkLoad : public LevelTest::LevelFixture
{
};

TEST_F(TemplateLinkLoad, LoadsTheTemplateBelowResourcesAndNothingWithoutIt)
{
    const auto floor = TemplateLink{"content/Resources/Chunks/Tower_Middle_02.json"}.Load();
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->AssetPath(), "Chunks/Tower_Middle_02");

    // The same chunk named without the Resources folder, or not at all, loads nothing (no throw).
    EXPECT_EQ(TemplateLink{"Chunks/Tower_Middle_02.json"}.Load(), nullptr);
    EXPECT_EQ(TemplateLink{"content/resources/Chunks/Tower_Middle_02.json"}.Load(), nullptr);
    EXPECT_EQ(TemplateLink{""}.Load(), nullptr);
}

TEST_F(TemplateLinkLoad, CatalogueNamingAMissingChunkFailsWithFileAndField)
{
    // Caught by hand because the message is checked too: it must name the file, the field and the
    // missing chunk.
    try
    {
        Engine::Resources::Load<Game::Configs::LevelsConfig>("Configs/Levels/BrokenMissingChunk");
        FAIL() << "a catalogue with a broken link loaded";
    }
    catch (const std::exception& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("Configs/Levels/BrokenMissingChunk.json"), std::string::npos) << message;
        // Indices count from zero: this is the second middle pattern of the first easy level.
        EXPECT_NE(message.find("_easyLevels[0]._middlePatternsPrefabs[1]._path"), std::string::npos) << message;
        EXPECT_NE(message.find("Tower_Middle_99"), std::string::npos) << message;
    }
}
