#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Game/Meta/ChestRewardLogic.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace UI::Elements
{

class ButtonNoThanks;
class SimpleRewardedButtonHandler;

/// Raises OnShowReward when the chest's opening animation reaches the moment the lid is off (an
/// animation event "ShowRewardEvent" on the chest's animated object).
class ChestAnimationEventsListener final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ChestAnimationEventsListener)

  public:
    Engine::Event<> OnShowReward;
    void ShowRewardEvent() { OnShowReward.Invoke(); }
    bool WantsUpdates() const override { return false; }
};

/// The win screen's row of chests under the "Best Prize:" banner. The first chest the player taps
/// opens for free, every further one after a rewarded video; each holds coins or, once per offer,
/// the best prize (ChestRewardLogic), credited the moment the chest shows it. The decline button
/// appears after the remote delay and ends the offer.
class ChestOffer final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ChestOffer)

  public:
    static constexpr float _chestAppearDelay = 0.2f;
    static constexpr std::string_view _textBestOffer = "Best Prize:";
    static constexpr std::string_view OpenTrigger = "open";

    /// The player declined: the offer is over.
    Engine::Event<> Finished;
    /// Coins a chest just showed.
    Engine::Event<int> MoneyAdded;

    /// Chooses the reward set and lays the row out; call once when the element is shown.
    void Init();

    // What is on screen, for the win screen and tests.
    int ChestCount() const { return static_cast<int>(_chests.size()); }
    const std::vector<int>& SelectedChests() const { return _selectedChests; }
    const Game::Meta::ChestRewardLogic& RewardLogic() const { return _rewardLogic; }
    Engine::Button* FreeButton(int index) const;
    SimpleRewardedButtonHandler* RewardedButton(int index) const;
    ButtonNoThanks* ContinueButton() const { return _continueButton.Get(); }
    /// The chest at `index` has shown what it held.
    bool RewardShown(int index) const;

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    void OpenChest(int index);
    void ShowReward(int index, bool best);
    void Finish();
    void OnChestShowReward() { _showRewardRaised = true; }
    /// Hands out what opened chests have not shown yet, so leaving mid-animation loses nothing.
    void GivePendingRewards(bool show);
    void ShowContinueButton();
    void RemoveFreeButtonHandlers();
    Engine::Routine ShowChests();
    Engine::Routine WaitForReward(int index, bool best);

    Engine::Ref<ButtonNoThanks> _continueButton;
    Engine::Ref<Engine::Text> _bestOfferTitle;
    Engine::Ref<Engine::Transform> _bestOfferIcon;
    std::vector<Engine::Ref<Engine::GameObject>> _chests;
    std::vector<Engine::Ref<Engine::Button>> _openFreeButtons;
    std::vector<Engine::Ref<SimpleRewardedButtonHandler>> _rewardedButtons;
    std::vector<Engine::Ref<Engine::GameObject>> _completeMarks;
    std::vector<Engine::Ref<Engine::Animator>> _chestAnimators;
    Engine::Ref<Engine::Animator> _screenAnimator;

    Engine::Tween _continueButtonTween;
    Game::Meta::ChestRewardLogic _rewardLogic;
    std::vector<int> _selectedChests;
    std::vector<Engine::EventToken> _freeTokens;
    std::vector<Engine::EventToken> _rewardedTokens;
    std::vector<bool> _rewardShown;
    std::vector<bool> _rewardPending;
    std::vector<bool> _pendingBest;
    bool _continueWired = false;
    bool _finished = false;
    bool _showRewardRaised = false;
};

} // namespace UI::Elements
