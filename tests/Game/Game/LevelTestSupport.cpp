/*
 * Sets up and tears down the state that the level tests share, so that each starts from the same
 * baskets, order list and random stream and leaves no clock setting or content root behind. It
 * also builds the platform and the links to fixture chunks.
 */
#include "LevelTestSupport.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"

namespace LevelTest
{

SPIRE_COMPONENT(TestRecordingElement, _wantsDisableUpdates)

void TestRecordingElement::Enable()
{
    ++enableCount;
    enableOrder.push_back(index);
}

std::filesystem::path FixtureRoot()
{
    return std::filesystem::path(SPIRE_FIXTURES_DIR) / "Level";
}

Game::Configs::TemplateLink ChunkLink(const std::string& name)
{
    return Game::Configs::TemplateLink{"content/Resources/Chunks/" + name + ".json"};
}

LevelFixture::LevelFixture()
{
    Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
    TestRecordingElement::enableOrder.clear();
    Engine::Random::InitState(12345);
}

LevelFixture::~LevelFixture()
{
    Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
    Engine::Clock::Reset();
    // The root goes back before the cache is emptied, so later suites load their content again
    // from their own root.
    Engine::Resources::SetRoot(previousContentRoot);
    Engine::Resources::ClearCache();
}

Engine::Transform& LevelFixture::MakePlatform(const std::string& name)
{
    Engine::GameObject& platform = Engine::GameObject::Create(name);
    platform.GetTransform().SetPosition({3.0f, 0.5f, -2.0f});
    Engine::GameObject& ground = Engine::GameObject::Create("Ground", &platform.GetTransform());
    auto& box = ground.AddComponent<Engine::BoxCollider>();
    // The child keeps the platform's origin, so a height of 2 around y = 0.5 puts the top at 1.5,
    // the value of `PlatformTop`; change them together.
    box.SetSize({30.0f, 2.0f, 30.0f});
    return platform.GetTransform();
}

} // namespace LevelTest
