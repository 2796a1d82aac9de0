/*
 * Declares a stateless factory whose static methods take a game mode and return the level
 * generator, camera driver or start animation for it. Results come as unique_ptr to a base class,
 * so the caller owns them and need not know the concrete type. Most classes are only forward
 * declared, which keeps their headers out of the code that includes this one.
 */
#pragma once

#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/GameDifficulty.h"
#include "Game/GameMode.h"

#include <memory>
#include <optional>
#include <span>

namespace Engine
{
class Transform;
}

namespace Game
{

namespace Configs
{
// An incomplete type is enough here, since it appears only inside a shared_ptr.
struct GamePrefabs;
namespace PatternConfigs
{
class PatternsConfig;
}
} // namespace Configs

// Code that destroys the returned unique_ptr needs the full class definition, so it has to include
// that header itself. The same goes for StartGameAnimation and CameraTransformManager.
class LevelGenerator;
class PatternController;

namespace StartGame
{
class StartGameAnimation;
}
namespace Camera
{
class CameraTransformManager;
}

/// The per-game-mode implementations of the level services. An unknown mode throws
/// std::invalid_argument("Game mode not supported!").
class ModeServicesFabric
{
  public:
    /// `isBonus` is accepted and ignored.
    static std::unique_ptr<LevelGenerator> GetLevelGenerator(GameMode mode,
                                                             const Configs::PatternConfigs::PatternsConfig& config,
                                                             Engine::Transform* platform, GameDifficulty difficulty,
                                                             std::shared_ptr<const Configs::GamePrefabs> gamePrefabs,
                                                             int currentLevel, int currentRandomLevel, bool isBonus,
                                                             const Configs::LevelFeaturesSettings& featuresSettings);
    /// The rig driver: circling the tower, or sliding along the street.
    static std::unique_ptr<Camera::CameraTransformManager> GetCameraTransformManager(GameMode mode,
                                                                                     Engine::Transform* cameraParent);
    static std::unique_ptr<StartGame::StartGameAnimation> GetStartGameAnimation(
        GameMode mode, std::span<PatternController* const> patterns, Engine::Transform* cameraParent,
        const Configs::LevelFeaturesSettings& levelFeaturesSettings, float cameraYOffset,
        std::optional<float> rotateTo);
};

} // namespace Game
