#pragma once

#include "Engine/Content/Record.h"

namespace Game::Configs
{

/// Per-recipe switches. Only the custom camera position is read by the game; the others are
/// authored data kept for the level designers.
struct LevelFeaturesSettings
{
    bool _secondBallEnabled = true;
    bool _numbersShown = true;
    bool _bombsEnabled = true;
    int _ballsCount = -1;
    bool _isCustomCameraPosition = false;
    float _customCameraHeight = 0.0f;
    bool _ignoreFixedElementsRandom = false;

    bool SecondBallEnabled() const { return _secondBallEnabled; }
    bool NumbersShown() const { return _numbersShown; }
    bool BombsEnabled() const { return _bombsEnabled; }
    int BallsCount() const { return _ballsCount; }
    /// The camera rig stays at CustomCameraHeight instead of following the chunks.
    bool IsCustomCameraPosition() const { return _isCustomCameraPosition; }
    float CustomCameraHeight() const { return _customCameraHeight; }
    /// A custom camera height counts from here, the height of the tower's first floor.
    static constexpr float CustomCameraHeightBase = 12.12f;
    bool IgnoreFixedElementsRandom() const { return _ignoreFixedElementsRandom; }
};

SPIRE_RECORD(LevelFeaturesSettings, _secondBallEnabled, _numbersShown, _bombsEnabled, _ballsCount,
             _isCustomCameraPosition, _customCameraHeight, _ignoreFixedElementsRandom)

} // namespace Game::Configs
