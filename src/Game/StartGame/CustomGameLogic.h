#pragma once

#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/GameMode.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Game
{
class PatternController;
}

namespace Game::StartGame
{

class StartGameAnimation;

/// Sits between the level controller and the start sequence. The default game logic passes
/// everything straight through; the place-dynamite logic is not part of this game.
class CustomGameLogic
{
  public:
    /// Hides the level bar when the game is set to run without it.
    static void StartLevel(Engine::GameObject* levelBar);
    /// Plays the start sequence for the mode; `onEnded` is called when it ends. A new start
    /// replaces (and stops) a sequence still running.
    static void StartLevelAnimation(GameMode mode, std::span<PatternController* const> patterns,
                                    Engine::Transform* cameraParent,
                                    const Configs::LevelFeaturesSettings& levelFeaturesSettings, float cameraYOffset,
                                    std::optional<float> rotateTo, std::function<void()> onEnded);
    static void PatternOpened(PatternController* pattern);
    /// Stops a start sequence still running.
    static void EndGame();

    /// The sequence running now, or null.
    static StartGameAnimation* CurrentAnimation();
};

} // namespace Game::StartGame
