/*
 * Fills the win screen's bar by one step and, when that step completes a round, turns the chest
 * into an offer of an outfit part. Init stores the new progress at once and the rest is
 * presentation: delayed calls and Update move _phase from Idle through Filling and ChestClosing to
 * Offer or straight to Done. A watched video or a decline ends the offer, and each path leads to
 * Finish, which raises Finished. Init has to come first, because it computes the bar's range and
 * schedules the filling. Handlers check _phase, so a late click or callback cannot act on an offer
 * that is over.
 */
#include "UI/Elements/Progress.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/CharacterSkinDummy.h"
#include "Game/Meta/RewardResolver.h"
#include "Game/Player.h"
#include "OrbikApp.h"
#include "RemoteConfigWrapper.h"
#include "SceneLinks.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

#include <fmt/format.h>

namespace UI::Elements
{

SPIRE_COMPONENT(Progress, _chest, _chestAnimator, _rewardProgressImage, _rewardProgressLabel, _rewardProgressTime,
                _dummyHolder, _getButton, _equipped, _noThanksButton, _rewardGO, _dummyPrefab, _starsPrefab,
                _noThanksDelayInSeconds, _delayAfterProgress, _textScaleDuration, _textScaleValue, _rewardName)

namespace
{
// Layer given to the spawned reward model and everything under it.
constexpr int kProgressUiLayer = 5;
// State the reward panel's animator must reach before the stars are switched on.
constexpr const char* kIdleState = "PopUpIdle";
// State of the chest's animator that ends the ChestClosing phase.
constexpr const char* kFinishedState = "Finished";
// A chest whose animation never ends (a template without the state) must not keep the reward.
constexpr float kMaxChestCloseSeconds = 3.0f;

// Counts owned characters for the skip event; a null list counts as 0.
int OwnedCharacterCount()
{
    const auto owned = Var::GetOwnedCharacters();
    return owned ? static_cast<int>(owned->size()) : 0;
}
} // namespace

// A count of 0 picks the first remote value, 1 the second, and anything else, such as 5, the
// third.
int Progress::StepsForRound(int rewardsGranted)
{
    const int steps = rewardsGranted == 0   ? RemoteConfigWrapper::LevelBallUnlockSteps1()
                      : rewardsGranted == 1 ? RemoteConfigWrapper::LevelBallUnlockSteps2()
                                            : RemoteConfigWrapper::LevelBallUnlockSteps3();
    // A bad remote value must not divide by zero: every level then completes a round.
    return steps > 0 ? steps : 1;
}

// The slack is in percent units: 99.99995 becomes 100.00005 and is cut to 100, while 66.67 is
// still cut to 66.
std::string Progress::PercentText(float value)
{
    // A hair of slack so 1/3 + 1/3 + 1/3 reads 100%, never 99%.
    return fmt::format("{}%", static_cast<int>(value * 100.0f + 1e-4f));
}

void Progress::Init()
{
    // Clearing _finished lets Finished be raised again for a new run; the reward is looked up only
    // when the chest has closed.
    _finished = false;
    _reward = nullptr;
    HierarchyUtils::SetActive(_rewardGO.Get(), false);
    HierarchyUtils::SetActive(_equipped.Get(), false);
    HierarchyUtils::SetActive(_starsPrefab.Get(), false);
    if (SimpleRewardedButtonHandler* button = _getButton.Get())
        button->GetGameObject().SetActive(false);
    if (ButtonNoThanks* button = _noThanksButton.Get())
        button->GetGameObject().SetActive(false);
    HierarchyUtils::SetActive(_chest.Get(), true);

    // With a = 1 and b = 3 the bar runs from 1/3 to 2/3 and no reward is due. With a = 2 it runs
    // from 2/3 to 1 and the reward is due, since 2 + 1 >= 3.
    const int a = Var::LevelRewardProgress();
    const int b = StepsForRound(Var::LevelRewardsCount());
    _shouldShowReward = a + 1 >= b;
    _rewardProgressFrom = static_cast<float>(a) / static_cast<float>(b);
    _rewardProgressTo = _shouldShowReward ? 1.0f : static_cast<float>(a + 1) / static_cast<float>(b);
    ShowValue(_rewardProgressFrom);
    // The step is stored before any animation runs, so leaving the screen early does not lose it.
    // NextLevelReward comes last, so the values above describe the round just played.
    Var::SetLevelRewardProgress(a + 1);
    if (_shouldShowReward)
        Var::NextLevelReward();

    _phase = Phase::Idle;
    // The callback may fire after this component is gone, so it holds a Ref and tests it instead
    // of using a bare this. The other delayed calls do the same.
    Engine::Ref<Progress> self(this);
    _delayTween = Engine::Tweens::DelayedCall(
        0.5f,
        [self] {
            if (self)
                self->StartFilling();
        },
        true);
}

// Feeds the same fraction to the image and the label so they agree; either may be missing.
void Progress::ShowValue(float value)
{
    if (Engine::Image* image = _rewardProgressImage.Get())
        image->fillAmount = value;
    if (Engine::Text* label = _rewardProgressLabel.Get())
        label->SetText(PercentText(value));
}

// The label stays enlarged for the whole filling; StopFilling scales it back to 1.
void Progress::StartFilling()
{
    _rewardProgressTimer = 0.0f;
    _phase = Phase::Filling;
    if (Engine::Text* label = _rewardProgressLabel.Get())
        _labelTween =
            Engine::Tweens::Scale(label->GetTransform(), _textScaleValue, _textScaleDuration).SetIgnoreTimeScale(true);
}

void Progress::Update()
{
    // Unscaled time keeps the bar and the chest timeout running while the game is paused or
    // slowed.
    const float dt = Engine::Time::UnscaledDeltaTime();
    switch (_phase)
    {
        case Phase::Filling:
            _rewardProgressTimer += dt;
            // Clamping makes the last frame land exactly on the end value even when the timer
            // overshoots. Halfway through a run from 1/3 to 2/3 the bar stands at 0.5 and the
            // label reads 50%.
            ShowValue(Engine::Mathf::Lerp(_rewardProgressFrom, _rewardProgressTo,
                                          Engine::Mathf::Clamp01(_rewardProgressTimer / _rewardProgressTime)));
            if (_rewardProgressTimer >= _rewardProgressTime)
                StopFilling();
            break;
        case Phase::ChestClosing: {
            const Engine::Animator* animator = _chestAnimator.Get();
            _closingTimer += dt;
            const bool stuck = _closingTimer >= kMaxChestCloseSeconds;
            // Warns only when the timeout is the real cause: a missing animator or one already in
            // the finished state is a normal way out.
            if (stuck && animator && !animator->CurrentStateIs(kFinishedState))
                Engine::Log::Warning("{}: the chest never reached \"{}\"; going on", GetGameObject().Path(),
                                     kFinishedState);
            // An absent or inactive animator will not reach the finished state, so there is
            // nothing to wait for. Both calls below leave ChestClosing, which keeps this branch
            // from running again next frame.
            if (!animator || !animator->GetGameObject().ActiveInHierarchy() ||
                animator->CurrentStateIs(kFinishedState) || stuck)
            {
                if (_shouldShowReward)
                    ShowReward();
                else
                    Finish();
            }
            break;
        }
        default:
            break;
    }
    // Kept outside the switch because the wait starts in Offer and may still be running in Done.
    if (_waitingForStars)
    {
        const Engine::Animator* animator =
            _rewardGO ? _rewardGO->GetComponent<Engine::Animator>() : static_cast<Engine::Animator*>(nullptr);
        // A reward panel without an animator gets its stars at once.
        if (!animator || animator->CurrentStateIs(kIdleState))
        {
            _waitingForStars = false;
            HierarchyUtils::SetActive(_starsPrefab.Get(), true);
        }
    }
}

// Leaving Filling first keeps Update from calling this again during the delay before Close.
void Progress::StopFilling()
{
    _phase = Phase::Idle;
    if (Engine::Text* label = _rewardProgressLabel.Get())
        _labelTween = Engine::Tweens::Scale(label->GetTransform(), 1.0f, _textScaleDuration).SetIgnoreTimeScale(true);
    Engine::Ref<Progress> self(this);
    _delayTween = Engine::Tweens::DelayedCall(
        _delayAfterProgress,
        [self] {
            if (self)
                self->Close();
        },
        true);
}

// The timer starts from zero here because the timeout in Update measures the time since the
// trigger.
void Progress::Close()
{
    if (Engine::Animator* animator = _chestAnimator.Get())
        animator->SetTrigger(DisappearTrigger);
    _closingTimer = 0.0f;
    _phase = Phase::ChestClosing;
}

// Looks up the part and opens the offer. Offer is set before the buttons appear because their
// handlers ignore calls in other phases.
void Progress::ShowReward()
{
    _phase = Phase::Offer;
    _reward = Game::Meta::RewardResolver::NextCharacterSkinId();
    if (!_reward)
    {
        // Everything was taken between the screen's check and now: nothing to offer.
        Finish();
        return;
    }
    PlaceRewardModel(*_reward);
    Engine::Log::Debug("Reward: {}", _reward->Id());
    if (Engine::Text* name = _rewardName.Get())
        name->SetText(_reward->Name());

    HierarchyUtils::SetActive(_chest.Get(), false);
    HierarchyUtils::SetActive(_rewardGO.Get(), true);
    _waitingForStars = true;

    // Without this button the part is still shown and can only be declined.
    if (SimpleRewardedButtonHandler* button = _getButton.Get())
    {
        button->GetGameObject().SetActive(true);
        Analytics::LogAnalytics::SlotOnScreen({OrbikApp::AD_VIDEO_WINSCREEN_GET_CLOTHES});
        button->Init(OrbikApp::AD_VIDEO_WINSCREEN_GET_CLOTHES);
        // The flag keeps a repeated offer from adding the same handler twice, which would handle
        // one video two times.
        if (!_getWired)
        {
            button->VideoWatched.Add(this, &Progress::OnGetVideoWatched);
            _getWired = true;
        }
    }
    Engine::Ref<Progress> self(this);
    // The way to decline appears only after this delay; ShowNoThanks checks the phase again, as
    // the offer may be over by then.
    _noThanksTween = Engine::Tweens::DelayedCall(
        _noThanksDelayInSeconds,
        [self] {
            if (self)
                self->ShowNoThanks();
        },
        true);
}

// If the prefab or the holder is missing, only the model is left out: the label and the chest are
// still hidden and the offer goes on.
void Progress::PlaceRewardModel(const Game::Configs::CharacterSkinInfo& reward)
{
    if (_dummyPrefab && _dummyHolder)
    {
        Engine::GameObject& model = Engine::Instantiate(_dummyPrefab, _dummyHolder.Get());
        if (auto* dummy = model.GetComponent<Game::Configs::CharacterSkinDummy>())
            dummy->Init(reward);
        // Done after Init so that the recursive walk also covers children that exist only by then.
        HierarchyUtils::SetLayerRecursively(model, kProgressUiLayer);
        Engine::Transform& transform = model.GetTransform();
        transform.SetLocalScale({600.0f, 600.0f, 300.0f});
        transform.SetLocalRotation(Engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
        using Game::Configs::SkinType;
        // Each kind of part has its own height in the holder: head parts go 390 down, body parts
        // 45 down and leg parts 130 up. Depth is the same for all three.
        switch (reward.Type())
        {
            case SkinType::Head:
                transform.SetLocalPosition({0.0f, -390.0f, -150.0f});
                break;
            case SkinType::Body:
                transform.SetLocalPosition({0.0f, -45.0f, -150.0f});
                break;
            case SkinType::Legs:
                transform.SetLocalPosition({0.0f, 130.0f, -150.0f});
                break;
        }
    }
    if (Engine::Text* label = _rewardProgressLabel.Get())
        label->GetGameObject().SetActive(false);
    HierarchyUtils::SetActive(_chest.Get(), false);
}

void Progress::ShowNoThanks()
{
    ButtonNoThanks* button = _noThanksButton.Get();
    if (!button || _phase != Phase::Offer)
        return;
    button->GetGameObject().SetActive(true);
    button->SetSmall();
    button->SetText(NoThanksText);
    if (Engine::Animator* animator = button->GetComponent<Engine::Animator>())
    {
        // Clears a pending Normal trigger so it cannot compete with the entry trigger set next.
        animator->ResetTrigger(NormalTrigger);
        animator->SetTrigger(InTrigger);
    }
    if (Engine::Button* click = button->Button(); click && !_declineWired)
    {
        click->onClick.Add(this, &Progress::OnDecline);
        _declineWired = true;
    }
}

// A failed or aborted video changes nothing: the offer stays open and the button stays wired for
// another try.
void Progress::OnGetVideoWatched(bool success)
{
    if (!success || !_reward || _phase != Phase::Offer)
        return;
    const Game::Configs::CharacterSkinInfo& reward = *_reward;
    // An exception from Select is only logged, so the player still receives the part that the
    // video paid for.
    try
    {
        reward.Select();
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("Progress: cannot select outfit part {}: {}", reward.Id(), e.what());
    }
    Game::Meta::RewardResolver::SetCharacterOwned(reward, Game::Meta::RewardSource::Ads);
    if (Game::Player* player = SceneLinks::Player.Get())
        player->SetSkin(&reward);
    // Unhooks and hides the button so one offer cannot be granted twice.
    if (SimpleRewardedButtonHandler* button = _getButton.Get())
    {
        button->VideoWatched.Remove(this, &Progress::OnGetVideoWatched);
        button->GetGameObject().SetActive(false);
    }
    _getWired = false;
    if (Engine::GameObject* equipped = _equipped.Get())
    {
        equipped->SetActive(true);
        // Starts at zero size so the mark grows in with the tween below.
        equipped->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        _equippedTween =
            Engine::Tweens::Scale(equipped->GetTransform(), 1.0f, _textScaleDuration).SetIgnoreTimeScale(true);
    }
    // The video may end before the decline button was due; without the kill it could still be
    // scheduled after the reward was taken.
    _noThanksTween.Kill();
    if (ButtonNoThanks* button = _noThanksButton.Get())
        button->GetGameObject().SetActive(false);
    // From here OnDecline and ShowNoThanks return early, so the part cannot be declined during the
    // second before Finish.
    _phase = Phase::Done;
    Engine::Ref<Progress> self(this);
    _delayTween = Engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (self)
                self->Finish();
        },
        true);
}

