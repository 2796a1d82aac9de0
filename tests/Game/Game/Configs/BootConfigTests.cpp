/*
 * Checks the two tables read at boot, one mapping screens to templates and one listing pooled
 * items. Enum values are first parsed from inline text through the codecs, by name and by number,
 * and written back. After that, files in a temporary folder are loaded through the resources,
 * which adds template references and errors that carry file and field. The last test hands both
 * loaded tables to their managers, whose static state it has to clear again.
 */
#include "CatalogueTestData.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Prefab.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/UIPrefabMapping.h"

#include <gtest/gtest.h>
#include <string>

using Game::Pool::PoolConfig;
using Game::Pool::PoolItemType;
using UI::UIPrefabMapping;
using UI::UIScreens;

TEST(BootConfigs, ScreensAndPoolKindsAreReadByNameOrValue)
{
    struct Case
    {
        // A piece of raw JSON: the row "12" puts a number into the text, while R"("MainMenu")"
        // keeps its quotes and puts in a string.
        const char* json;
        int expected; // -1: rejected
    };
    // Names must match in case, and a number must be a whole one that belongs to a screen: 16 is
    // accepted, 17 and 1.5 are not.
    const Case screens[] = {
        {R"("MainMenu")", 1}, {"12", 12}, {R"("CharactersScreen")", 16}, {"16", 16},
        {"17", -1},           {"-1", -1}, {R"("mainmenu")", -1},         {R"("Guns")", -1},
        {"1.5", -1},
    };
    for (const Case& c : screens)
    {
        const std::string text = std::string(R"({"mapping": [{"type": )") + c.json + "}]}";
        if (c.expected < 0)
        {
            EXPECT_THROW(CatalogueTest::Parse<UIPrefabMapping>(text), Engine::FieldError) << c.json;
            // A rejected row has no parsed value to compare.
            continue;
        }
        EXPECT_EQ(static_cast<int>(CatalogueTest::Parse<UIPrefabMapping>(text)->mapping.at(0).type), c.expected)
            << c.json;
    }
    // The accepted rows reach from 0 to 17, and 18 is the first number past the end.
    const Case kinds[] = {
        {R"("PlayerPistolBullet")", 0},
        {R"("BulletHit")", 8},
        {R"("SuperBulletShotgun")", 17},
        {"15", 15},
        {"18", -1},
        {R"("Blood")", -1},
    };
    for (const Case& c : kinds)
    {
        const std::string text = std::string(R"({"_lowPoolItems": [{"_type": )") + c.json + "}]}";
        if (c.expected < 0)
        {
            EXPECT_THROW(CatalogueTest::Parse<PoolConfig>(text), Engine::FieldError) << c.json;
            continue;
        }
        EXPECT_EQ(static_cast<int>(CatalogueTest::Parse<PoolConfig>(text)->LowPoolItems()[0].Type()), c.expected)
            << c.json;
    }

    // Written back by name, so a saved record reads as authored.
    Engine::Json out;
    Engine::FieldCodec<UIScreens>::Write(out, UIScreens::AndroidRateGameScreen);
    EXPECT_EQ(out, "AndroidRateGameScreen");
    Engine::FieldCodec<PoolItemType>::Write(out, PoolItemType::C4Explosion);
    EXPECT_EQ(out, "C4Explosion");
}

