#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Object.h"
#include "UI/BaseScreen.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine
{
class Animator;
class Button;
class Prefab;
class Text;
class Transform;
} // namespace Engine

namespace Generic
{
class ShouldUpdateShieldsLabelEvent;
class StartGameAnimationTriggeredEvent;
} // namespace Generic

namespace UI
{

namespace Elements
{
class ChestKeysHeader;
class IngameCoinsHeader;
class LevelProgress;
} // namespace Elements

/// The HUD's top bar, shown for the whole level: the level number (or the bonus caption), one
/// progress point per chunk, the chest key slots, the coin counter, the shield booster counter
/// and the corner button (settings before the level starts, pause once it has).
class LevelBar final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(LevelBar)

  public:
    // Children the bar finds by path; a template without them is refused.
    static constexpr std::string_view LevelLabelPath = "Top/LevelLabel";
    static constexpr std::string_view BonusPath = "Top/Bonus";
    static constexpr std::string_view BonusTextPath = "Top/Bonus/Text";
    static constexpr std::string_view ProgressPath = "Top/Progress";
    static constexpr std::string_view KeysPath = "Top/Keys";
    static constexpr std::string_view CoinsPath = "Top/Coins";
    static constexpr std::string_view ShieldPath = "Top/Shield";
    static constexpr std::string_view ShieldCountPath = "Top/Shield/Count";
    static constexpr std::string_view CornerButtonPath = "Top/CornerButton";
    static constexpr std::string_view SettingsIconPath = "Top/CornerButton/Settings";
    static constexpr std::string_view PauseIconPath = "Top/CornerButton/Pause";
    static constexpr std::array<std::string_view, 11> RequiredChildren{
        LevelLabelPath, BonusPath,       BonusTextPath,    ProgressPath,     KeysPath,     CoinsPath,
        ShieldPath,     ShieldCountPath, CornerButtonPath, SettingsIconPath, PauseIconPath};
    static constexpr std::string_view ChangedTrigger = "Changed";

    void Awake() override;
    void Show() override;
    void Close() override;
    void OnDestroy() override;
    UIScreens GetScreenType() const override { return UIScreens::LevelBar; }

    void SetLevel(int level, int countFloors, bool isBonus);
    /// Kept until the row is shown when it is hidden.
    void SetProgress(int count);
    void EnableProgress(bool enabled);
    /// The corner button: pauses and opens the pause screen once the level has started, else opens
    /// the settings.
    void OnPauseButton();

    Elements::ChestKeysHeader* KeysHeader() const;
    Elements::IngameCoinsHeader* CoinsHeader() const;
    Elements::LevelProgress* ProgressComponent() const { return _progress.get(); }
    bool IsProgressShown() const;
    bool ShowsPauseIcon() const;
    int CountFloors() const { return _countFloors; }

    ~LevelBar() override;

  private:
    void OnStartGameAnimationTriggered(const Generic::StartGameAnimationTriggeredEvent& e);
    void OnShouldUpdateShieldsLabel(const Generic::ShouldUpdateShieldsLabelEvent& e);
    void RefreshShields();
    void SetCornerIcon(bool pause);
    bool IsLevelStarted() const;
    void StopListening();

    std::shared_ptr<const Engine::Prefab> _progressPointPrefab;

    Engine::Ref<Engine::Text> levelLabel;
    Engine::Ref<Engine::Text> _bonusLevelText;
    Engine::Ref<Engine::GameObject> _bonusLevelGO;
    Engine::Ref<Engine::Transform> _progressParent;
    Engine::Ref<Elements::ChestKeysHeader> _chestKeysHeader;
    Engine::Ref<Elements::IngameCoinsHeader> _coinsContainer;
    Engine::Ref<Engine::Text> _shieldsCounter;
    Engine::Ref<Engine::Animator> _shieldAnimator;
    Engine::Ref<Engine::GameObject> _shieldGO;
    Engine::Ref<Engine::GameObject> _iconSettings;
    Engine::Ref<Engine::GameObject> _iconPause;
    Engine::Ref<Engine::Button> _cornerButton;

    int _countFloors = 0;
    int _lastShieldsCount = -1;
    int _delayedProgress = -1;
    bool _startTriggered = false;
    bool _listening = false;
    std::unique_ptr<Elements::LevelProgress> _progress;
};

} // namespace UI