// Records the refused part as skipped and grants nothing. A second click finds the phase already
// Done and is ignored.
void Progress::OnDecline()
{
    if (_phase != Phase::Offer || !_reward)
        return;
    Analytics::LogAnalytics::ItemSkipped(_reward->Name(), "character", 1, OwnedCharacterCount());
    Var::SetSkipCharacter(_reward->Id());
    Finish();
}

// Can be reached from several paths, so the flag lets only the first call after Init through.
// State and subscriptions are settled before the event, so a listener that asks IsFinished gets
// true.
void Progress::Finish()
{
    if (_finished)
        return;
    _finished = true;
    _phase = Phase::Done;
    _waitingForStars = false;
    Unsubscribe();
    HierarchyUtils::SetActive(_rewardGO.Get(), false);
    Finished.Invoke();
}

// Removes only the handlers the flags say were added and then clears the flags, so Finish and
// OnDestroy can both call it.
void Progress::Unsubscribe()
{
    if (ButtonNoThanks* button = _noThanksButton.Get(); button && _declineWired)
        if (Engine::Button* click = button->Button())
            click->onClick.Remove(this, &Progress::OnDecline);
    _declineWired = false;
    _noThanksTween.Kill();
    if (SimpleRewardedButtonHandler* button = _getButton.Get(); button && _getWired)
        button->VideoWatched.Remove(this, &Progress::OnGetVideoWatched);
    _getWired = false;
}

// Stops the tweens that would otherwise go on scaling the label and the equipped mark, and the
// pending delayed step.
void Progress::OnDestroy()
{
    Unsubscribe();
    _delayTween.Kill();
    _labelTween.Kill();
    _equippedTween.Kill();
}

} // namespace UI::Elements