TEST(BootConfigs, ABadEntryIsReportedWithFileAndField)
{
    Testing::TempDir root;
    // The first entry is valid, so the reported index has to be 1: it must point at the entry at
    // fault and not just at the list.
    CatalogueTest::WriteFile(root.Path() / "Configs" / "UiPrefabMapping.json",
                             R"({"mapping": [{"type": "MainMenu"}, {"type": "Shop"}]})");
    CatalogueTest::WriteFile(root.Path() / "Configs" / "PoolConfig.json",
                             R"({"_poolItemInfos": [{"_type": "BulletHit", "_prefab": "asset:Prefabs/Missing"}]})");
    // Declared after the folder and so destroyed before it: the resources point back at the
    // shipped content by the time the folder goes.
    CatalogueTest::ScopedContentRoot content(root.Path());
    try
    {
        Engine::Resources::Load<UIPrefabMapping>(UIPrefabMapping::ResourcePath);
        // Reached only if the load did not throw. It records the failure without leaving the test,
        // so the second file is still tried.
        ADD_FAILURE() << "an unknown screen loaded";
    }
    catch (const Engine::ContentError& e)
    {
        EXPECT_EQ(e.file, "Configs/UiPrefabMapping.json");
        EXPECT_EQ(e.field, "mapping[1].type");
        EXPECT_NE(e.problem.find("unknown screen 'Shop'"), std::string::npos) << e.problem;
    }
    try
    {
        Engine::Resources::Load<PoolConfig>(PoolConfig::ResourcePath);
        ADD_FAILURE() << "a missing template loaded";
    }
    catch (const Engine::ContentError& e)
    {
        EXPECT_EQ(e.field, "_poolItemInfos[0]._prefab");
    }
}

TEST(BootConfigs, TemplatesResolveAndTheManagersKeepWhatBootHandsThem)
{
    Testing::TempDir root;
    CatalogueTest::WriteFile(root.Path() / "Prefabs" / "Hit.json", R"({"name": "Hit"})");
    CatalogueTest::WriteFile(root.Path() / "Prefabs" / "Menu.json", R"({"name": "Menu"})");
    CatalogueTest::WriteFile(root.Path() / "Configs" / "PoolConfig.json", R"({
        "_poolItemInfos": [{"_type": "BulletHit", "_prefab": "asset:Prefabs/Hit"}, {"_type": 9, "_prefab": null}],
        "_lowPoolItems": []})");
    CatalogueTest::WriteFile(root.Path() / "Configs" / "UiPrefabMapping.json",
                             R"({"mapping": [{"type": "MainMenu", "prefab": "asset:Prefabs/Menu"}]})");
    CatalogueTest::ScopedContentRoot content(root.Path());

    auto pool = Engine::Resources::Load<PoolConfig>(PoolConfig::ResourcePath);
    ASSERT_EQ(pool->PoolItemInfos().size(), 2u);
    EXPECT_EQ(pool->PoolItemInfos()[0].Type(), PoolItemType::BulletHit);
    EXPECT_EQ(pool->PoolItemInfos()[0].Prefab()->Name(), "Hit");
    EXPECT_EQ(pool->PoolItemInfos()[1].Type(), PoolItemType::BarrelExplosion);
    // A null template is allowed and stays null, unlike a reference to a file that does not exist,
    // which fails the load.
    EXPECT_EQ(pool->PoolItemInfos()[1].Prefab(), nullptr);
    EXPECT_TRUE(pool->LowPoolItems().empty());

    auto mapping = Engine::Resources::Load<UIPrefabMapping>(UIPrefabMapping::ResourcePath);
    ASSERT_EQ(mapping->mapping.size(), 1u);
    EXPECT_EQ(mapping->mapping[0].type, UIScreens::MainMenu);
    EXPECT_EQ(mapping->mapping[0].prefab->Name(), "Menu");

    Game::Pool::PoolManager::SetPoolConfig(pool);
    UI::ScreenManager::SetMapping(mapping);
    // Compares pointers: the manager must hold the very table it was given, not a copy.
    EXPECT_EQ(Game::Pool::PoolManager::Config(), pool);
    EXPECT_EQ(UI::ScreenManager::Mapping(), mapping);
    // The managers are static and outlive the test, so the tables are taken out again before the
    // temporary content goes.
    Game::Pool::PoolManager::SetPoolConfig(nullptr);
    UI::ScreenManager::SetMapping(nullptr);
    EXPECT_EQ(Game::Pool::PoolManager::Config(), nullptr);
    EXPECT_EQ(UI::ScreenManager::Mapping(), nullptr);
}
