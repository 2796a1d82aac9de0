/*
 * Runs the chest offer from layout to payout. Init picks a reward set, wires the buttons and
 * starts the routine that reveals the chests; a free tap or a watched video then leads to
 * OpenChest, which marks the reward as pending and starts WaitForReward. ShowReward credits and
 * displays it once the lid is off. The pending flags are shared by that routine, Finish and
 * OnDestroy, and whichever gets to a chest first clears its flag, so a reward is handed out once.
 * The per-chest lists run in parallel and are indexed by chest.
 */
#include "UI/Elements/ChestOffer.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "OrbikApp.h"
#include "RemoteConfigWrapper.h"
#include "UI/Elements/ButtonNoThanks.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"
#include "Utils/HierarchyUtils.h"

#include <algorithm>
#include <memory>
#include <string>

namespace UI::Elements
{

SPIRE_COMPONENT(ChestAnimationEventsListener)
SPIRE_ANIMATION_EVENT(ChestAnimationEventsListener, ShowRewardEvent)

SPIRE_COMPONENT(ChestOffer, _continueButton, _bestOfferTitle, _bestOfferIcon, _chests, _openFreeButtons,
                _rewardedButtons, _completeMarks, _chestAnimators, _screenAnimator)

namespace
{
// A list shorter than the chest row gives null, just like an unset reference, so callers cover
// both cases with one check.
template <class T> T* At(const std::vector<Engine::Ref<T>>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

Engine::GameObject* Child(Engine::Transform* parent, std::string_view name)
{
    Engine::Transform* child = parent ? parent->Find(name) : nullptr;
    return child ? &child->GetGameObject() : nullptr;
}

void SetChildText(Engine::GameObject* object, const std::string& text)
{
    if (!object)
        return;
    if (Engine::Text* label = object->GetComponentInChildren<Engine::Text>(true))
        label->SetText(text);
}

// A missing animator counts as being in the state, so a wait on it ends at once instead of lasting
// forever.
bool InState(const Engine::Animator* animator, std::string_view state)
{
    return !animator || animator->CurrentStateName(0) == state;
}
} // namespace

Engine::Button* ChestOffer::FreeButton(int index) const
{
    return At(_openFreeButtons, index);
}

SimpleRewardedButtonHandler* ChestOffer::RewardedButton(int index) const
{
    return At(_rewardedButtons, index);
}

// False for an index out of range, which before Init means every index, as the list is still
// empty.
bool ChestOffer::RewardShown(int index) const
{
    return index >= 0 && index < static_cast<int>(_rewardShown.size()) && _rewardShown[static_cast<size_t>(index)];
}

void ChestOffer::Init()
{
    _finished = false;
    _rewardLogic = Game::Meta::ChestRewardLogic();
    _rewardLogic.SelectCurrentRewardSet();
    _selectedChests.clear();
    // Sized by the chest list, not by the button lists, because OpenChest writes to the pending
    // flags with a chest index it has checked only against ChestCount().
    _rewardShown.assign(_chests.size(), false);
    _rewardPending.assign(_chests.size(), false);
    _pendingBest.assign(_chests.size(), false);
    const size_t counts[] = {_openFreeButtons.size(), _rewardedButtons.size(), _completeMarks.size(),
                             _chestAnimators.size()};
    // A mismatch is only logged. The offer still runs, since At returns null for whatever a chest
    // lacks and the callers skip it.
    if (std::any_of(std::begin(counts), std::end(counts), [&](size_t n) { return n != _chests.size(); }))
        Engine::Log::Error("{}: ChestOffer needs one free button, rewarded button, complete mark and animator per "
                           "chest ({} chests)",
                           GetGameObject().Path(), _chests.size());
    for (const Engine::Ref<Engine::GameObject>& chest : _chests)
        HierarchyUtils::SetActive(chest.Get(), false);

    // The decline button comes after the remote delay, in real time: the win screen may be slowed.
    if (ButtonNoThanks* button = _continueButton.Get())
        button->GetGameObject().SetActive(false);
    _continueButtonTween.Kill();
    // The callbacks below hold this handle instead of a bare this and test it first, so one that
    // fires after the component is gone does nothing.
    Engine::Ref<ChestOffer> self(this);
    _continueButtonTween = Engine::Tweens::DelayedCall(
        std::max(0.0f, RemoteConfigWrapper::DelayContinue()),
        [self] {
            if (self)
                self->ShowContinueButton();
        },
        true);

    if (Engine::Text* title = _bestOfferTitle.Get())
        title->SetText(_textBestOffer);
    const Game::Configs::ChestReward* set = _rewardLogic.CurrentRewardSet();
    // Without a reward set both icons stay hidden: moneyPrize is then true, which turns the gun
    // icon off, while the extra test of set turns the coin icon off.
    const bool moneyPrize = !set || set->best_reward.type == "money";
    Engine::Transform* icon = _bestOfferIcon.Get();
    HierarchyUtils::SetActive(Child(icon, "IconMoney"), moneyPrize && set);
    HierarchyUtils::SetActive(Child(icon, "IconGunContainer"), !moneyPrize);
    if (set && moneyPrize)
        SetChildText(Child(icon, "IconMoney"), std::to_string(set->best_reward.value));

    // Old listeners go before the token lists are reset. In the other order a repeated Init would
    // lose the tokens and leave two listeners on each button.
    RemoveFreeButtonHandlers();
    for (size_t i = 0; i < _rewardedTokens.size(); ++i)
        if (SimpleRewardedButtonHandler* rewarded = RewardedButton(static_cast<int>(i)))
            rewarded->VideoWatched.Remove(_rewardedTokens[i]);
    _rewardedTokens.assign(_rewardedButtons.size(), {});
    _freeTokens.assign(_openFreeButtons.size(), {});
    for (int i = 0; i < static_cast<int>(_chests.size()); ++i)
    {
        if (Engine::Button* free = FreeButton(i))
        {
            free->GetGameObject().SetActive(true);
            _freeTokens[static_cast<size_t>(i)] = free->onClick.AddListener(
                [self, i] {
                    if (self)
                        self->OpenChest(i);
                },
                this);
        }
        if (SimpleRewardedButtonHandler* rewarded = RewardedButton(i))
        {
            rewarded->Init(OrbikApp::AD_VIDEO_WINSCREEN_CHEST);
            _rewardedTokens[static_cast<size_t>(i)] = rewarded->VideoWatched.AddListener(
                [self, i](bool watched) {
                    // A video closed early leaves the chest shut and its button in place.
                    if (self && watched)
                        self->OpenChest(i);
                },
                this);
            // Video buttons stay hidden until the free chest has been opened; OpenChest brings
            // them up.
            rewarded->GetGameObject().SetActive(false);
        }
        HierarchyUtils::SetActive(At(_completeMarks, i), false);
    }
    StartRoutine(ShowChests());
}

// Waits for the screen's pop-up to settle, then reveals the chests one by one. With the 0.2 second
// delay three chests appear about 0, 0.2 and 0.4 seconds after that; the first has no delay of its
// own.
Engine::Routine ChestOffer::ShowChests()
{
    // Polled in the body: predicates that capture more than a handle trip GCC 12's coroutine frames.
    while (!InState(_screenAnimator.Get(), "PopUpIdle"))
        co_await Engine::NextFrame{};
    for (size_t i = 0; i < _chests.size(); ++i)
    {
        if (i > 0)
            co_await Engine::WaitForSeconds{_chestAppearDelay};
        HierarchyUtils::SetActive(_chests[i].Get(), true);
    }
}

// Tokens are blanked after removal, so no stale token is left for a later call.
void ChestOffer::RemoveFreeButtonHandlers()
{
    for (size_t i = 0; i < _freeTokens.size(); ++i)
        if (Engine::Button* free = FreeButton(static_cast<int>(i)))
            free->onClick.Remove(_freeTokens[i]);
    std::fill(_freeTokens.begin(), _freeTokens.end(), Engine::EventToken{});
}

// Both the free button and the video button end up here. A chest opens once, and a video that
// finishes after the offer has ended opens nothing.
void ChestOffer::OpenChest(int index)
{
    if (_finished || index < 0 || index >= ChestCount() ||
        std::find(_selectedChests.begin(), _selectedChests.end(), index) != _selectedChests.end())
        return;
    Engine::Log::Debug("OpenChest {}", index);
    _selectedChests.push_back(index);
    // Whether this chest holds the best prize is settled at the tap and remembered. The reward
    // itself is credited later, in ShowReward or GivePendingRewards.
    const bool best = _rewardLogic.OpenChest();
    if (Engine::Animator* animator = At(_chestAnimators, index))
        animator->SetTrigger(OpenTrigger);

    // The index is already in the list, so a size of 1 means the free opening. With three chests,
    // tapping chest 1 hides all the free buttons and shows the video buttons of chests 0 and 2.
    if (_selectedChests.size() == 1)
    {
        RemoveFreeButtonHandlers();
        for (const Engine::Ref<Engine::Button>& free : _openFreeButtons)
            if (Engine::Button* button = free.Get())
                button->GetGameObject().SetActive(false);
        for (int i = 0; i < ChestCount(); ++i)
            if (SimpleRewardedButtonHandler* rewarded = RewardedButton(i); rewarded && i != index)
                rewarded->GetGameObject().SetActive(true);
        Analytics::LogAnalytics::SlotOnScreen({OrbikApp::AD_VIDEO_WINSCREEN_CHEST});
    }
    else
    {
        if (SimpleRewardedButtonHandler* rewarded = RewardedButton(index))
        {
            if (static_cast<size_t>(index) < _rewardedTokens.size())
                rewarded->VideoWatched.Remove(_rewardedTokens[static_cast<size_t>(index)]);
            rewarded->GetGameObject().SetActive(false);
        }
        if (Engine::Button* free = FreeButton(index))
            free->GetGameObject().SetActive(false);
    }
    HierarchyUtils::SetActive(At(_completeMarks, index), true);
    // Set before the routine starts: without an animator it reaches ShowReward with no wait at
    // all, and ShowReward ignores a chest that is not pending.
    _rewardPending[static_cast<size_t>(index)] = true;
    _pendingBest[static_cast<size_t>(index)] = best;
    StartRoutine(WaitForReward(index, best));
}

Engine::Routine ChestOffer::WaitForReward(int index, bool best)
{
    // The chest's animation says when the lid is off; a chest without the event shows its content
    // once it rests open, and one without an animator at once.
    Engine::GameObject* chest = At(_chests, index);
    ChestAnimationEventsListener* listener =
        chest ? chest->GetComponentInChildren<ChestAnimationEventsListener>(true) : nullptr;
    // The wait spans frames in which the listener may be destroyed, so it is looked up again
    // through this handle before the handler is removed.
    Engine::Ref<ChestAnimationEventsListener> listenerRef(listener);
    if (listener)
        listener->OnShowReward.Add(this, &ChestOffer::OnChestShowReward);
    _showRewardRaised = false;
    for (;;)
    {
        // Fetched anew each frame for the same reason. A disabled or inactive animator also ends
        // the wait, as its animation would not move on to "Opened".
        const Engine::Animator* animator = At(_chestAnimators, index);
        if (_showRewardRaised || !animator || InState(animator, "Opened") || !animator->IsActiveAndEnabled())
            break;
        co_await Engine::NextFrame{};
    }
    if (ChestAnimationEventsListener* l = listenerRef.Get())
        l->OnShowReward.Remove(this, &ChestOffer::OnChestShowReward);
    // Does nothing if Finish has already shown this chest's reward during the wait.
    ShowReward(index, best);
}

// Credits and displays one chest's reward. The pending flag is cleared before anything is given,
// so a second call for the same chest returns early.
void ChestOffer::ShowReward(int index, bool best)
{
    const size_t i = static_cast<size_t>(index);
    if (i >= _rewardPending.size() || !_rewardPending[i])
        return;
    _rewardPending[i] = false;
    _rewardShown[i] = true;
    Engine::GameObject* chest = At(_chests, index);
    Engine::Transform* parts = chest ? &chest->GetTransform() : nullptr;
    HierarchyUtils::SetActive(Child(parts, "BackOrange"), true);
    // Credited now, at the moment it is shown: closing the screen later loses nothing.
    _rewardLogic.GiveReward(best);
    const Game::Configs::ChestReward* set = _rewardLogic.CurrentRewardSet();
    // A best prize other than money shows the gun icon and leaves without raising MoneyAdded.
    if (best && set && set->best_reward.type != "money")
    {
        HierarchyUtils::SetActive(Child(parts, "IconGunContainer"), true);
        return;
    }
    // A best prize in money shows the set's own value. Any other chest shows LastMoneyReward,
    // which is why this is read after GiveReward.
    const int amount = best && set ? set->best_reward.value : _rewardLogic.LastMoneyReward();
    if (amount <= 0)
        return; // an empty chest: nothing was left to give
    Engine::GameObject* money = Child(parts, "IconMoney");
    HierarchyUtils::SetActive(money, true);
    SetChildText(money, std::to_string(amount));
    MoneyAdded.Invoke(amount);
}

// Called by the delayed tween. _continueWired keeps Finish from being added to the click event
// twice.
void ChestOffer::ShowContinueButton()
{
    ButtonNoThanks* button = _continueButton.Get();
    if (!button || _finished)
        return;
    button->GetGameObject().SetActive(true);
    button->SetSmall();
    button->SetTextToNoThanks();
    if (Engine::Button* click = button->Button(); click && !_continueWired)
    {
        click->onClick.Add(this, &ChestOffer::Finish);
        _continueWired = true;
    }
}

void ChestOffer::Finish()
{
    if (_finished)
        return;
    // Set before any event is raised, so a handler of MoneyAdded or Finished cannot bring about a
    // second run.
    _finished = true;
    // Has to come before the reset, because ShowReward reads the current reward set to choose what
    // to display.
    GivePendingRewards(true);
    _rewardLogic.ResetCurrentRewardSet();
    _continueButtonTween.Kill();
    if (ButtonNoThanks* button = _continueButton.Get(); button && _continueWired)
        if (Engine::Button* click = button->Button())
            click->onClick.Remove(this, &ChestOffer::Finish);
    _continueWired = false;
    Finished.Invoke();
}

// With show set, rewards go through ShowReward, which updates the chest and raises MoneyAdded.
// Without it they are only credited, leaving the scene objects and listeners alone.
void ChestOffer::GivePendingRewards(bool show)
{
    for (size_t i = 0; i < _rewardPending.size(); ++i)
    {
        if (!_rewardPending[i])
            continue;
        if (show)
        {
            ShowReward(static_cast<int>(i), _pendingBest[i]);
            continue;
        }
        _rewardPending[i] = false;
        _rewardLogic.GiveReward(_pendingBest[i]);
    }
}

// Covers a screen closed without declining: opened chests are still credited, but Finished is not
// raised. After Finish no flag is pending, so nothing is paid twice.
void ChestOffer::OnDestroy()
{
    GivePendingRewards(false);
    _continueButtonTween.Kill();
    if (ButtonNoThanks* button = _continueButton.Get(); button && _continueWired)
        if (Engine::Button* click = button->Button())
            click->onClick.Remove(this, &ChestOffer::Finish);
    _continueWired = false;
}

} // namespace UI::Elements
