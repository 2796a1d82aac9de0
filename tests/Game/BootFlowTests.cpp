// The loading scene and scene changes, driven only through taps and frames.
#include "Engine/Content/Prefab.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "GameBoot.h"
#include "GlobalSettings.h"
#include "LoadingController.h"
#include "SceneLoader.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Engine;

namespace
{
std::string ActiveSceneName()
{
    return SceneManager::ActiveScene().Name();
}

class BootFlowTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        unsetenv("SPIRE_GDPR_APPLICABLE");
        Orbik::Configure({});
    }

    // Taps the middle of a UI object of the active scene.
    static void TapOn(Testing::HeadlessGame& game, const std::string& path)
    {
        GameObject* go = SceneManager::ActiveScene().Find(path);
        ASSERT_NE(go, nullptr) << path;
        RectTransform* rect = go->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        Rect r = rect->ScreenRect();
        game.Tap(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
};
} // namespace

TEST_F(BootFlowTest, FirstLevelWaitsForTheConsentAnswerAndTheAnswerIsAskedOnlyOnce)
{
    setenv("SPIRE_GDPR_APPLICABLE", "1", 1);
    Testing::HeadlessGame::Options options;
    options.scene = "Scenes/LoadingScene";
    options.sqlitePrefs = true;
    GameBoot::Configure({});
    Testing::HeadlessGame game(options);
    ASSERT_TRUE(Orbik::IsConsentPending());

    game.RunSeconds(4.0);
    EXPECT_EQ(ActiveSceneName(), "LoadingScene") << "the consent question holds the first level back";
    GameObject* dialog = SceneManager::ActiveScene().Find("Canvas/Consent");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ActiveInHierarchy());

    TapOn(game, "Canvas/Consent/Window/Accept");
    game.RunFrames(2);
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    EXPECT_TRUE(Orbik::HasConsent());
    EXPECT_TRUE(game.RunUntil([] { return ActiveSceneName() == "GameplayScene"; }, 2.0));

    // The next launch has its answer and goes straight through.
    GameBoot::Configure({});
    EXPECT_FALSE(Orbik::IsConsentPending());
}

TEST_F(BootFlowTest, LoadingNeedsTheBarTheLoadersAndTheSdk)
{
    Testing::HeadlessGame::Options options;
    options.scene = "Scenes/LoadingScene";
    GameBootOptions boot;
    boot.sdkStartupSeconds = 3.0; // slower than the bar
    GameBoot::Configure(boot);
    Testing::HeadlessGame game(options);
    LoadingController* controller = SceneManager::ActiveScene().Find("Canvas")->GetComponent<LoadingController>();
    ASSERT_NE(controller, nullptr);
    GlobalSettings::SetBombConfig(nullptr);

    game.RunFrames(3);
    EXPECT_EQ(controller->LoaderCount(), 5);
    EXPECT_TRUE(controller->LoadingComplete()) << "assets load within the first frames";
    ASSERT_NE(GlobalSettings::bombCustomizationConfig, nullptr) << "the bomb catalogue is handed over at boot";
    EXPECT_GE(GlobalSettings::bombCustomizationConfig->BombInfos().size(), 2u);
    game.RunSeconds(2.1);
    EXPECT_TRUE(controller->UiLoadingFinished());
    EXPECT_FALSE(Orbik::isInitialized());
    EXPECT_TRUE(controller->Loading()) << "still waiting for the SDK";
    EXPECT_TRUE(game.RunUntil([] { return ActiveSceneName() == "GameplayScene"; }, 2.0));
    EXPECT_GE(Time::RealTime(), 3.0f + 0.4f - 1e-3f);
}

