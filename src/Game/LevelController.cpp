/*
 * Runs one attempt at a level, from scene load to the next load. Start sets up the services, picks
 * a recipe and starts building chunks, and Update drives the generator. A click on the menu, or a
 * revive, leads through the opening animation to StartGame, which hands the level to the
 * GameController. Its win and lose events come back here, where the result goes into Var and a
 * screen is shown whose outcome ends in ReloadScene. What must survive that reload therefore lives
 * in Var or GlobalSettings; the members last for one attempt.
 */
#include "Game/LevelController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/UI/Canvas.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sounds.h"
#include "Game/Boosters/BoosterManager.h"
#include "Game/Camera/CameraMovement.h"
#include "Game/Camera/CameraRotation.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/GamePrefabs.h"
#include "Game/Configs/GameSettings.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Configs/SkyboxConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/GameController.h"
#include "Game/LevelGenerator.h"
#include "Game/LevelRecipes.h"
#include "Game/ModeServicesFabric.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternController.h"
#include "Game/Player.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/RunReport.h"
#include "Game/Shooters/Shooter.h"
#include "Game/Shooters/ShooterFabric.h"
#include "Game/StartGame/CustomGameLogic.h"
#include "Game/Timer.h"
#include "Game/TouchController.h"
#include "Game/WeaponHolder.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "SceneLinks.h"
#include "SceneLoader.h"
#include "Sdk/Orbik.h"
#include "UI/BaseScreen.h"
#include "UI/Elements/LevelProgress.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/GameScreen.h"
#include "UI/Screens/IWinScreen.h"
#include "UI/Screens/LevelBar.h"
#include "UI/Screens/LevelFlow.h"
#include "UI/Screens/LoseScreen.h"
#include "UI/Screens/MainMenu.h"
#include "UI/UIPrefabMapping.h"
#include "Utils/PlatformUtils.h"
#include "Var.h"

#include <exception>
#include <limits>

