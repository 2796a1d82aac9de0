#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Vector3.h"
#include "Game/Configs/CatalogueChecks.h"

#include <string_view>

namespace Game::Configs
{

/// How the player's gun and the tap area behave, loaded from "Configs/ShootModeConfig". The gun
/// shooter takes the bomb index, the explosions flag and the four shoot timings; the game
/// controller takes the tap area. `_ballSpeed` is the enemy bullets' flight speed.
class ShootModeConfig
{
  public:
    static constexpr std::string_view ResourcePath = "Configs/ShootModeConfig";

    float BallSpeed() const { return _ballSpeed; }
    float BallSize() const { return _ballSize; }
    float BurstReloadTime() const { return _burstReloadTime; }
    int BombConfigIndex() const { return _bombConfigIndex; }
    bool ExplosionsEnabled() const { return _explosionsEnabled; }
    float TimescaleRotationDuration() const { return _timescaleRotationDuration; }
    const Engine::AnimationCurve& TimescaleRotationCurve() const { return _timescaleRotationCurve; }
    /// Game seconds from an accepted tap to the first bullet.
    float ShootDelay() const { return _shootDelay; }
    float ShootAnimationDelay() const { return _shootAnimationDelay; }
    float ShootAnimationWaitTime() const { return _shootAnimationWaitTime; }
    float ShootAnimationResetTime() const { return _shootAnimationResetTime; }
    Engine::Vector4 ScreenShootRect() const { return _screenShootRect; }
    float ScreenShootRadius() const { return _screenShootRadius; }

    /// Throws Engine::FieldError for a negative time or speed, or a negative bomb index.
    void Validate() const;

    friend void from_json(const Engine::Json& json, ShootModeConfig& value);
    friend void to_json(Engine::Json& json, const ShootModeConfig& value);

  private:
    float _ballSpeed = 5.0f;
    float _ballSize = 0.5f;
    float _burstReloadTime = 0.1f;
    int _bombConfigIndex = 8;
    bool _explosionsEnabled = false;
    float _timescaleRotationDuration = 0.0f;
    Engine::AnimationCurve _timescaleRotationCurve;
    float _shootDelay = 0.0f;
    float _shootAnimationDelay = 0.0f;
    float _shootAnimationWaitTime = 0.0f;
    float _shootAnimationResetTime = 0.0f;
    Engine::Vector4 _screenShootRect{};
    float _screenShootRadius = 0.0f;
};
SPIRE_RECORD(ShootModeConfig, _ballSpeed, _ballSize, _burstReloadTime, _bombConfigIndex, _explosionsEnabled,
             _timescaleRotationDuration, _timescaleRotationCurve, _shootDelay, _shootAnimationDelay,
             _shootAnimationWaitTime, _shootAnimationResetTime, _screenShootRect, _screenShootRadius)

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::ShootModeConfig)
