#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/Configs/PatternConfigs/PatternsConfig.h"
#include "Game/GameDifficulty.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Game
{

namespace Configs
{
struct GamePrefabs;
}

class PatternController;

/// Builds the chunks of one level under the platform, one chunk per frame, and raises
/// LevelGenerated once the last one exists. The chunk list keeps the generation order: index 0 is
/// the first chunk built (the bottom floor, or the building farthest along the street) and the
/// player meets the last one first.
class LevelGenerator
{
  public:
    LevelGenerator(const Configs::PatternConfigs::PatternsConfig& config, Engine::Transform* platform,
                   GameDifficulty difficulty, std::shared_ptr<const Configs::GamePrefabs> gamePrefabs, int currentLevel,
                   int currentRandomLevel, const Configs::LevelFeaturesSettings& featuresSettings);
    virtual ~LevelGenerator() = default;
    LevelGenerator(const LevelGenerator&) = delete;
    LevelGenerator& operator=(const LevelGenerator&) = delete;

    /// Raised once, in the frame after the last chunk was built.
    Engine::Event<> LevelGenerated;

    /// Seeds the shared random generator for the level and builds floor 0 at once.
    void StartGeneration();
    /// Builds the next floor; call once per frame.
    void Update();

    /// The template of a floor: the first-chunk override for the top floor when one is set.
    std::shared_ptr<const Engine::Prefab> GetPatternPrefab(int floorIndex) const;
    /// The recipe's last template.
    std::shared_ptr<const Engine::Prefab> GetRoofPrefab() const;
    /// Creates the roof under the platform; null without a roof template.
    Engine::GameObject* GenerateRoof();

    bool IsGenerationFinished() const { return _isFloorsAnimated && _isFloorsGenerated; }
    float LevelHeight() const { return _levelHeight; }
    std::span<PatternController* const> Patterns() const { return _patterns; }
    bool CountKeys() const { return _needChestKeySpawn; }
    int CountFloors() const { return _countFloors; }
    /// The seed the level was built with (valid after StartGeneration).
    int Seed() const { return _seed; }
    /// Names of the chunks built so far, in generation order.
    std::vector<std::string> PatternNames() const;
    /// The roof's name, or empty before it exists.
    const std::string& RoofName() const { return _roofName; }
    std::span<const std::shared_ptr<const Engine::Prefab>> Templates() const { return _patternGOs; }

  protected:
    virtual void GenerateFloor(int floorIndex) = 0;

    /// Creates a floor's template under the platform, named after it, prepared and initialised;
    /// null (logged) when the template is missing or has no PatternController.
    PatternController* InstantiateFloor(int floorIndex);

    Engine::Ref<Engine::Transform> _platform;
    Configs::LevelFeaturesSettings _featuresSettings;
    bool _isFloorsAnimated = false;
    bool _isFloorsGenerated = false;
    float _levelHeight = 0.0f;
    std::vector<PatternController*> _patterns;
    Configs::PatternConfigs::TemplateList _patternGOs;
    int _currentFloor = 0;
    GameDifficulty _difficulty;
    int _countFloors = 0;
    std::shared_ptr<const Configs::GamePrefabs> _gamePrefabs;
    bool _needChestKeySpawn = false;
    int _chestKeyFloor = -1;
    int _seed = 0;
    std::string _roofName;
};

/// Around the tower: floors stacked on the platform, the roof on top.
class TowerLevelGenerator final : public LevelGenerator
{
  public:
    using LevelGenerator::LevelGenerator;

  protected:
    void GenerateFloor(int floorIndex) override;
};

/// Between buildings: every building on the platform, side by side along X, each with its roof.
class StreetLevelGenerator final : public LevelGenerator
{
  public:
    using LevelGenerator::LevelGenerator;
    static constexpr float _xOffset = 14.0f;

  protected:
    void GenerateFloor(int floorIndex) override;
};

} // namespace Game
