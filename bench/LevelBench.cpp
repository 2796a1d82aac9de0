// Building a level from the shipped catalogue: every chunk template instantiated under the
// platform, initialised and measured, as the generator does it one chunk per frame while the
// menu shows. The per-chunk figure is what one frame of generation costs.
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "GameBoot.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace LevelBench
{
using namespace Engine;

struct LevelScene
{
    std::unique_ptr<Application> app;
    Transform* platform = nullptr;
    std::shared_ptr<const Game::Configs::LevelsConfig> catalogue;
    std::shared_ptr<const Game::Configs::GamePrefabs> prefabs;

    LevelScene()
    {
        ApplicationOptions options;
        options.headless = true;
        options.startScene = "LevelBench";
        app = std::make_unique<Application>(options);
        GameBoot::Configure({});
        SceneManager::RegisterScene("LevelBench", [](Scene&, const std::string&) {});
        app->Boot();
        GameObject& go = GameObject::Create("Platform");
        GameObject& podium = GameObject::Create("Podium", &go.GetTransform());
        podium.GetTransform().SetLocalPosition({0, 0.5f, 0});
        podium.AddComponent<BoxCollider>().SetSize({18, 1, 18});
        platform = &go.GetTransform();
        catalogue = Resources::Load<Game::Configs::LevelsConfig>("Configs/Levels/LevelsConfig");
        prefabs = Resources::Load<Game::Configs::GamePrefabs>("Configs/GamePrefabs");
    }

    void Clear()
    {
        for (int i = platform->ChildCount() - 1; i >= 1; --i)
            Destroy(&platform->GetChild(i)->GetGameObject());
        app->RunFrame();
    }
};

LevelScene& Level()
{
    static LevelScene scene;
    return scene;
}

// A whole level of a hard recipe: five floors and a roof from the remote defaults.
void BM_GenerateLevel(benchmark::State& state)
{
    LevelScene& scene = Level();
    const auto& recipe = *scene.catalogue->HardLevels().front();
    int chunks = 0;
    for (auto _ : state)
    {
        Game::TowerLevelGenerator generator(recipe, scene.platform, Game::GameDifficulty::Hard, scene.prefabs, 10, 7,
                                            recipe.GetLevelFeaturesSettings());
        generator.StartGeneration();
        while (!generator.IsGenerationFinished())
            generator.Update();
        chunks = static_cast<int>(generator.Patterns().size()) + 1;
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.counters["chunks"] = chunks;
    // Seconds per chunk: the time of a generation frame.
    state.counters["perChunk"] = benchmark::Counter(
        static_cast<double>(chunks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

// One chunk template at a time, the cost of a single generation frame, for every shipped chunk.
void BM_GenerateChunk(benchmark::State& state)
{
    LevelScene& scene = Level();
    static const std::vector<std::string> templates = Resources::ListAssets("Chunks");
    std::vector<std::string> chunks;
    for (const std::string& path : templates)
        if (path.find("/Parts/") == std::string::npos)
            chunks.push_back(path);
    const std::string& path = chunks[static_cast<size_t>(state.range(0)) % chunks.size()];
    const auto prefab = Resources::Load<Prefab>(path);
    for (auto _ : state)
    {
        GameObject& chunk = Instantiate(*prefab, scene.platform);
        if (auto* pattern = chunk.GetComponent<Game::PatternController>())
        {
            pattern->Prepare(Game::GameDifficulty::Normal, scene.prefabs, false, {});
            pattern->SetRandomColor();
        }
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.SetLabel(path);
}
BENCHMARK(BM_GenerateChunk)->DenseRange(0, 21)->Unit(benchmark::kMicrosecond);

} // namespace LevelBench
