// The game's own content rules: its chunk folder is checked as prefabs, and a content folder
// missing what the game needs to start does not pass validation.

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Engine::AssetTypes;
using Engine::ContentError;

TEST(ContentRules, TheChunkFolderHoldsPrefabs)
{
    EXPECT_EQ(AssetTypes::TypeNameFor("Chunks/Tower_Middle_01"), "Engine::Prefab");
    // A prefab deeper inside the folder counts as well, so the rule goes by the leading folder and
    // not by the direct parent.
    EXPECT_EQ(AssetTypes::TypeNameFor("Chunks/Parts/Balcony"), "Engine::Prefab");
}

TEST(ContentRules, EachAssetTheGameStartsWithIsRequired)
{
    const auto required = AssetTypes::RequiredAssets();
    for (const char* path : {"Scenes/LoadingScene", "Scenes/GameplayScene", "Configs/UiPrefabMapping",
                             "Configs/PoolConfig", "Configs/default_orbik_configs"})
    {
        // The first member of an entry is its path without extension. Nothing else in the entry is
        // compared here.
        EXPECT_TRUE(std::any_of(required.begin(), required.end(), [&](const auto& r) { return r.first == path; }))
            << path;
        EXPECT_TRUE(Engine::Resources::Exists(path)) << path << " is not shipped";
    }
}

TEST(ContentRules, ContentWithoutTheGameplaySceneFailsValidation)
{
    // The test deletes a file, so it works on a temporary copy and leaves the shipped content as
    // it is.
    Testing::TempDir dir;
    const fs::path copy = dir.Path() / "Resources";
    fs::copy(SPIRE_CONTENT_DIR, copy, fs::copy_options::recursive);
    fs::remove(copy / "Scenes" / "GameplayScene.json");

    const std::vector<ContentError> errors = Engine::ValidateContent(copy);
    // One error exactly: a second one would mean the shipped content has a problem of its own.
    // ASSERT stops the test here, before errors[0] is read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Scenes/GameplayScene.json");
    EXPECT_NE(errors[0].problem.find("required asset is missing"), std::string::npos) << errors[0].what();
}
