#pragma once

// The real gameplay scene on a level past the tutorials, started through the main menu's PLAY,
// with every character of the level on its feet: shared by the benchmarks of the fight's frame.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Enemy.h"
#include "Game/GameController.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "Game/TutorialType.h"
#include "GameBoot.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

#include <cstdlib>
#include <memory>

namespace Bench
{

struct Fight
{
    std::unique_ptr<Engine::Application> app;
    Game::LevelController* level = nullptr;
    bool ok = false;
    bool drawn = false;

    /// `drawn`: every frame is drawn offscreen at 540x960, as a phone would show it.
    explicit Fight(bool drawnFrames) : drawn(drawnFrames)
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.offscreen = drawn;
        options.width = 540;
        options.height = 960;
        options.fixedDelta = 1.0 / 60.0;
        options.startScene = "GameplayScene";
        app = std::make_unique<Engine::Application>(options);
        // One seed: every run fights the same level with the same moves.
        GameBootOptions boot;
        boot.seed = 20240601;
        GameBoot::Configure(boot);
        app->Boot();
        for (auto type : {Game::TutorialType::KillEnemy, Game::TutorialType::Explosion, Game::TutorialType::Hostage})
            Var::CompleteTutorial(type);
        // Past the tutorials: a full level of the catalogue's random recipes.
        Var::SetCurrentLevel(12);
        for (int i = 0; i < 30; ++i)
            app->RunFrame();
        Engine::GameObject* go = Engine::SceneManager::ActiveScene().Find("LevelController");
        level = go ? go->GetComponent<Game::LevelController>() : nullptr;
        auto* menu =
            UI::ScreenManager::Instance()
                ? dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UI::UIScreens::MainMenu))
                : nullptr;
        if (!level || !menu)
            return;
        menu->StartClicked.Invoke();
        for (int i = 0; i < 400 && !level->IsGameStarted(); ++i)
        {
            // A booster offer may stand before the level: declined, it lets the level start.
            if (UI::BaseScreen* offer = UI::ScreenManager::Instance()->TryGetScreen(UI::UIScreens::BuyBoosterScreen))
                if (!offer->IsClosing() && !offer->IsClosed())
                    offer->Close();
            app->RunFrame();
        }
        ok = level->IsGameStarted();
        // Every character of the level on its feet, as if each floor were being fought at once.
        if (ok)
            for (Game::PatternController* pattern : level->Fight()->Patterns)
                for (Game::Enemy* enemy : pattern->GetComponentsInChildren<Game::Enemy>())
                    enemy->Activate();
        for (int i = 0; i < 240; ++i) // warm up: the marks shown, the first shots fired
            app->RunFrame();
    }

    int LivingEnemies() const
    {
        int alive = 0;
        for (Game::PatternController* pattern : level->Fight()->Patterns)
            for (Game::Enemy* enemy : pattern->GetComponentsInChildren<Game::Enemy>())
                alive += enemy->IsAlive() ? 1 : 0;
        return alive;
    }
};

/// The one fight of the process (the engine has one scene at a time): made on first use, and made
/// again when a benchmark wants it drawn where it was not (or the other way), or `fresh`.
inline Fight& TheFight(bool drawn, bool fresh = false)
{
    static std::unique_ptr<Fight> fight;
    if (!fight || fight->drawn != drawn || fresh)
    {
        fight.reset();
        fight = std::make_unique<Fight>(drawn);
        // Gone at exit before the engine's own lists, which were made after this pointer and so
        // would otherwise be destroyed first.
        static const bool once = std::atexit([] { fight.reset(); }) == 0;
        (void)once;
    }
    return *fight;
}

} // namespace Bench
