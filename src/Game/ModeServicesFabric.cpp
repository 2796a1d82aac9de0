/*
 * Maps a game mode to the concrete classes that run it: the level generator, the camera driver and
 * the start animation. The three switches have to agree, since a level combines all three results,
 * and a new mode needs a case in each. No state is kept; each call builds a new object and hands
 * its ownership to the caller.
 */
#include "Game/ModeServicesFabric.h"

#include "Game/Camera/CameraMovement.h"
#include "Game/Camera/CameraRotation.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/LevelGenerator.h"
#include "Game/StartGame/StartGameAnimation.h"

#include <stdexcept>

namespace Game
{

// gamePrefabs arrives by value and is moved into the generator that gets built. Only one case
// runs, so it is moved at most once. The platform stays a plain pointer, and no ownership passes
// with it.
std::unique_ptr<LevelGenerator> ModeServicesFabric::GetLevelGenerator(
    GameMode mode, const Configs::PatternConfigs::PatternsConfig& config, Engine::Transform* platform,
    GameDifficulty difficulty, std::shared_ptr<const Configs::GamePrefabs> gamePrefabs, int currentLevel,
    int currentRandomLevel, bool /*isBonus*/, const Configs::LevelFeaturesSettings& featuresSettings)
{
    // There is no default case, so a compiler can warn when a new mode is left out here.
    switch (mode)
    {
        case GameMode::AroundTower:
            return std::make_unique<TowerLevelGenerator>(config, platform, difficulty, std::move(gamePrefabs),
                                                         currentLevel, currentRandomLevel, featuresSettings);
        case GameMode::BetweenBuildings:
            return std::make_unique<StreetLevelGenerator>(config, platform, difficulty, std::move(gamePrefabs),
                                                          currentLevel, currentRandomLevel, featuresSettings);
    }
    // Throws instead of returning null, so callers need no null check on the result.
    throw std::invalid_argument("Game mode not supported!");
}

std::unique_ptr<Camera::CameraTransformManager> ModeServicesFabric::GetCameraTransformManager(
    GameMode mode, Engine::Transform* cameraParent)
{
    switch (mode)
    {
        case GameMode::AroundTower:
            return std::make_unique<Camera::CameraRotation>(cameraParent);
        case GameMode::BetweenBuildings:
            return std::make_unique<Camera::CameraMovement>(cameraParent);
    }
    throw std::invalid_argument("Game mode not supported!");
}

// Both cases pass on the same arguments, and an empty rotateTo goes through unchanged. patterns is
// a view, so the caller's array has to stay alive during the call.
std::unique_ptr<StartGame::StartGameAnimation> ModeServicesFabric::GetStartGameAnimation(
    GameMode mode, std::span<PatternController* const> patterns, Engine::Transform* cameraParent,
    const Configs::LevelFeaturesSettings& levelFeaturesSettings, float cameraYOffset, std::optional<float> rotateTo)
{
    switch (mode)
    {
        case GameMode::AroundTower:
            return std::make_unique<StartGame::StartAroundTowerGameAnimation>(
                patterns, cameraParent, levelFeaturesSettings, cameraYOffset, rotateTo);
        case GameMode::BetweenBuildings:
            return std::make_unique<StartGame::StartBetweenBuildingsGameAnimation>(
                patterns, cameraParent, levelFeaturesSettings, cameraYOffset, rotateTo);
    }
    throw std::invalid_argument("Game mode not supported!");
}

} // namespace Game
