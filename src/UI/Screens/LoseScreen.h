#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "Game/Boosters/BoosterType.h"
#include "UI/BaseScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Button;
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Generic
{
// Defined with the game events; declared here so the screen does not depend on them.
enum class GameOverReason;
} // namespace Generic

namespace UI
{

namespace Elements
{
class IngameCoinsHeader;
class LevelProgress;
class SimpleRewardedButtonHandler;
namespace LoseScreen
{
class BaseLoseScreenHeader;
}
} // namespace Elements

/// What the level controller tells the lose screen about the lost level.
struct GameOverInfo
{
    int Level = 1;
    /// Progress points reached, out of ProgressPoints.
    int Progress = 0;
    int ProgressPoints = 0;
    Generic::GameOverReason Reason{};
};

/// Shown when a level is lost: a headline for the cause, the progress reached, the coins, and the
/// choices restart, revive (rewarded video, with a free shield while the player owns fewer than
/// the most allowed) and, after several losses in a row, skip (rewarded video). It raises one
/// notification per choice; the level controller acts on them (restart, revive and skip all
/// reload the level).
class LoseScreen final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(LoseScreen)

  public:
    static constexpr std::string_view NormalTrigger = "Normal";
    static constexpr std::string_view InTrigger = "on_in";

    /// Restart chosen (the failed-level interstitial has been asked for).
    Engine::Event<> RestartButtonClicked;
    /// The skip video was watched to the end.
    Engine::Event<> SkipButtonVideoSuccess;
    /// The revive video was watched to the end; carries the booster to grant with the revive.
    Engine::Event<std::optional<Game::Boosters::BoosterType>> ReviveButtonVideoSuccess;

    /// Whether the skip choice is offered: never on level 1, and only once the player has lost more
    /// times in a row than `gameoversBeforeSkip`.
    static bool ShouldOfferSkip(int level, int gameoversInARow, int gameoversBeforeSkip);
    /// The booster a revive grants: a shield while the player owns fewer than `maxShields`.
    static std::optional<Game::Boosters::BoosterType> ReviveBoosterFor(int ownedShields, int maxShields);

    void Show() override;
    void Close() override;
    bool ShouldHideOrbikBanner() const override { return true; }
    UIScreens GetScreenType() const override { return UIScreens::GameOverScreen; }

    /// Called by the level controller right after Show.
    void SetGameOverInfo(const GameOverInfo& info);
    const GameOverInfo& Info() const { return _gameOverInfo; }

    // What is on screen, for the level flow and tests.
    bool IsSkipLayout() const { return _skipLayout; }
    bool ButtonsShown() const { return _buttonsShown; }
    const std::optional<Game::Boosters::BoosterType>& ReviveBooster() const { return _reviveBooster; }
    const std::vector<std::string>& AdsSlots() const { return _adsSlots; }
    Engine::Button* RestartButton(int index) const;
    /// The progress row; null before Show.
    const Elements::LevelProgress* Progress() const { return _progress.get(); }
    Elements::SimpleRewardedButtonHandler* ReviveButton() const { return _reviveButton.Get(); }
    Elements::SimpleRewardedButtonHandler* SkipButton() const { return _skipButton.Get(); }

    LoseScreen();
    ~LoseScreen() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void InitHeader(Elements::LoseScreen::BaseLoseScreenHeader* header);
    void ShowButtons();
    void ShowRestartLayout();
    void ShowSkipButton();
    static void PlayIn(Engine::GameObject* button);
    void OnRestartButtonClicked();
    void OnSkipButtonVideoWatched(bool success);
    void OnReviveButtonVideoWatched(bool success);
    void Unsubscribe();

    Engine::Ref<Engine::GameObject> _normalState;
    Engine::Ref<Engine::GameObject> _hostageState;
    std::vector<Engine::Ref<Engine::Button>> _restartButtons;
    Engine::Ref<Elements::SimpleRewardedButtonHandler> _skipButton;
    Engine::Ref<Elements::SimpleRewardedButtonHandler> _reviveButton;
    Engine::Ref<Engine::GameObject> _stateWithSkip;
    Engine::Ref<Engine::GameObject> _stateWithoutSkip;
    float _delayBetweenElements = 0.3f;
    Engine::Ref<Engine::Transform> _progressParent;
    std::shared_ptr<const Engine::Prefab> _progressPointPrefab;
    Engine::Ref<Elements::IngameCoinsHeader> _ingameCoinsHeader;
    /// Shown on the revive button while a revive comes with a free shield.
    Engine::Ref<Engine::GameObject> _reviveBoosterMark;

    std::optional<Game::Boosters::BoosterType> _reviveBooster;
    Engine::Tween _currentTween;
    std::vector<std::string> _adsSlots;
    GameOverInfo _gameOverInfo;
    std::unique_ptr<Elements::LevelProgress> _progress;
    Engine::Ref<Elements::LoseScreen::BaseLoseScreenHeader> _header;
    bool _skipLayout = false;
    bool _buttonsShown = false;
    bool _restartWired = false;
    bool _reviveWired = false;
    bool _skipWired = false;
};

} // namespace UI
