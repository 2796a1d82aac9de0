#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/GameDifficulty.h"

#include <memory>

namespace Engine
{
class Transform;
}

namespace Game
{

namespace Configs
{
namespace PatternConfigs
{
class PatternsConfig;
}
struct GamePrefabs;
struct GameSettings;
struct LevelsConfig;
struct SkyboxConfig;
} // namespace Configs

class LevelGenerator;

/// Builds the stored level in the gameplay scene and shows it: the recipe, the generator, the sky
/// and the camera rig's height, as the level flow does at scene start. Stands in until the level
/// flow owns the scene.
class LevelPreviewController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(LevelPreviewController)

  public:
    LevelPreviewController();
    ~LevelPreviewController() override;

    LevelGenerator* Generator() const { return _levelGenerator.get(); }

    void Start() override;
    void Update() override;

  private:
    void OnLevelGenerated();
    /// The catalogue the remote configuration names, else the scene's fallback (with a warning).
    std::shared_ptr<const Configs::LevelsConfig> ChooseCatalogue() const;
    /// The recipe of the stored level from the chosen catalogue.
    std::shared_ptr<const Configs::PatternConfigs::PatternsConfig> ChooseRecipe(GameDifficulty difficulty) const;

    std::shared_ptr<const Configs::GameSettings> _settings;
    /// Played when the remote catalogue name is missing, refused or names no catalogue.
    std::shared_ptr<const Configs::LevelsConfig> _fallbackLevelsConfig;
    /// The catalogue in use (not a content field).
    std::shared_ptr<const Configs::LevelsConfig> _levelsConfig;
    std::shared_ptr<const Configs::SkyboxConfig> _skyboxConfig;
    std::shared_ptr<const Configs::GamePrefabs> _prefabs;
    Engine::Ref<Engine::Transform> _platformTransform;
    Engine::Ref<Engine::Transform> _cameraParent;

    std::unique_ptr<LevelGenerator> _levelGenerator;
    int _currentLevel = 1;
};

} // namespace Game
