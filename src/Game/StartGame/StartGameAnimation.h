#pragma once

#include "Engine/Core/Object.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Generic/GameEvent.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{
class Transform;
}

namespace Game
{
class PatternController;
}

namespace Game::StartGame
{

/// Sent when the start sequence begins.
class StartGameAnimationTriggeredEvent final : public Generic::GameEvent
{
};

/// The swing from the start tap (or a revive) to the fight: the rig turns round the tower and
/// flies to the starting chunk while the player raises the gun. It also finishes the chunks
/// below the checkpoint and activates the starting one, so the fight begins with exactly one
/// active chunk. Its delayed steps are game-time tweens owned by this object: destroying it
/// stops them.
class StartGameAnimation
{
  public:
    StartGameAnimation(std::span<PatternController* const> patterns, Engine::Transform* cameraParent,
                       const Configs::LevelFeaturesSettings& levelFeaturesSettings, float cameraYOffset,
                       std::optional<float> rotateTo);
    virtual ~StartGameAnimation();
    StartGameAnimation(const StartGameAnimation&) = delete;
    StartGameAnimation& operator=(const StartGameAnimation&) = delete;

    /// Runs the sequence; `onEnded` is called once the rig has arrived.
    void Play(std::function<void()> onEnded);

    /// Game seconds of the whole sequence at `InitialAnimationSpeed`.
    static float Duration();

    virtual float GetRotationAngle() = 0;
    virtual float GetCameraX() = 0;
    /// The custom height when the level asks for one, else the first active chunk's (or chunk 0's).
    virtual float GetCameraY();

  protected:
    /// The chunk play starts in: list index count - checkpoint.
    PatternController* StartingPattern() const;

    std::function<void()> _animationEnded;
    std::vector<Engine::Ref<PatternController>> _patterns;
    Engine::Ref<Engine::Transform> _cameraParent;
    Configs::LevelFeaturesSettings _levelFeaturesSettings;
    float _cameraYOffset = 0.0f;
    std::optional<float> _rotateTo;
};

/// Around the tower: one full turn (or the turn that ends facing the starting chunk).
class StartAroundTowerGameAnimation final : public StartGameAnimation
{
  public:
    using StartGameAnimation::StartGameAnimation;
    float GetRotationAngle() override;
    float GetCameraX() override { return 0.0f; }
};

/// Between buildings: straight to the starting building's start along the street.
class StartBetweenBuildingsGameAnimation final : public StartGameAnimation
{
  public:
    using StartGameAnimation::StartGameAnimation;
    float GetRotationAngle() override { return 0.0f; }
    float GetCameraX() override;
};

} // namespace Game::StartGame
