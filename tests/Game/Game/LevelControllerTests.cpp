// The level flow in the real gameplay scene, driven from inside: the menu's start, the fight, and
// what a win, a loss, a revive and the pause leave in the saves.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Platform.h"
#include "Game/CurveProgress.h"
#include "Game/Enemy.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/GameController.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/AnalyticsShape.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Game::LevelController;
using UI::UIScreens;

namespace
{

// Marks the tutorials as done in the saves, so it has to run before the level is played.
void SkipTutorials()
{
    for (auto type : {Game::TutorialType::KillEnemy, Game::TutorialType::Explosion, Game::TutorialType::Hostage})
        Var::CompleteTutorial(type);
}

class LevelFlowTest : public ::testing::Test
{
  protected:
    // Loading is left to Load() and not done here, so a test can first set the saves, the remote
    // values and the HUD flag that the level reads.
    LevelFlowTest() { Orbik::Configure({}); }
    ~LevelFlowTest() override { GlobalSettings::HudEnabled = true; }

    void Load()
    {
        ASSERT_TRUE(game.LoadScene("GameplayScene"));
        game.RunFrames(1);
        level = Level();
        ASSERT_NE(level, nullptr);
        // The generator is tested for null first because the predicate may run before the
        // controller has made one.
        ASSERT_TRUE(
            game.RunUntil([&] { return level->Generator() && level->Generator()->IsGenerationFinished(); }, 2.0));
    }
    LevelController* Level()
    {
        Engine::GameObject* go = game.ActiveScene().Find("LevelController");
        return go ? go->GetComponent<LevelController>() : nullptr;
    }
    // A missing screen manager counts as "not shown", so the check also works when there is no UI
    // at all.
    bool Shown(UIScreens screen) const
    {
        UI::ScreenManager* screens = UI::ScreenManager::Instance();
        return screens && screens->TryGetScreen(screen);
    }
    void PressStart()
    {
        auto* menu = dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UIScreens::MainMenu));
        ASSERT_NE(menu, nullptr);
        // Goes through the menu's own event, as a tap would. The start is not immediate, hence the
        // wait that follows.
        menu->StartClicked.Invoke();
        ASSERT_TRUE(game.RunUntil([&] { return level->IsGameStarted(); }, 5.0));
    }
    /// Kills every living enemy of the chunk being fought, as a player who never misses would.
    void ClearCurrentChunk()
    {
        Game::GameController* fight = level->Fight();
        const int index = fight->GetFirstActivePatternIndex();
        // The index must be checked before the cast below, which would turn a negative value into
        // a huge one.
        ASSERT_GE(index, 0);
        for (Game::Enemy* enemy : fight->Patterns[static_cast<size_t>(index)]->GetComponentsInChildren<Game::Enemy>())
            if (enemy->IsAlive())
                enemy->Kill(false);
    }

    // Declared before the game and so destroyed after it, which keeps the remote values in place
    // for the game's whole life.
    Testing::ScopedRemoteConfig remote;
    Testing::HeadlessGame game;
    LevelController* level = nullptr;
};

TEST_F(LevelFlowTest, AWonLevelMovesOnShowsTheLevelCompleteScreenAndForgetsTheCheckpoint)
{
    SkipTutorials(); // no freeze in the way
    Load();
    EXPECT_TRUE(Shown(UIScreens::MainMenu));
    PressStart();
    EXPECT_FALSE(Shown(UIScreens::MainMenu));
    const int chunks = static_cast<int>(level->Fight()->Patterns.size());
    for (int i = 0; i < chunks && level->IsGameStarted(); ++i)
    {
        ClearCurrentChunk();
        // The first wait is for the move to the next chunk to begin and the second for it to end.
        // Waiting only for the end would return at once, as the move has not begun right after the
        // kills. Both also stop when the level ends, because the last chunk has no move after it.
        game.RunUntil([&] { return !level->IsGameStarted() || level->Fight()->Tracker()->InTransition(); }, 3.0);
        game.RunUntil([&] { return !level->IsGameStarted() || !level->Fight()->Tracker()->InTransition(); }, 5.0);
    }
    ASSERT_TRUE(game.RunUntil([&] { return Shown(UIScreens::LevelCompleteScreen); }, 5.0));
    EXPECT_EQ(Var::CurrentLevel(), 2);
    EXPECT_EQ(Var::StartFromChunk(), 1) << "the checkpoint is gone";
    EXPECT_FALSE(Var::IsRestarted());
    EXPECT_EQ(Var::GetGameoversInARowCount(), 0);

    game.RunSeconds(1.0); // the screen credits the level's coins

    // What the dashboards get from it, call by call.
    std::vector<std::string> expected;
    {
        std::ifstream in(std::filesystem::path(SPIRE_FIXTURES_DIR) / "Analytics/WonLevel.txt");
        // Blank lines and lines starting with # in the fixture are skipped, so it can carry notes.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line.front() != '#')
                expected.push_back(line);
    }
    const std::vector<std::string> shape = Testing::StreamShape(Orbik::TrackedCalls());
    // The lists are compared whole and in order, so an extra, missing or moved call fails.
    EXPECT_EQ(shape, expected);
}