TEST_F(BootFlowTest, SceneChangeDuringSlowMotionFadesInRealTime)
{
    GameBoot::Configure({});
    Testing::HeadlessGame game;
    Time::SetTimeScale(0.2f);
    const float start = Time::RealTime();
    SceneLoader::Load("GameplayScene");
    game.RunFrames(1);
    auto loaders = SceneManager::PersistentScene().GetRootGameObjects();
    ASSERT_EQ(loaders.size(), 1u);
    SceneLoader* loader = loaders[0]->GetComponent<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_GT(loader->Alpha(), 0.0f);
    ASSERT_TRUE(game.RunUntil([] { return ActiveSceneName() == "GameplayScene"; }, 2.0));
    EXPECT_NEAR(Time::RealTime() - start, 0.4f, 2.0f / 60.0f);
    // Then it fades back in over the same time and goes away (the audio manager the level made
    // stays with the persistent scene).
    auto loaderGone = [] {
        for (GameObject* root : SceneManager::PersistentScene().GetRootGameObjects())
            if (root->GetComponent<SceneLoader>())
                return false;
        return true;
    };
    EXPECT_TRUE(game.RunUntil(loaderGone, 1.0));
    EXPECT_NEAR(Time::RealTime() - start, 0.8f, 3.0f / 60.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(BootFlowTest, SceneChangeAtTimeScaleZeroWaits)
{
    GameBoot::Configure({});
    Testing::HeadlessGame game;
    Time::SetTimeScale(0.0f);
    SceneLoader::Load("GameplayScene");
    game.RunSeconds(1.0);
    EXPECT_NE(ActiveSceneName(), "GameplayScene");
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(game.RunUntil([] { return ActiveSceneName() == "GameplayScene"; }, 1.0));
}

namespace
{
// The first new level a launch would build: a fresh process (the generator in its start state,
// empty chunk baskets), the clock at `now`, the boot, then the gameplay scene at a level past the
// tutorials. The recipe and chunk names, bottom floor first.
std::string FirstLevelOfALaunch(double now)
{
    Engine::Random::InitState(0);
    Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
    Clock::SetFixed(now);
    GameBoot::Configure({});
    Testing::HeadlessGame game;
    Var::SetCurrentLevel(9);
    EXPECT_TRUE(game.LoadScene("GameplayScene"));
    game.RunFrames(1);
    const GameObject* controller = game.ActiveScene().Find("LevelController");
    const auto* preview = controller ? controller->GetComponent<Game::LevelController>() : nullptr;
    if (!preview || !preview->Generator())
        return "<no level>";
    std::string names;
    for (const auto& chunk : preview->Generator()->Templates())
        names += (chunk ? chunk->AssetPath() : std::string("<none>")) + " ";
    return names;
}
} // namespace

TEST_F(BootFlowTest, EachLaunchSeedsTheSharedGeneratorFromTheClockOnce)
{
    struct RestoreClock
    {
        ~RestoreClock()
        {
            Clock::Reset();
            Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
        }
    } restore;
    // Launches a few seconds (and a fraction) apart choose their first level independently.
    const double launches[] = {1767139200.0, 1767139201.5, 1767139207.25, 1767139260.0, 1767142800.75};
    std::set<std::string> levels;
    for (double now : launches)
        levels.insert(FirstLevelOfALaunch(now));
    EXPECT_FALSE(levels.contains("<no level>"));
    EXPECT_GE(levels.size(), 3u) << "five launches, and the first level was nearly always the same";

    // The same clock reading gives the same first level, and the same seed.
    const std::string first = FirstLevelOfALaunch(launches[2]);
    const int seed = GameBoot::Seed();
    EXPECT_EQ(FirstLevelOfALaunch(launches[2]), first);
    EXPECT_EQ(GameBoot::Seed(), seed);

    // A given seed wins over the clock.
    GameBootOptions fixed;
    fixed.seed = 42;
    GameBoot::Configure(fixed);
    EXPECT_EQ(GameBoot::Seed(), 42);
    const float drawn = Engine::Random::Value();
    Engine::Random::InitState(42);
    EXPECT_EQ(Engine::Random::Value(), drawn);
}
