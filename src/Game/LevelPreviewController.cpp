/*
 * Builds the stored level when the scene starts, then drives its construction one step per frame.
 * Start picks a catalogue, draws a recipe from it and hands that to a generator; Update advances
 * the generator, and the finished event moves the camera rig and fills the run report. The
 * generator pointer is the shared state: it stays null when nothing could be built and is dropped
 * when building throws, which turns Update into a no-op. Replays depend on values kept in Var, so
 * the recipe has to be chosen before the restart flag is set.
 */
#include "Game/LevelPreviewController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSettings.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/Configs/GameSettings.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/SkyboxConfig.h"
#include "Game/LevelGenerator.h"
#include "Game/LevelRecipes.h"
#include "Game/ModeServicesFabric.h"
#include "Game/RunReport.h"
#include "GlobalSettings.h"
#include "Var.h"

#include <exception>
#include <limits>

namespace Game
{

using Engine::Log;

SPIRE_COMPONENT(LevelPreviewController, _settings, _fallbackLevelsConfig, _skyboxConfig, _prefabs, _platformTransform,
                _cameraParent)

LevelPreviewController::LevelPreviewController() = default;
// Defaulted here rather than in the header because the unique_ptr needs the complete
// LevelGenerator type to delete it, and the header only forward-declares that class.
LevelPreviewController::~LevelPreviewController() = default;

void LevelPreviewController::Start()
{
    _levelsConfig = ChooseCatalogue();
    if (!_levelsConfig)
        return;
    const std::string catalogue = Engine::Content::AssetPathOf(_levelsConfig.get());

    // Must be set before ChooseRecipe, which reads this field and the catalogue instead of taking
    // them as parameters.
    _currentLevel = Var::CurrentLevel();
    const GameDifficulty difficulty = GlobalSettings::GetGameDifficulty();
    const Configs::PatternsConfigRef recipe = ChooseRecipe(difficulty);
    if (!recipe)
    {
        Log::Error("Level catalogue '{}' has no recipes", catalogue);
        return;
    }
    const int randomLevel = LevelRecipes::RandomPatternLevel(*_levelsConfig, _currentLevel);
    try
    {
        _levelGenerator = ModeServicesFabric::GetLevelGenerator(
            GlobalSettings::GameMode, *recipe, _platformTransform.Get(), difficulty, _prefabs, _currentLevel,
            randomLevel, false, recipe->GetLevelFeaturesSettings());
        _levelGenerator->StartGeneration();
    }
    catch (const std::exception& e)
    {
        // A broken template or an unknown mode stops this level, not the game.
        Log::Error("Level {} could not be built: {}", _currentLevel, e.what());
        // With the generator gone, Update returns at once; the early return also leaves the sky
        // and the restart flag untouched.
        _levelGenerator.reset();
        return;
    }
    // Added only after StartGeneration succeeded. Generation ends in a later Update call, so the
    // handler is in place before the event is raised.
    _levelGenerator->LevelGenerated.Add(this, &LevelPreviewController::OnLevelGenerated);

    if (_skyboxConfig && !_skyboxConfig->Skyboxes().empty())
    {
        const auto skies = _skyboxConfig->Skyboxes();
        // The upper bound of the integer Range is exclusive, so the size itself is never drawn and
        // the index stays inside the list.
        Engine::RenderSettings::Current().sky =
            skies[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(skies.size())))];
    }
    // After the recipe was chosen: a later load of this level replays the same chunks.
    Var::SetIsRestarted(true);
}

std::shared_ptr<const Configs::LevelsConfig> LevelPreviewController::ChooseCatalogue() const
{
    const std::string asset = GlobalSettings::LevelConfigAsset();
    std::string problem;
    // Tests the raw name first and the asset derived from it second, so the log can tell a missing
    // name from a refused one. The refused name is cut to 120 characters to keep the log line
    // short.
    if (GlobalSettings::LevelConfigPath().empty())
        problem = "no catalogue is named";
    else if (asset.empty())
        problem = "the name '" + GlobalSettings::LevelConfigPath().substr(0, 120) + "' is refused";
    else if (!Engine::Resources::Exists(asset))
        problem = "no catalogue '" + asset + "'";
    else
    {
        try
        {
            auto config = Engine::Resources::Load<Configs::LevelsConfig>(asset);
            Log::Info("Level catalogue: {}", asset);
            return config;
        }
        catch (const std::exception& e)
        {
            // A load failure only fills in the reason; control then falls through to the fallback
            // below, as for a missing or refused name.
            problem = "'" + asset + "' did not load: " + e.what();
        }
    }
    if (!_fallbackLevelsConfig)
    {
        Log::Error("Level catalogue: {}, and the scene has no fallback; nothing to build", problem);
        return nullptr;
    }
    // A bad remote value must not leave the player without a level.
    Log::Warning("Level catalogue: {}; playing the scene's fallback '{}'", problem,
                 Engine::Content::AssetPathOf(_fallbackLevelsConfig.get()));
    return _fallbackLevelsConfig;
}

Configs::PatternsConfigRef LevelPreviewController::ChooseRecipe(GameDifficulty difficulty) const
{
    // The recipe is drawn from a seed of its own, saved with the chunk sequence: a replay (a
    // restart of an unbeaten level, perhaps in a later launch) must rebuild the saved chunks from
    // the same recipe, while a new level takes its seed from this launch's generator.
    const bool isReplay = Var::IsRestarted() && !Var::RestartRandomSequence().empty();
    int seed = Var::RestartRecipeSeed();
    if (!isReplay)
    {
        // Saved before the draw, so a later replay finds the very seed this recipe came from.
        seed = Engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        Var::SetRestartRecipeSeed(seed);
    }
    // Taken after the seed was drawn, so restoring it continues the launch's sequence behind that
    // draw and does not hand out the same value twice.
    const Engine::Random::State launchState = Engine::Random::GetState();
    Engine::Random::InitState(seed);
    Configs::PatternsConfigRef recipe = LevelRecipes::GetPatterns(*_levelsConfig, _currentLevel, difficulty);
    // The chunk picks go on drawing from the launch's sequence.
    Engine::Random::SetState(launchState);
    return recipe;
}

void LevelPreviewController::Update()
{
    if (!_levelGenerator)
        return;
    try
    {
        _levelGenerator->Update();
    }
    catch (const std::exception& e)
    {
        Log::Error("Level {} could not be built: {}", _currentLevel, e.what());
        // Dropping the generator stops the retries: the next frame finds null, so a failing level
        // is logged once and not every frame.
        _levelGenerator.reset();
    }
}

void LevelPreviewController::OnLevelGenerated()
{
    _levelGenerator->LevelGenerated.Remove(this, &LevelPreviewController::OnLevelGenerated);
    if (Engine::Transform* rig = _cameraParent.Get())
    {
        // Only the height changes; the rig keeps its x and z.
        Engine::Vector3 p = rig->Position();
        p.y = _levelGenerator->LevelHeight();
        rig->SetPosition(p);
    }
    RunReport::GeneratedLevel report;
    report.number = _currentLevel;
    report.chunks = _levelGenerator->PatternNames();
    report.roof = _levelGenerator->RoofName();
    report.countFloors = _levelGenerator->CountFloors();
    report.levelHeight = _levelGenerator->LevelHeight();
    report.seed = _levelGenerator->Seed();
    RunReport::SetGeneratedLevel(std::move(report));
    Log::Info("Level {} generated: {} floors, {} high", _currentLevel, _levelGenerator->CountFloors(),
              _levelGenerator->LevelHeight());
}

} // namespace Game