TEST_F(LevelFlowTest, TheRateScreenFollowsOnlyTheLevelTheRemoteNamesTheOthersGoStraightToTheAdvert)
{
    for (const int rateAfter : {1, 2})
    {
        SCOPED_TRACE(rateAfter);
        // The first round's win moves the save to level 2, so each round has to go back to level
        // 1. The remote then names the level just won in one round and a later one in the other.
        Var::SetCurrentLevel(1);
        remote->rate_us_after_level = rateAfter;
        SkipTutorials();
        Load();
        PressStart();
        while (level->IsGameStarted())
        {
            ClearCurrentChunk();
            game.RunFrames(30);
        }
        ASSERT_TRUE(game.RunUntil([&] { return Shown(UIScreens::LevelCompleteScreen); }, 5.0));
        // The list of advert calls only grows, so the count is taken just before closing and only
        // an increase after it matters.
        const size_t adverts = Orbik::AdvertCalls().size();
        UI::ScreenManager::Instance()->TryGetScreen(UIScreens::LevelCompleteScreen)->Close();
        game.RunFrames(30);
        EXPECT_EQ(Shown(UIScreens::AndroidRateGameScreen), rateAfter == 1);
        EXPECT_EQ(Orbik::AdvertCalls().size() > adverts, rateAfter != 1) << "the interstitial waits for the rating";
    }
}

TEST_F(LevelFlowTest, WithTheHudOffAWinReloadsAtOnceAndStillCountsTheBoosterProgress)
{
    GlobalSettings::HudEnabled = false;
    remote->booster_sequence_start_level = 0;
    Load();
    PressStart();
    // Progress is compared with its value before the fight, so the test does not depend on where
    // the save began.
    const int progress = Var::BoosterProgress();
    while (level && level->IsGameStarted())
    {
        ClearCurrentChunk();
        game.RunFrames(30);
        // A win reloads the scene and replaces the controller, so the pointer is looked up again
        // after the frames. A null result ends the loop.
        level = Level();
    }
    ASSERT_TRUE(game.RunUntil([&] { return Var::CurrentLevel() == 2; }, 10.0));
    EXPECT_FALSE(Shown(UIScreens::LevelCompleteScreen));
    EXPECT_EQ(Var::BoosterProgress(), progress + 1);
}

TEST_F(LevelFlowTest, PauseIsRequestedOnceWhenBothThePauseAndTheFocusNotificationsArrive)
{
    SkipTutorials();
    Load();
    Engine::Platform::NotifyPaused(true); // during the menu: the game has not started
    EXPECT_FALSE(level->IsGamePaused());
    // The pause is lifted before the start, so the one sent during play is a new change of state
    // and not a repeat.
    Engine::Platform::NotifyPaused(false);
    PressStart();
    Engine::Platform::NotifyPaused(true);
    Engine::Platform::NotifyFocus(false);
    EXPECT_TRUE(level->IsGamePaused());
    EXPECT_TRUE(Shown(UIScreens::PauseScreen));
    int pauses = 0;
    // Requests are looked up by token, so the test tries 1 to 99 and counts those with the pause
    // priority. Two notifications must leave a single request, or one ResumeGame would not be
    // enough to unfreeze the level.
    for (int token = 1; token < 100; ++token)
        if (const auto* r = level->TimeController()->FindRequest(token);
            r && r->Priority == Generic::TimeController::Priority::GamePause)
            ++pauses;
    EXPECT_EQ(pauses, 1);
    level->ResumeGame();
    EXPECT_FALSE(level->IsGamePaused());
    // Puts the platform back to running and focused, as its state is not part of the fixture.
    Engine::Platform::NotifyPaused(false);
    Engine::Platform::NotifyFocus(true);
}

TEST_F(LevelFlowTest, ARevivedLoadSkipsTheMenuAndStartsAtTheCheckpointChunk)
{
    SkipTutorials();
    // Both values are saved before Load, because the level reads them while it starts.
    Var::SetStartFromChunk(2);
    Var::SetIsRevived(true);
    Load();
    EXPECT_FALSE(Shown(UIScreens::MainMenu));
    // Nobody presses start here: the revived level has to begin by itself.
    ASSERT_TRUE(game.RunUntil([&] { return level->IsGameStarted(); }, 5.0));
    EXPECT_FALSE(Var::IsRevived()) << "a revive is used up by the load it asked for";
    const auto& patterns = level->Fight()->Patterns;
    // Patterns are stored with the first chunk to play at the back, so chunk n sits at size - n.
    // With five patterns, chunk 2 is index 3, and index 4 is chunk 1, which must already be
    // finished.
    EXPECT_EQ(level->Fight()->GetFirstActivePatternIndex(), static_cast<int>(patterns.size()) - 2);
    EXPECT_TRUE(patterns.back()->IsFinished()) << "the chunk before the checkpoint is done";
}

} // namespace
