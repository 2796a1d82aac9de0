#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/Boosters/BoosterType.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/GameDifficulty.h"
#include "Game/GameLogic.h"
#include "UI/Screens/LevelFlow.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class Camera;
class Canvas;
class GameObject;
class Transform;
} // namespace Engine

namespace Generic
{
class KillCameraFinished;
class TimeController;
} // namespace Generic

namespace UI
{
class BaseScreen;
class GameScreen;
class LevelBar;
class LoseScreen;
class MainMenu;
} // namespace UI

namespace Game
{

namespace Boosters
{
class BoosterManager;
}
namespace Camera
{
class CameraTransformManager;
}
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
namespace Pool
{
class PoolManager;
}

class GameController;
class LevelGenerator;
class Player;
class Timer;
class TouchController;

/// Runs a level from the gameplay scene's start to its reload: the recipe and the generator, the
/// main menu, the start sequence, the fight (GameController), and the win, lose, revive, skip,
/// restart, exit and pause flows. Every flow ends in a reload of the gameplay scene; only what
/// the progress store holds survives it. Published as SceneLinks::LevelController.
class LevelController final : public Engine::Component, public UI::ILevelFlow
{
    SPIRE_COMPONENT_BODY(LevelController)

  public:
    static constexpr const char* GameplayScene = "GameplayScene";

    LevelController();
    ~LevelController() override;

    bool IsGameStarted() const { return _isGameStarted; }
    Player* GetPlayer() const { return _player.Get(); }
    Generic::TimeController* TimeController() const { return _timeController.get(); }
    Engine::Transform* CameraParent() const { return _cameraParent.Get(); }
    Camera::CameraTransformManager* CameraTransformManager() const { return _cameraTransformManager.get(); }
    bool StartLevelAnimationTriggered() const { return _startLevelAnimationTriggered; }
    Boosters::BoosterManager* BoosterManager() const { return _boosterManager.get(); }
    GameController* Fight() const { return _gameController.get(); }
    LevelGenerator* Generator() const { return _levelGenerator.get(); }
    bool IsGamePaused() const { return _isGamePaused; }
    int CurrentLevel() const { return _currentLevel; }

    /// Shared by the path segments of the running level.
    bool AnySegmentInProcess = false;

    void StartGame();
    void OnGameWin();
    void OnGameLose();
    void ExitLevel() override;
    void PauseGame() override;
    void ResumeGame() override;
    bool IsStartAnimationTriggered() const override { return _startLevelAnimationTriggered; }
    /// The lose screen's restart: the same level again from its first chunk.
    static void DidSelectGameOverRestartButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnStartClick();
    void OnBoosterScreenClosed(UI::BaseScreen* screen);
    void OnLevelGenerated();
    void DoStartGameAnimation();
    void OnStartGameAnimationEnded();
    void OnLevelCompletedNextButton(UI::BaseScreen* screen);
    void OnRateScreenClosed(UI::BaseScreen* screen);
    void OnKillCameraEnded(const Generic::KillCameraFinished& e);
    void OnSkipLevel();
    void OnReviveVideoSuccess(std::optional<Boosters::BoosterType> booster);
    void OnPauseChanged(bool paused);
    void OnFocusChanged(bool focused);
    void EndGame();
    static void ReloadScene();

    std::shared_ptr<const Configs::LevelsConfig> ChooseCatalogue() const;
    std::shared_ptr<const Configs::PatternConfigs::PatternsConfig> ChooseRecipe() const;

    // Scene-assigned.
    std::shared_ptr<const Configs::GameSettings> _settings;
    std::shared_ptr<const Configs::LevelsConfig> _levelsConfig;
    std::shared_ptr<const Configs::SkyboxConfig> _skyboxConfig;
    std::shared_ptr<const Configs::GamePrefabs> _prefabs;
    Engine::Ref<Engine::Transform> _platformTransform;
    Engine::Ref<Engine::Transform> _cameraParent;
    Engine::Ref<Engine::Canvas> _mainCanvas;
    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::GameObject> _ballsShooter;
    Engine::Ref<Player> _player;

    // Runtime.
    Engine::Ref<UI::LevelBar> _levelBar;
    Engine::Ref<UI::MainMenu> _mainMenu;
    Engine::Ref<UI::GameScreen> _gameScreen;
    Engine::Ref<UI::BaseScreen> _levelCompletedScreen;
    Engine::Ref<UI::LoseScreen> _gameOverLayer;
    std::unique_ptr<LevelGenerator> _levelGenerator;
    std::unique_ptr<TouchController> _touchController;
    std::unique_ptr<Camera::CameraTransformManager> _cameraTransformManager;
    std::unique_ptr<GameController> _gameController;
    std::unique_ptr<Timer> _timer;
    std::unique_ptr<Generic::TimeController> _timeController;
    std::unique_ptr<Pool::PoolManager> _poolManager;
    int _currentLevel = 1;
    GameDifficulty _difficulty = GameDifficulty::Easy;
    /// The recipe's list and place in the catalogue ("easy 2"), for the run report.
    std::string _recipePlace;
    Configs::LevelFeaturesSettings _levelFeaturesSettings;
    bool _isGameStarted = false;
    GameLogic _initialGameLogic = GameLogic::Default;
    bool _startLevelAnimationTriggered = false;
    bool _isRevived = false;
    int _pauseTimescaleToken = -1;
    std::unique_ptr<Boosters::BoosterManager> _boosterManager;
    bool _isGamePaused = false;
    int _levelJustWon = 0;
    bool _listeningKillCamera = false;
};

} // namespace Game