namespace Game
{

using Engine::Log;

SPIRE_COMPONENT(LevelController, _settings, _levelsConfig, _skyboxConfig, _prefabs, _platformTransform, _cameraParent,
                _mainCanvas, _mainCamera, _ballsShooter, _player)

namespace
{
constexpr const char* kInterstitialLevelCompleted = "ad_interstitial_level_completed";

// Where the recipe sits in the catalogue ("easy 2": the second of the easy list), so that runs
// can be told apart by recipe from outside.
std::string RecipePlace(const Configs::LevelsConfig& config, const Configs::PatternsConfigRef& recipe)
{
    // Searched in this order and the first match wins, so a recipe listed as both easy and hard is
    // reported as easy. Without a match the place is empty.
    const std::pair<const char*, std::span<const Configs::PatternsConfigRef>> lists[] = {
        {"tutorial", config.TutorialLevels()},
        {"easy", config.EasyLevels()},
        {"normal", config.NormalLevels()},
        {"hard", config.HardLevels()}};
    for (const auto& [name, list] : lists)
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == recipe)
                return std::string(name) + " " + std::to_string(i + 1);
    return {};
}

const char* DifficultyName(GameDifficulty difficulty)
{
    switch (difficulty)
    {
        case GameDifficulty::Tutorial:
            return "tutorial";
        case GameDifficulty::Easy:
            return "easy";
        case GameDifficulty::Normal:
            return "normal";
        case GameDifficulty::Hard:
            return "hard";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

// Null when there is no screen manager, when the screen could not be shown, or when it is not a T.
// In the last case the screen is open all the same. Callers have to check the result.
template <class T> T* ShowScreen(UI::UIScreens type)
{
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    return screens ? dynamic_cast<T*>(screens->Show(type, false)) : nullptr;
}
} // namespace

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above provide.
LevelController::LevelController() = default;
LevelController::~LevelController() = default;

void LevelController::Awake()
{
    // Started straight into this scene (no loading scene): load what boot would have handed over,
    // before the player and the screens wake up and look for them.
    try
    {
        // Each asset is loaded only when nobody has set it, so what boot handed over is kept. One
        // try block covers them all: the first load that throws is logged and those after it are
        // not attempted.
        if (!GlobalSettings::weaponCustomizationConfig)
            GlobalSettings::SetWeaponConfig(Engine::Resources::Load<Configs::WeaponCustomizationConfig>(
                Configs::WeaponCustomizationConfig::ResourcePath));
        if (!GlobalSettings::characterCustomizationConfig)
            GlobalSettings::SetCharactersConfig(Engine::Resources::Load<Configs::CharacterCustomizationConfig>(
                Configs::CharacterCustomizationConfig::ResourcePath));
        if (!GlobalSettings::bombCustomizationConfig)
            GlobalSettings::SetBombConfig(Engine::Resources::Load<Configs::BombCustomizationConfig>(
                Configs::BombCustomizationConfig::ResourcePath));
        if (!Pool::PoolManager::Config())
            Pool::PoolManager::SetPoolConfig(Engine::Resources::Load<Pool::PoolConfig>(Pool::PoolConfig::ResourcePath));
        if (!UI::ScreenManager::Mapping())
            UI::ScreenManager::SetMapping(
                Engine::Resources::Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::ResourcePath));
    }
    catch (const std::exception& e)
    {
        Log::Error("Level: {}", e.what());
    }
}

void LevelController::Start()
{
    // Published before any screen is shown, so that code running while a screen opens can already
    // reach the level.
    SceneLinks::LevelController = this;
    UI::ILevelFlow::SetCurrent(this);
    // EndGame puts this back, so a change of game logic during the level does not carry over into
    // the next one.
    _initialGameLogic = GlobalSettings::GameLogicType;
    // Null means that the catalogue set in the scene stays in use.
    if (auto catalogue = ChooseCatalogue())
        _levelsConfig = std::move(catalogue);

    // Read once and cleared, so that only this load counts as a revive. OnReviveVideoSuccess sets
    // it just before it reloads the scene.
    _isRevived = Var::IsRevived();
    Var::SetIsRevived(false);

    // Starts at normal speed whatever the attempt before left behind.
    Engine::Time::SetTimeScale(1.0f);
    Engine::Platform::SetTargetFrameRate(GlobalSettings::PerformanceTargetFps);
    Engine::Platform::SetNeverSleep(true);

    SceneLinks::InitMainCamera(_mainCamera.Get());
    if (Engine::Canvas* canvas = _mainCanvas.Get())
        SceneLinks::Canvas = canvas;

    _timer = std::make_unique<Timer>();
    _poolManager = std::make_unique<Pool::PoolManager>();

    Audio::AudioManager::Create();
    Audio::AudioManager::EnableSounds(Var::SoundEnabled());
    Audio::AudioManager::EnableMusic(Var::MusicEnabled());
    Engine::Haptics::SetHapticsEnabled(Var::HapticEnabled());

    _currentLevel = Var::CurrentLevel();
    // Fixed for this attempt; the change made when the level ends counts from the next load.
    _difficulty = GlobalSettings::GetGameDifficulty();
    _boosterManager = std::make_unique<Boosters::BoosterManager>();
    _gameScreen = ShowScreen<UI::GameScreen>(UI::UIScreens::GameScreen);

    // Needs the catalogue, _currentLevel and _difficulty, so it has to come after all three are
    // set.
    const auto recipe = ChooseRecipe();
    if (recipe && _levelsConfig)
    {
        _levelFeaturesSettings = recipe->GetLevelFeaturesSettings();
        _recipePlace = RecipePlace(*_levelsConfig, recipe);
        const int randomLevel = LevelRecipes::RandomPatternLevel(*_levelsConfig, _currentLevel);
        try
        {
            _levelGenerator = ModeServicesFabric::GetLevelGenerator(
                GlobalSettings::GameMode, *recipe, _platformTransform.Get(), _difficulty, _prefabs, _currentLevel,
                randomLevel, false, _levelFeaturesSettings);
        }
        catch (const std::exception& e)
        {
            // A broken template or an unknown mode stops this level, not the game.
            Log::Error("Level {} could not be built: {}", _currentLevel, e.what());
            _levelGenerator.reset();
        }
    }
    else
        Log::Error("Level {}: no recipe to build it from", _currentLevel);

    _levelBar = ShowScreen<UI::LevelBar>(UI::UIScreens::LevelBar);
    if (UI::LevelBar* bar = _levelBar.Get())
    {
        bar->SetLevel(_currentLevel, _levelGenerator ? _levelGenerator->CountFloors() : 0, false);
        // StartFromChunk counts from 1 and progress from 0: starting at chunk 3 shows two chunks
        // as done.
        bar->SetProgress(Var::StartFromChunk() - 1);
    }

    _touchController = std::make_unique<TouchController>(PlatformUtils::IsMobile());
    // A revived player gets no menu; OnLevelGenerated starts the animation instead.
    if (!_isRevived)
    {
        _mainMenu = ShowScreen<UI::MainMenu>(UI::UIScreens::MainMenu);
        if (UI::MainMenu* menu = _mainMenu.Get())
            menu->StartClicked.Add(this, &LevelController::OnStartClick);
    }
    if (_levelGenerator)
    {
        try
        {
            _levelGenerator->StartGeneration();
            _levelGenerator->LevelGenerated.Add(this, &LevelController::OnLevelGenerated);
        }
        catch (const std::exception& e)
        {
            Log::Error("Level {} could not be built: {}", _currentLevel, e.what());
            // From here on a null generator stands for "no level": OnStartClick,
            // DoStartGameAnimation and StartGame all return early, while the scene itself keeps
            // running.
            _levelGenerator.reset();
        }
    }
    _cameraTransformManager =
        ModeServicesFabric::GetCameraTransformManager(GlobalSettings::GameMode, _cameraParent.Get());
    _timeController = std::make_unique<Generic::TimeController>();
    // Made now but idle: Update and LateUpdate leave it alone until StartGame has filled it in and
    // set _isGameStarted.
    _gameController = std::make_unique<GameController>();

    // With no skies listed the current one stays, and no index is drawn for an empty list.
    if (_skyboxConfig && !_skyboxConfig->Skyboxes().empty())
    {
        const auto skies = _skyboxConfig->Skyboxes();
        Engine::RenderSettings::Current().sky =
            skies[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(skies.size())))];
    }
    StartGame::CustomGameLogic::StartLevel(_levelBar.Get() ? &_levelBar->GetGameObject() : nullptr);
    // After the recipe was chosen: a later load of this level replays the same chunks.
    Var::SetIsRestarted(true);
    if (!GlobalSettings::ShowBanners)
        Orbik::hideBanner();

    // These signals belong to the platform and outlive the scene, so OnDestroy has to remove both
    // again.
    Engine::Platform::PauseChanged().Add(this, &LevelController::OnPauseChanged);
    Engine::Platform::FocusChanged().Add(this, &LevelController::OnFocusChanged);
}

