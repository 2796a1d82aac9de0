// A whole frame of the real gameplay scene (logic, physics, queries, the HUD's layout; no
// drawing): the fight on a floor whose enemies are all alive, then the same floor with every
// character of the level shot at once and falling, and the heap allocations per frame once warm.
#include "AllocationCounter.h"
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

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace GameplayBench
{
using namespace Engine;

struct Fight
{
    std::unique_ptr<Application> app;
    Game::LevelController* level = nullptr;
    bool ok = false;

    Fight()
    {
        ApplicationOptions options;
        options.headless = true;
        options.fixedDelta = 1.0 / 60.0;
        options.startScene = "GameplayScene";
        app = std::make_unique<Application>(options);
        // No booster offer before the level, so PLAY starts the fight at once.
        const std::filesystem::path remote =
            std::filesystem::temp_directory_path() / "spire_gameplay_bench_remote.json";
        std::ofstream(remote) << R"({"booster_sequence_start_level": 1000, "weaponbooster_start_level": 1000,
                                    "shield_start_level": 1000})";
        GameBootOptions boot;
        boot.remoteConfigFile = remote;
        GameBoot::Configure(boot);
        app->Boot();
        for (auto type : {Game::TutorialType::KillEnemy, Game::TutorialType::Explosion, Game::TutorialType::Hostage})
            Var::CompleteTutorial(type);
        // Past the tutorials: a full level of the catalogue's random recipes.
        Var::SetCurrentLevel(12);
        for (int i = 0; i < 30; ++i)
            app->RunFrame();
        GameObject* go = SceneManager::ActiveScene().Find("LevelController");
        level = go ? go->GetComponent<Game::LevelController>() : nullptr;
        auto* menu =
            UI::ScreenManager::Instance()
                ? dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UI::UIScreens::MainMenu))
                : nullptr;
        if (!level || !menu)
            return;
        menu->StartClicked.Invoke();
        for (int i = 0; i < 400 && !level->IsGameStarted(); ++i)
            app->RunFrame();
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

Fight& TheFight()
{
    static Fight fight;
    return fight;
}

void Frames(benchmark::State& state, Fight& fight)
{
    uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state)
    {
        Bench::AllocationCounter::Start();
        fight.app->RunFrame();
        allocations += Bench::AllocationCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}

// A level past the tutorials with every enemy alive and watching the rig.
void BM_GameplayFrameEveryEnemyAlive(benchmark::State& state)
{
    Fight& fight = TheFight();
    if (!fight.ok)
    {
        state.SkipWithError("the fight did not start");
        return;
    }
    state.counters["enemies_alive"] = fight.LivingEnemies();
    Frames(state, fight);
}
BENCHMARK(BM_GameplayFrameEveryEnemyAlive)->Iterations(60)->Unit(benchmark::kMicrosecond);

// Every character of the level but one shot at once (the one left keeps the level from being won):
// the frames of their fall.
void BM_GameplayFrameEveryCharacterFalling(benchmark::State& state)
{
    Fight& fight = TheFight();
    if (!fight.ok || !fight.level->Fight())
    {
        state.SkipWithError("the fight did not start");
        return;
    }
    std::vector<Game::Enemy*> living;
    for (Game::PatternController* pattern : fight.level->Fight()->Patterns)
        for (Game::Enemy* enemy : pattern->GetComponentsInChildren<Game::Enemy>())
            if (enemy->IsAlive())
                living.push_back(enemy);
    const int shot = living.empty() ? 0 : static_cast<int>(living.size()) - 1;
    for (int i = 0; i < shot; ++i)
        living[static_cast<size_t>(i)]->Kill(false);
    state.counters["ragdolls"] = shot;
    for (int i = 0; i < 10; ++i) // the blood and first contacts
        fight.app->RunFrame();
    Frames(state, fight);
}
BENCHMARK(BM_GameplayFrameEveryCharacterFalling)->Iterations(120)->Unit(benchmark::kMicrosecond);

} // namespace GameplayBench
