#pragma once

// Shared pieces of the level construction tests: the fixture content root, a recording chunk
// element, and a headless game with in-memory progress and an editable remote record.

#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Component.h"
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"
#include "Game/Configs/TemplateLink.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/IActivatedElement.h"
#include "Support/HeadlessGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace LevelTest
{

/// tests/Fixtures/Level: tiny tower floors, roofs, recipes and catalogues.
std::filesystem::path FixtureRoot();

/// "content/Resources/Chunks/<name>.json", the form recipes store.
Game::Configs::TemplateLink ChunkLink(const std::string& name);

/// Counts what its chunk did to it. Content field `_wantsDisableUpdates` is what Disable returns.
class TestRecordingElement : public Engine::Component, public Game::IActivatedElement
{
    SPIRE_COMPONENT_BODY(TestRecordingElement)

  public:
    /// Element indices in the order Enable reached them, across every element.
    static inline std::vector<int> enableOrder;

    void Init() override { ++initCount; }
    void Enable() override;
    bool Disable() override
    {
        ++disableCount;
        return _wantsDisableUpdates;
    }
    void UpdateDisable(float deltaTime) override
    {
        ++updateDisableCount;
        updateDisableTime += deltaTime;
    }
    bool WantsUpdates() const override { return false; }

    int index = -1;
    int initCount = 0;
    int enableCount = 0;
    int disableCount = 0;
    int updateDisableCount = 0;
    double updateDisableTime = 0.0;
    bool _wantsDisableUpdates = false;
};

/// A headless game on the fixture content with fresh in-memory progress, the local remote
/// defaults (editable through `remote`), empty chunk baskets and the system clock.
class LevelFixture : public ::testing::Test
{
  protected:
    LevelFixture();
    ~LevelFixture() override;

    /// A platform at (3, 0.5, -2) whose ground collider (a child) tops out at y = 1.5.
    Engine::Transform& MakePlatform(const std::string& name = "Platform");

    // Put back for the suites that run after these and read the shipped content.
    std::filesystem::path previousContentRoot = Engine::Resources::Root();
    Testing::HeadlessGame game{Testing::HeadlessGame::Options{.scene = "", .contentRoot = FixtureRoot()}};
    Testing::ScopedRemoteConfig remote;
};

constexpr float PlatformTop = 1.5f;

} // namespace LevelTest