// Returns the catalogue named in the settings, or null when the caller should keep the one from
// the scene. Each obstacle is put into words in `problem`, so that one log line at the end can say
// what went wrong.
std::shared_ptr<const Configs::LevelsConfig> LevelController::ChooseCatalogue() const
{
    const std::string asset = GlobalSettings::LevelConfigAsset();
    std::string problem;
    // The first check that fails names the problem. A path that is set but gives an empty asset
    // name counts as refused, and no more than 120 characters of it are logged because a remote
    // value can have any length.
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
            problem = "'" + asset + "' did not load: " + e.what();
        }
    }
    // Both ways out return null. The difference is how serious it is: an error when nothing can be
    // built, a warning when the fallback takes over.
    if (!_levelsConfig)
    {
        Log::Error("Level catalogue: {}, and the scene has no fallback; nothing to build", problem);
        return nullptr;
    }
    // A bad remote value must not leave the player without a level.
    Log::Warning("Level catalogue: {}; playing the scene's fallback '{}'", problem,
                 Engine::Content::AssetPathOf(_levelsConfig.get()));
    return nullptr;
}

std::shared_ptr<const Configs::PatternConfigs::PatternsConfig> LevelController::ChooseRecipe() const
{
    if (!_levelsConfig)
        return nullptr;
    // The recipe is drawn from a seed of its own, saved with the chunk sequence: a replay (a
    // restart of an unbeaten level, perhaps in a later launch) must rebuild the saved chunks from
    // the same recipe, while a new level takes its seed from this launch's generator.
    const bool isReplay = Var::IsRestarted() && !Var::RestartRandomSequence().empty();
    int seed = Var::RestartRecipeSeed();
    // The restarted flag alone does not make a replay, since Start sets it on each load; there
    // must be a saved chunk sequence as well. Otherwise a new seed is drawn and stored at once, so
    // that a later replay can find it.
    if (!isReplay)
    {
        seed = Engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        Var::SetRestartRecipeSeed(seed);
    }
    // The saved seed governs the recipe draw and nothing else. Without putting the state back,
    // random draws after this point would repeat on each replay, because they would continue from
    // the same seed.
    const Engine::Random::State launchState = Engine::Random::GetState();
    Engine::Random::InitState(seed);
    auto recipe = LevelRecipes::GetPatterns(*_levelsConfig, _currentLevel, _difficulty);
    Engine::Random::SetState(launchState);
    return recipe;
}

