/*
 * Drives the bar with the level label, floor progress, coins, keys, shields and a corner button
 * that means settings before the level starts and pause afterwards. Awake finds the parts and Show
 * initializes them, hides the progress and joins the global event bus; Close and OnDestroy both
 * leave it. The start event flips the corner icon, and the shields event refreshes the counter.
 * Progress reported while the points are hidden waits in _delayedProgress until EnableProgress
 * shows them.
 */
#include "UI/Screens/LevelBar.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Meta/MoneyAgent.h"
#include "Game/StartGame/StartGameAnimation.h"
#include "Generic/GlobalEventDispatcher.h"
#include "UI/Elements/ChestKeysHeader.h"
#include "UI/Elements/IngameCoinsHeader.h"
#include "UI/Elements/LevelProgress.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/LevelFlow.h"
#include "Var.h"

#include <charconv>

namespace UI
{

SPIRE_COMPONENT_EXTENDS(LevelBar, BaseScreen, _progressPointPrefab)

namespace
{
[[maybe_unused]] const bool g_levelBarRule = [] {
    ScreenManager::RegisterTemplateRule(
        {UIScreens::LevelBar, "LevelBar", {LevelBar::RequiredChildren.begin(), LevelBar::RequiredChildren.end()}});
    return true;
}();
} // namespace

// Defaulted here, where LevelProgress is a complete type, as deleting it through a std::unique_ptr
// requires.
LevelBar::~LevelBar() = default;

void LevelBar::Awake()
{
    levelLabel = FindPart<Engine::Text>(LevelLabelPath);
    _bonusLevelGO = FindChild(BonusPath);
    _bonusLevelText = FindPart<Engine::Text>(BonusTextPath);
    if (Engine::GameObject* progress = FindChild(ProgressPath))
        _progressParent = &progress->GetTransform();
    _chestKeysHeader = FindPart<Elements::ChestKeysHeader>(KeysPath);
    _coinsContainer = FindPart<Elements::IngameCoinsHeader>(CoinsPath);
    // The shield object and its animator come from the same path, so hiding the object also stops
    // the animator from being active.
    _shieldGO = FindChild(ShieldPath);
    _shieldAnimator = FindPart<Engine::Animator>(ShieldPath);
    _shieldsCounter = FindPart<Engine::Text>(ShieldCountPath);
    _iconSettings = FindChild(SettingsIconPath);
    _iconPause = FindChild(PauseIconPath);
    _cornerButton = FindPart<Engine::Button>(CornerButtonPath);
    if (Engine::Button* button = _cornerButton.Get())
        button->onClick.Add(this, &LevelBar::OnPauseButton);
}

void LevelBar::Show()
{
    BaseScreen::Show();
    // Hidden before the points are rebuilt, so SetProgress stores its value until
    // EnableProgress(true) is called.
    EnableProgress(false);
    if (Elements::ChestKeysHeader* keys = _chestKeysHeader.Get())
        keys->Init();
    if (Elements::IngameCoinsHeader* coins = _coinsContainer.Get())
        coins->Init();
    _progress = std::make_unique<Elements::LevelProgress>(_progressParent.Get(), _progressPointPrefab);
    if (Engine::GameObject* shield = _shieldGO.Get())
        shield->SetActive(Var::ShieldBoosterOfferShown());
    // A bar shown after the start animation has missed its event, so the level flow is asked as
    // well.
    _startTriggered = IsLevelStarted();
    SetCornerIcon(_startTriggered);

    auto& bus = Generic::GlobalEventDispatcher::Instance();
    // Show may run again without a Close between; the flag keeps each handler registered once.
    if (!_listening)
    {
        bus.AddListener(this, &LevelBar::OnStartGameAnimationTriggered);
        bus.AddListener(this, &LevelBar::OnShouldUpdateShieldsLabel);
        _listening = true;
    }
    // Sent after the listeners are added, so this bar's own handler receives it and fills in the
    // shield counter.
    bus.Dispatch(Game::Boosters::ShouldUpdateShieldsLabelEvent{});
}

void LevelBar::StopListening()
{
    // Close followed by OnDestroy reaches this twice; the second call does nothing.
    if (!_listening)
        return;
    auto& bus = Generic::GlobalEventDispatcher::Instance();
    bus.RemoveListener(this, &LevelBar::OnStartGameAnimationTriggered);
    bus.RemoveListener(this, &LevelBar::OnShouldUpdateShieldsLabel);
    _listening = false;
}

void LevelBar::Close()
{
    StopListening();
    BaseScreen::Close();
}

void LevelBar::OnDestroy()
{
    StopListening();
}

void LevelBar::SetLevel(int level, int countFloors, bool isBonus)
{
    _countFloors = countFloors;
    if (_progress)
        _progress->Setup(countFloors);
    Engine::Text* label = levelLabel.Get();
    Engine::GameObject* bonus = _bonusLevelGO.Get();
    if (isBonus)
    {
        if (label)
            label->GetGameObject().SetActive(false);
        // The bonus badge stays hidden while Var::CurrentLevel() is 1. The test uses that value
        // and not the level argument, which the bonus branch ignores.
        if (bonus)
            bonus->SetActive(Var::CurrentLevel() != 1);
        if (Engine::Text* text = _bonusLevelText.Get())
            text->SetText("BONUS\nLEVEL");
        return;
    }
    if (bonus)
        bonus->SetActive(false);
    if (label)
    {
        label->GetGameObject().SetActive(true);
        label->SetText("LEVEL " + std::to_string(level));
    }
}

void LevelBar::SetProgress(int count)
{
    // Only the latest hidden value is kept: SetProgress(1) then SetProgress(2) leaves 2 waiting,
    // and EnableProgress(true) applies just that.
    if (IsProgressShown() && _progress)
        _progress->SetProgress(count);
    else
        _delayedProgress = count;
}

void LevelBar::EnableProgress(bool enabled)
{
    Engine::Transform* parent = _progressParent.Get();
    if (!parent)
        return;
    parent->GetGameObject().SetActive(enabled);
    // The value -1 means nothing is waiting. It is restored after use so that a later enable does
    // not bring back old progress.
    if (enabled && _delayedProgress != -1 && _progress)
    {
        _progress->SetProgress(_delayedProgress);
        _delayedProgress = -1;
    }
}

bool LevelBar::IsProgressShown() const
{
    const Engine::Transform* parent = _progressParent.Get();
    // Reads the object's own switch, not its parents', so a hidden bar with its progress enabled
    // still counts as showing it.
    return parent && parent->GetGameObject().ActiveSelf();
}

bool LevelBar::IsLevelStarted() const
{
    const ILevelFlow* flow = ILevelFlow::Current();
    // Either source is enough: the event already seen by this bar, or the flow's own answer.
    return _startTriggered || (flow && flow->IsStartAnimationTriggered());
}

void LevelBar::OnPauseButton()
{
    ScreenManager* manager = ScreenManager::Instance();
    if (IsLevelStarted())
    {
        ILevelFlow* flow = ILevelFlow::Current();
        // The game is paused before the pause screen is requested. That request is made even with
        // no flow; the flow only decides whether there is something to pause and to resume.
        if (flow)
            flow->PauseGame();
        else
            Engine::Log::Warning("Pause pressed with no level flow: the game is not paused");
        // Without a pause screen nothing could resume the game: it goes on instead.
        if ((!manager || !manager->Show(UIScreens::PauseScreen)) && flow)
            flow->ResumeGame();
        return;
    }
    if (manager)
        manager->Show(UIScreens::SettingsScreen);
}

Elements::ChestKeysHeader* LevelBar::KeysHeader() const
{
    return _chestKeysHeader.Get();
}

Elements::IngameCoinsHeader* LevelBar::CoinsHeader() const
{
    return _coinsContainer.Get();
}

bool LevelBar::ShowsPauseIcon() const
{
    const Engine::GameObject* pause = _iconPause.Get();
    return pause && pause->ActiveSelf();
}

void LevelBar::SetCornerIcon(bool pause)
{
    if (Engine::GameObject* icon = _iconPause.Get())
        icon->SetActive(pause);
    if (Engine::GameObject* icon = _iconSettings.Get())
        icon->SetActive(!pause);
}

void LevelBar::OnStartGameAnimationTriggered(const Game::StartGame::StartGameAnimationTriggeredEvent&)
{
    // Recorded as well as drawn, because OnPauseButton chooses its screen from this state and not
    // from the icon.
    _startTriggered = true;
    SetCornerIcon(true);
}

void LevelBar::OnShouldUpdateShieldsLabel(const Game::Boosters::ShouldUpdateShieldsLabelEvent&)
{
    RefreshShields();
}

void LevelBar::RefreshShields()
{
    // Visibility is updated ahead of the count check, so it follows the offer flag even when the
    // count has not changed.
    if (Engine::GameObject* shield = _shieldGO.Get())
        shield->SetActive(Var::ShieldBoosterOfferShown());
    const int count = Var::ShieldBoosterCount();
    // An unchanged count skips both the animation and the text, so repeated events do not replay
    // the change effect.
    if (count == _lastShieldsCount)
        return;
    if (Engine::Animator* animator = _shieldAnimator.Get(); animator && animator->IsActiveAndEnabled())
        animator->SetTrigger(ChangedTrigger);
    // Remembered even when the animator was inactive; the missed animation is not played later.
    _lastShieldsCount = count;
    if (Engine::Text* counter = _shieldsCounter.Get())
    {
        // Sixteen characters are enough for a 32-bit int, whose longest form, -2147483648, takes
        // 11. If the conversion failed, the range would be empty and the label blank.
        char buffer[16];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), count);
        counter->text.assign(buffer, ec == std::errc() ? end : buffer);
    }
}

} // namespace UI
