/*
 * Runs the lost-level screen as a timed sequence. Show hides every part, then SetGameOverInfo
 * picks the headline and fills the progress row, so it has to come after Show. When the headline's
 * entry ends, ShowButtons brings in the revive choice, a delayed call brings in the restart
 * layout, and a second one the skip button if that layout has it. Clicks and watched videos leave
 * as events for a listener to act on. The wired flags pair each added button handler with its
 * removal in Unsubscribe, which both Close and OnDestroy run.
 */
#include "UI/Screens/LoseScreen.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "OrbikApp.h"
#include "RemoteConfigWrapper.h"
#include "Sdk/Orbik.h"
#include "UI/Elements/IngameCoinsHeader.h"
#include "UI/Elements/LevelProgress.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/LoseScreenHeader.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

namespace UI
{

using Elements::SimpleRewardedButtonHandler;
using Elements::LoseScreen::BaseLoseScreenHeader;
using Game::Boosters::BoosterType;

SPIRE_COMPONENT_EXTENDS(LoseScreen, BaseScreen, _normalState, _hostageState, _restartButtons, _skipButton,
                        _reviveButton, _stateWithSkip, _stateWithoutSkip, _delayBetweenElements, _progressParent,
                        _progressPointPrefab, _ingameCoinsHeader, _reviveBoosterMark)

namespace
{
// Runs during static initialization, so no explicit call is needed to register the rule; the bool
// only gives the lambda an initializer to run in. The order between source files is unspecified
// there, so the registration must not count on another file's globals.
[[maybe_unused]] const bool g_loseScreenRule = [] {
    ScreenManager::RegisterTemplateRule({UIScreens::GameOverScreen, "LoseScreen", {}});
    return true;
}();
} // namespace

namespace
{
// LoseScreen.h only forward-declares the enum, so the reason is compared as a number. Nothing here
// checks the two against each other: renumbering the enum means changing this too.
constexpr int kHostageDown = 1; // GameOverReason::HostageDown

} // namespace

// Defaulted here and not in the header because destroying the unique_ptr to LevelProgress needs
// the complete type, which the header only forward-declares.
LoseScreen::LoseScreen() = default;
LoseScreen::~LoseScreen() = default;

bool LoseScreen::ShouldOfferSkip(int level, int gameoversInARow, int gameoversBeforeSkip)
{
    // The comparison is strict: with gameoversBeforeSkip at 2, a count of 2 gives no skip and a
    // count of 3 does. On level 1 the count makes no difference.
    return level != 1 && gameoversInARow > gameoversBeforeSkip;
}

std::optional<BoosterType> LoseScreen::ReviveBoosterFor(int ownedShields, int maxShields)
{
    // With a maximum of 3, owning 2 yields a shield and owning 3 yields nothing; the revive itself
    // is offered either way.
    if (ownedShields < maxShields)
        return BoosterType::Shield;
    return std::nullopt;
}

// Slot 0 is the restart button of the layout with skip, slot 1 that of the layout without. Null
// for an index out of range, so a list of the wrong size costs a button and not a crash.
Engine::Button* LoseScreen::RestartButton(int index) const
{
    if (index < 0 || index >= static_cast<int>(_restartButtons.size()))
        return nullptr;
    return _restartButtons[static_cast<size_t>(index)].Get();
}

void LoseScreen::Show()
{
    BaseScreen::Show();
    HierarchyUtils::SetActive(_normalState, false);
    HierarchyUtils::SetActive(_hostageState, false);
    if (SimpleRewardedButtonHandler* revive = _reviveButton.Get())
        revive->GetGameObject().SetActive(false);
    HierarchyUtils::SetActive(_stateWithSkip, false);
    HierarchyUtils::SetActive(_stateWithoutSkip, false);
    HierarchyUtils::SetActive(_reviveBoosterMark, false);
    if (_restartButtons.size() != 2)
        Engine::Log::Error("{}: _restartButtons holds {} buttons, the lose screen needs 2", GetGameObject().Path(),
                           _restartButtons.size());
    // Built on each Show, replacing any earlier row; until then SetGameOverInfo has no row to
    // fill.
    _progress = std::make_unique<Elements::LevelProgress>(_progressParent.Get(), _progressPointPrefab);
    if (Elements::IngameCoinsHeader* coins = _ingameCoinsHeader.Get())
        coins->Init();
}

void LoseScreen::SetGameOverInfo(const GameOverInfo& info)
{
    // Kept as a copy because the restart and revive handlers report the reason long after this
    // call returns.
    _gameOverInfo = info;
    const bool hostage = static_cast<int>(info.Reason) == kHostageDown;
    HierarchyUtils::SetActive(_hostageState, hostage);
    HierarchyUtils::SetActive(_normalState, !hostage);
    Engine::GameObject* state = hostage ? _hostageState.Get() : _normalState.Get();
    BaseLoseScreenHeader* header = nullptr;
    // The hostage state must carry the derived header, while the normal one is looked up by the
    // base type. A missing state or component leaves null, which InitHeader handles.
    if (state)
        header = hostage ? state->GetComponent<Elements::LoseScreen::LoseScreenHostageHeader>()
                         : state->GetComponent<BaseLoseScreenHeader>();
    InitHeader(header);
    if (_progress)
    {
        _progress->Setup(info.ProgressPoints);
        _progress->SetProgressNoAnimations(info.Progress);
    }
}

void LoseScreen::InitHeader(BaseLoseScreenHeader* header)
{
    // Drops the subscription to the header of an earlier call, so that only the current one can
    // trigger the buttons.
    if (BaseLoseScreenHeader* previous = _header.Get())
        previous->HeaderInFinished.Remove(this, &LoseScreen::ShowButtons);
    _header = header;
    if (!header)
    {
        // Without a header nothing would ever bring the buttons in: the player could not leave.
        Engine::Log::Error("{}: the lose screen's header has no BaseLoseScreenHeader", GetGameObject().Path());
        ShowButtons();
        return;
    }
    // Subscribed before Init, which starts the wait that ends in this event; a header without an
    // animator finishes without waiting and could be missed otherwise.
    header->HeaderInFinished.Add(this, &LoseScreen::ShowButtons);
    header->Init();
}

void LoseScreen::ShowButtons()
{
    // Lets the sequence start once only; a repeated event would schedule the restart layout again
    // and list the advert slots twice.
    if (_buttonsShown)
        return;
    _buttonsShown = true;
    _adsSlots.clear();
    if (SimpleRewardedButtonHandler* revive = _reviveButton.Get())
    {
        revive->GetGameObject().SetActive(true);
        // Decided once and stored: the mark shown now and the booster sent with
        // ReviveButtonVideoSuccess come from the same value, even if the shield count changes in
        // between.
        _reviveBooster = ReviveBoosterFor(Var::ShieldBoosterCount(), RemoteConfigWrapper::ShieldBoosterMaxCount());
        HierarchyUtils::SetActive(_reviveBoosterMark, _reviveBooster.has_value());
        revive->Init(OrbikApp::AD_VIDEO_REVIVE);
        if (!_reviveWired)
        {
            revive->VideoWatched.Add(this, &LoseScreen::OnReviveButtonVideoWatched);
            _reviveWired = true;
        }
        if (Engine::Button* button = revive->Button())
            button->interactable = true;
        _adsSlots.emplace_back(OrbikApp::AD_VIDEO_REVIVE);
    }
    // The call may come due after the screen is destroyed, so it captures a Ref, which then tests
    // false, and not a bare this.
    Engine::Ref<LoseScreen> self(this);
    _currentTween = Engine::Tweens::DelayedCall(
        _delayBetweenElements,
        [self] {
            if (self)
                self->ShowRestartLayout();
        },
        true);
}

// Second step of the sequence. With the default delay of 0.3, restart comes in 0.3 after the
// revive button, and skip, if offered, at 0.6.
void LoseScreen::ShowRestartLayout()
{
    const bool skip = ShouldOfferSkip(Var::CurrentLevel(), Var::GetGameoversInARowCount(),
                                      RemoteConfigWrapper::GamoversBeforeSkipButton());
    _skipLayout = skip;
    HierarchyUtils::SetActive(_stateWithSkip, skip);
    HierarchyUtils::SetActive(_stateWithoutSkip, !skip);
    if (!skip)
    {
        if (Engine::Button* restart = RestartButton(1))
            PlayIn(&restart->GetGameObject());
    }
    else
    {
        if (SimpleRewardedButtonHandler* skipButton = _skipButton.Get())
        {
            skipButton->Init(OrbikApp::AD_VIDEO_SKIPLEVEL);
            if (!_skipWired)
            {
                skipButton->VideoWatched.Add(this, &LoseScreen::OnSkipButtonVideoWatched);
                _skipWired = true;
            }
            // Its layout is already on, so the button is hidden by itself until ShowSkipButton,
            // giving restart its turn first.
            skipButton->GetGameObject().SetActive(false);
        }
        if (Engine::Button* restart = RestartButton(0))
            PlayIn(&restart->GetGameObject());
        _adsSlots.emplace_back(OrbikApp::AD_VIDEO_SKIPLEVEL);
        Engine::Ref<LoseScreen> self(this);
        // The tween that led here has already fired, so its handle can be reused. Unsubscribe thus
        // needs to kill just one tween, whichever step is pending.
        _currentTween = Engine::Tweens::DelayedCall(
            _delayBetweenElements,
            [self] {
                if (self)
                    self->ShowSkipButton();
            },
            true);
    }
    // Both restart buttons are wired whichever layout is on; the flag keeps a click from being
    // handled twice.
    if (!_restartWired)
    {
        for (const Engine::Ref<Engine::Button>& restart : _restartButtons)
            if (Engine::Button* button = restart.Get())
                button->onClick.Add(this, &LoseScreen::OnRestartButtonClicked);
        _restartWired = true;
    }
    // Reported once both possible slots are collected: the skip layout with a revive button gives
    // two entries, the plain layout one.
    Analytics::LogAnalytics::SlotOnScreen(_adsSlots);
}

void LoseScreen::ShowSkipButton()
{
    if (SimpleRewardedButtonHandler* skipButton = _skipButton.Get())
    {
        skipButton->GetGameObject().SetActive(true);
        PlayIn(&skipButton->GetGameObject());
    }
}

void LoseScreen::PlayIn(Engine::GameObject* button)
{
    if (!button)
        return;
    if (Engine::Animator* animator = button->GetComponent<Engine::Animator>())
    {
        // Clears a Normal trigger that may still be pending, so that it doesn't compete with the
        // entry animation. A button without an Animator is left as it is.
        animator->ResetTrigger(NormalTrigger);
        animator->SetTrigger(InTrigger);
    }
}

void LoseScreen::OnRestartButtonClicked()
{
    Analytics::LogAnalytics::LogRestart(_gameOverInfo.Reason);
    // The level controller reloads at once; the advert is never waited for.
    Orbik::showInterstitial(OrbikApp::AD_INTERSTITIAL_LEVEL_FAILED);
    // Raised last, because the listener reloads the level; the logging and the advert request have
    // to be done by then.
    RestartButtonClicked.Invoke();
}

void LoseScreen::OnSkipButtonVideoWatched(bool success)
{
    // An unfinished video changes nothing, so the player can still pick another choice.
    if (success)
        SkipButtonVideoSuccess.Invoke();
}

void LoseScreen::OnReviveButtonVideoWatched(bool success)
{
    if (!success)
        return;
    Analytics::LogAnalytics::LogRevive(_gameOverInfo.Reason);
    // The booster is empty when the player already owned the maximum as the buttons came in.
    ReviveButtonVideoSuccess.Invoke(_reviveBooster);
}

// Can run twice, from Close and again from OnDestroy: the flags are cleared as handlers come off.
// Killing the tween matters as much as the handlers, since a pending step would otherwise bring
// buttons into a closed screen.
void LoseScreen::Unsubscribe()
{
    if (_restartWired)
    {
        for (const Engine::Ref<Engine::Button>& restart : _restartButtons)
            if (Engine::Button* button = restart.Get())
                button->onClick.Remove(this, &LoseScreen::OnRestartButtonClicked);
        _restartWired = false;
    }
    _currentTween.Kill();
    if (SimpleRewardedButtonHandler* skipButton = _skipButton.Get(); skipButton && _skipWired)
        skipButton->VideoWatched.Remove(this, &LoseScreen::OnSkipButtonVideoWatched);
    _skipWired = false;
    if (SimpleRewardedButtonHandler* revive = _reviveButton.Get(); revive && _reviveWired)
        revive->VideoWatched.Remove(this, &LoseScreen::OnReviveButtonVideoWatched);
    _reviveWired = false;
    if (BaseLoseScreenHeader* header = _header.Get())
        header->HeaderInFinished.Remove(this, &LoseScreen::ShowButtons);
}

void LoseScreen::Close()
{
    Unsubscribe();
    RestartButtonClicked.Clear();
    BaseScreen::Close();
}

void LoseScreen::OnDestroy()
{
    // Covers a screen destroyed without Close.
    Unsubscribe();
}

} // namespace UI