void LevelController::OnLevelGenerated()
{
    // Wanted once per scene.
    _levelGenerator->LevelGenerated.Remove(this, &LevelController::OnLevelGenerated);
    if (Engine::Transform* rig = _cameraParent.Get())
    {
        // Lifts the rig to the height of the finished level and keeps its x and z. This has to
        // wait for the generator, as the height is not known earlier.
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
    report.recipe = _recipePlace;
    report.difficulty = DifficultyName(_difficulty);
    RunReport::SetGeneratedLevel(std::move(report));
    Log::Info("Level {} generated: {} floors, {} high", _currentLevel, _levelGenerator->CountFloors(),
              _levelGenerator->LevelHeight());
    // With a menu the click starts the level. A revived player has none, so the end of generation
    // is the signal.
    if (_isRevived)
        DoStartGameAnimation();
}

void LevelController::OnStartClick()
{
    // Clicks are ignored while chunks are still being built, and for good if there is no level.
    if (!_levelGenerator || !_levelGenerator->IsGenerationFinished())
        return; // stays subscribed: a later click starts
    if (UI::MainMenu* menu = _mainMenu.Get())
        menu->StartClicked.Remove(this, &LevelController::OnStartClick);
    UI::MainMenu* menu = _mainMenu.Get();
    if (!menu)
        return;
    menu->Close();
    // Dropped right after closing, so a further call finds no menu and returns above.
    _mainMenu.Reset();
    // Without an offer the level starts directly. The same happens below when the offer screen
    // cannot be shown, so the player is not left with neither menu nor level.
    if (!_boosterManager || !_boosterManager->CurrentBoosterOffer())
    {
        DoStartGameAnimation();
        return;
    }
    UI::BaseScreen* offer = ShowScreen<UI::BaseScreen>(UI::UIScreens::BuyBoosterScreen);
    if (!offer)
    {
        DoStartGameAnimation();
        return;
    }
    offer->onClose.Add(this, &LevelController::OnBoosterScreenClosed);
}

// What the player chose on the offer is not looked at here: closing it is enough to start.
void LevelController::OnBoosterScreenClosed(UI::BaseScreen*)
{
    DoStartGameAnimation();
}

// Reached from the menu click, from the closed booster offer or from the end of generation after a
// revive. The flag lets it through once per scene.
void LevelController::DoStartGameAnimation()
{
    if (_startLevelAnimationTriggered || !_levelGenerator)
        return;
    if (UI::LevelBar* bar = _levelBar.Get())
        bar->EnableProgress(true);
    const auto patterns = _levelGenerator->Patterns();
    // Stays empty between buildings, without chunks, or when the starting chunk has no round
    // bounds; the animation is then given no angle to turn to.
    std::optional<float> rotateTo;
    if (GlobalSettings::GameMode == GameMode::AroundTower && !patterns.empty())
    {
        const int count = static_cast<int>(patterns.size());
        // Chunks are played from the end of the list towards its front. Of 5 chunks, start chunk 1
        // is index 4 and start chunk 5 is index 0; a stored 7 is clamped to 5 and also gives index
        // 0.
        const int index = count - std::clamp(Var::StartFromChunk(), 1, count);
        if (const PatternController* start = patterns[static_cast<size_t>(index)])
            if (const auto* bounds = start->GetComponent<PatternBounds::RoundPatternBounds>())
                rotateTo = Engine::Vector3::Angle({0.0f, 0.0f, -1.0f}, bounds->PatternStartDirection());
    }
    StartGame::CustomGameLogic::StartLevelAnimation(
        GlobalSettings::GameMode, patterns, _cameraParent.Get(), _levelFeaturesSettings,
        _settings ? _settings->CameraYOffset() : 0.0f, rotateTo, [this] { OnStartGameAnimationEnded(); });
    // Also switches Update from the camera's waiting movement to the one used after the start.
    _startLevelAnimationTriggered = true;
}

void LevelController::OnStartGameAnimationEnded()
{
    StartGame();
}

// Copies everything the fight needs into the GameController and starts it. All fields have to be
// set before Begin, which is therefore the last call.
void LevelController::StartGame()
{
    if (_isGameStarted || !_gameController || !_levelGenerator)
        return;
    _isGameStarted = true;
    GameController& fight = *_gameController;
    fight.CurrentLevel = _currentLevel;
    fight.IsBonusLevel = false;
    fight.CurrentGameMode = GlobalSettings::GameMode;
    fight.Patterns.assign(_levelGenerator->Patterns().begin(), _levelGenerator->Patterns().end());
    fight.BallsShooter = _ballsShooter.Get() ? &_ballsShooter->GetTransform() : nullptr;
    fight.Prefabs = _prefabs;
    fight.Touch = _touchController.get();
    fight.Camera = _mainCamera.Get();
    fight.CameraParent = _cameraParent.Get();
    fight.LevelBar = _levelBar.Get();
    fight.CameraYOffset = _settings ? _settings->CameraYOffset() : 0.0f;
    fight.GameScreen = _gameScreen.Get();
    fight.Difficulty = _difficulty;
    fight.LevelFeatures = _levelFeaturesSettings;
    // Reduced to one or none: any non-zero result counts as a single key.
    fight.CountChestKeys = _levelGenerator->CountKeys() ? 1 : 0;
    // Connected before Begin, so that a result raised right away is not lost. EndGame disconnects
    // both.
    fight.GameLose.Add(this, &LevelController::OnGameLose);
    fight.GameWin.Add(this, &LevelController::OnGameWin);

    try
    {
        auto config = Engine::Resources::Load<Configs::ShootModeConfig>(Configs::ShootModeConfig::ResourcePath);
        WeaponHolder* holder = SceneLinks::WeaponHolder.Get();
        // Without a weapon holder the fabric is given a null weapon.
        Shooters::WeaponData* weapon = holder ? holder->UpdateWeapon() : nullptr;
        fight.Shooters = Shooters::ShooterFabric::GetShooters(
            GlobalSettings::GameLogicType, *config, weapon, fight.BallsShooter.Get(),
            _prefabs ? _prefabs->BulletPrefab() : nullptr, _player.Get() ? &_player->GetTransform() : nullptr,
            _prefabs ? _prefabs->BombPrefab() : nullptr);
    }
    catch (const std::exception& e)
    {
        // The failure is logged and the level still begins, with Shooters left as they were.
        Log::Error("Level {}: the guns could not be made: {}", _currentLevel, e.what());
    }
    RunReport::BeginLevel();
    fight.Begin();
}

void LevelController::Update()
{
    // Timer and touch go first, so that the fight works with this frame's input. The camera comes
    // last and follows whatever Tick has changed.
    if (_timer)
        _timer->Update();
    if (_touchController)
        _touchController->Update();
    if (_levelGenerator)
    {
        try
        {
            _levelGenerator->Update();
        }
        catch (const std::exception& e)
        {
            Log::Error("Level {} could not be built: {}", _currentLevel, e.what());
            // Same outcome as a failure in Start: the level is dropped, and later frames skip this
            // block.
            _levelGenerator.reset();
        }
    }
    if (_isGameStarted && _gameController)
        _gameController->Tick();
    if (_cameraTransformManager)
    {
        if (_startLevelAnimationTriggered)
            _cameraTransformManager->UpdateAfterStart();
        else
            _cameraTransformManager->UpdateBeforeStart();
    }
}

void LevelController::LateUpdate()
{
    // When Tick ended the level earlier in this frame the flag is already down, and LateTick does
    // not run on a controller that was shut down.
    if (_isGameStarted && _gameController)
        _gameController->LateTick();
}

// Shared by win, loss and leaving the level. It stops the fight but leaves scene and screens
// standing, so the caller decides what comes next.
void LevelController::EndGame()
{
    GlobalSettings::GameLogicType = _initialGameLogic;
    StartGame::CustomGameLogic::EndGame();
    if (_gameController)
    {
        // Disconnected before DeInit, so that shutting down cannot report a second result. The
        // controller object itself is kept until OnDestroy, because its own event may be what
        // brought us here.
        _gameController->GameLose.Remove(this, &LevelController::OnGameLose);
        _gameController->GameWin.Remove(this, &LevelController::OnGameWin);
        _gameController->DeInit();
    }
    // Slows the camera to a tenth instead of stopping it: a speed of 5 becomes 0.5. Each call
    // multiplies again.
    if (_cameraTransformManager)
        _cameraTransformManager->SetMoveSpeed(_cameraTransformManager->MoveSpeed() * 0.1f);
    // With the flag down the ticks stop, losing focus no longer opens the pause screen, and
    // OnDestroy does not shut the controller down a second time.
    _isGameStarted = false;
}

void LevelController::OnGameWin()
{
    RunReport::AddEndedLevel(_currentLevel, true);
    EndGame();
    // Drops all time scale requests at once. After a loss this waits until the kill camera has
    // finished.
    if (_timeController)
        _timeController->Clear();
    if (Player* player = _player.Get())
        player->Deactivate();
    Audio::AudioManager::Play(Audio::Sounds::GameWin);
    if (Engine::GameObject* shooter = _ballsShooter.Get())
        shooter->SetActive(false);
    if (UI::GameScreen* screen = _gameScreen.Get())
        screen->DeactivateLastBallTimer();

    Var::SetWinStreak(Var::WinStreak() + 1);
    Var::SetLoseStreak(0);
    // Takes the number of the level just played, so it must run before the increment. Winning
    // level 7 passes 7 here, keeps 7 in _levelJustWon and stores 8 as the current level before any
    // screen opens.
    GlobalSettings::ChangeGameDifficulty(_currentLevel);
    _levelJustWon = _currentLevel;
    _currentLevel += 1;
    Var::SetCurrentLevel(_currentLevel);
    // The weapon booster is used up by a win; the lose handler leaves it in place.
    if (_boosterManager)
        _boosterManager->RemoveBooster(Boosters::BoosterType::Weapon);

    // Without the HUD nobody can press a button, so the steps that follow the win screen are cut
    // down to booster progress and a reload.
    if (!GlobalSettings::HudEnabled)
    {
        Var::IncrementBoosterProgress(_levelJustWon);
        ReloadScene();
        return;
    }
    if (UI::LevelBar* bar = _levelBar.Get())
        bar->GetGameObject().SetActive(false);
    UI::BaseScreen* screen = ShowScreen<UI::BaseScreen>(UI::UIScreens::LevelCompleteScreen);
    // The same object is used through two types: IWinScreen to fill it in, BaseScreen to hear when
    // it closes.
    auto* winScreen = dynamic_cast<UI::IWinScreen*>(screen);
    if (!winScreen)
    {
        // No level-complete screen: go on as if it had been closed.
        OnLevelCompletedNextButton(nullptr);
        return;
    }
    _levelCompletedScreen = screen;
    winScreen->Init(_levelJustWon, _gameController ? _gameController->EnemiesCount() : 0,
                    _gameController ? _gameController->HostagesCount() : 0);
    screen->onClose.Add(this, &LevelController::OnLevelCompletedNextButton);
}

void LevelController::OnLevelCompletedNextButton(UI::BaseScreen*)
{
    // EndGame has done this already; repeating it undoes a change made while the win screen was
    // open.
    GlobalSettings::GameLogicType = _initialGameLogic;
    Var::IncrementBoosterProgress(_levelJustWon);
    // One configured level leads to the rating screen first. The interstitial and the reload then
    // follow in OnRateScreenClosed, so both paths end the same way.
    if (_levelJustWon != RemoteConfigWrapper::RateUsAfterLevel())
    {
        Orbik::showInterstitial(kInterstitialLevelCompleted);
        ReloadScene();
        return;
    }
    if (GlobalSettings::ShowBanners)
        Orbik::showBanner();
    UI::BaseScreen* rate = ShowScreen<UI::BaseScreen>(UI::UIScreens::AndroidRateGameScreen);
    if (!rate)
    {
        // Goes on as if the rating screen had been closed; otherwise nothing would load the next
        // level.
        OnRateScreenClosed(nullptr);
        return;
    }
    rate->onClose.Add(this, &LevelController::OnRateScreenClosed);
}

void LevelController::OnRateScreenClosed(UI::BaseScreen*)
{
    Orbik::showInterstitial(kInterstitialLevelCompleted);
    ReloadScene();
}

void LevelController::OnGameLose()
{
    RunReport::AddEndedLevel(_currentLevel, false);
    EndGame();
    Audio::AudioManager::Play(Audio::Sounds::GameOver);
    // The lose screen waits for the kill camera to finish. Streaks and difficulty are updated
    // right away and do not depend on that event.
    Generic::GlobalEventDispatcher::Instance().AddListener(this, &LevelController::OnKillCameraEnded);
    _listeningKillCamera = true;
    Var::SetLoseStreak(Var::LoseStreak() + 1);
    Var::SetWinStreak(0);
    // The level number stays as it is, so the reload plays the same level again, at the difficulty
    // set here.
    GlobalSettings::ChangeGameDifficulty(_currentLevel);
}

void LevelController::OnKillCameraEnded(const Generic::KillCameraFinished& e)
{
    // Removed on the first event, so the lose screen cannot be opened twice.
    Generic::GlobalEventDispatcher::Instance().RemoveListener(this, &LevelController::OnKillCameraEnded);
    _listeningKillCamera = false;
    if (_timeController)
        _timeController->Clear();
    if (!GlobalSettings::HudEnabled)
    {
        Var::IncrementBoosterProgress(_currentLevel);
        ReloadScene();
        return;
    }
    UI::LoseScreen* lose = ShowScreen<UI::LoseScreen>(UI::UIScreens::GameOverScreen);
    if (!lose)
    {
        // No lose screen to choose from: the restart is the one choice that always exists.
        DidSelectGameOverRestartButton();
        return;
    }
    _gameOverLayer = lose;
    UI::GameOverInfo info;
    info.Level = _currentLevel;
    // Without a bar or its progress element the info keeps its default progress.
    if (const UI::LevelBar* bar = _levelBar.Get())
        if (const UI::Elements::LevelProgress* progress = bar->ProgressComponent())
        {
            info.Progress = progress->Progress();
            info.ProgressPoints = progress->ProgressPoints();
        }
    info.Reason = e.Reason();
    lose->SetGameOverInfo(info);
    lose->RestartButtonClicked.AddListener([] { DidSelectGameOverRestartButton(); }, this);
    lose->SkipButtonVideoSuccess.Add(this, &LevelController::OnSkipLevel);
    lose->ReviveButtonVideoSuccess.Add(this, &LevelController::OnReviveVideoSuccess);
    if (UI::LevelBar* bar = _levelBar.Get())
        bar->Close();
}

// Restarts the level from its first chunk. It is static and so reads the level from Var. The
// restarted flag stays set, which lets ChooseRecipe rebuild the same level.
void LevelController::DidSelectGameOverRestartButton()
{
    Var::ResetStartFromChunk();
    Var::IncrementBoosterProgress(Var::CurrentLevel());
    ReloadScene();
}

void LevelController::OnSkipLevel()
{
    RunReport::MarkLastSkipped();
    // Cleared so that the next level draws a new seed instead of replaying the chunks of the
    // skipped one.
    Var::SetIsRestarted(false);
    Var::ResetStartFromChunk();
    Var::SetGameoversInARowCount(0);
    _currentLevel += 1;
    Var::SetCurrentLevel(_currentLevel);
    // The level has just been raised, so this names the skipped one: skipping 7 stores 8 and
    // passes 7.
    Var::IncrementBoosterProgress(_currentLevel - 1);
    ReloadScene();
}

void LevelController::OnReviveVideoSuccess(std::optional<Boosters::BoosterType> booster)
{
    if (booster && _boosterManager)
        _boosterManager->AddBooster(*booster);
    // Start reads this after the reload and leaves out the menu. StartFromChunk is not reset here,
    // unlike on a restart, so the player goes on from the stored chunk.
    Var::SetIsRevived(true);
    ReloadScene();
}

// Leaves without a result: streaks, difficulty and the run report are not touched.
void LevelController::ExitLevel()
{
    EndGame();
    ReloadScene();
}

void LevelController::PauseGame()
{
    // A second pause would overwrite the token of the first request, which could then never be
    // removed.
    if (_isGamePaused || !_timeController)
        return;
    _pauseTimescaleToken = _timeController->AddRequest(0.0f, Generic::TimeController::Priority::GamePause, 1.0f);
    _isGamePaused = true;
}

void LevelController::ResumeGame()
{
    if (!_isGamePaused)
        return;
    // Takes back only the request made by PauseGame, so other requests on the time scale stay in
    // force.
    if (_timeController)
        _timeController->RemoveRequest(_pauseTimescaleToken);
    _pauseTimescaleToken = -1;
    _isGamePaused = false;
}

void LevelController::OnPauseChanged(bool paused)
{
    // Acts only during a fight. Coming back to the app does not resume the game; that takes a call
    // to ResumeGame.
    if (paused && _isGameStarted && !_isGamePaused)
    {
        ShowScreen<UI::BaseScreen>(UI::UIScreens::PauseScreen);
        PauseGame();
    }
}

void LevelController::OnFocusChanged(bool focused)
{
    // Losing focus counts as a pause. When the platform sends both signals, _isGamePaused keeps
    // the second from opening another pause screen.
    OnPauseChanged(!focused);
}

void LevelController::ReloadScene()
{
    SceneLoader::Load(GameplayScene);
}

void LevelController::OnDestroy()
{
    Engine::Platform::PauseChanged().Remove(this, &LevelController::OnPauseChanged);
    Engine::Platform::FocusChanged().Remove(this, &LevelController::OnFocusChanged);
    // Empties the whole bus, not just this object's listener, so a kill camera listener still
    // waiting goes as well.
    Generic::GlobalEventDispatcher::Instance().Clear();
    // Cleared only while it still points here, so a controller that has registered since is not
    // unlinked.
    if (SceneLinks::LevelController.Get() == this)
        SceneLinks::LevelController.Reset();
    // Needed when the scene goes away in the middle of a fight; after EndGame the flag is down and
    // this is skipped.
    if (_isGameStarted && _gameController)
        _gameController->DeInit();
    // The controller goes before the pool, time and timer services are shut down, so it cannot
    // outlast them.
    _gameController.reset();
    if (_poolManager)
        _poolManager->DeInit();
    if (_timeController)
        _timeController->DeInit();
    if (_timer)
        _timer->DeInit();
}

} // namespace Game
