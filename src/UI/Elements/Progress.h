#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"

#include <memory>
#include <string>

namespace Engine
{
class Animator;
class GameObject;
class Image;
class Prefab;
class Text;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class CharacterSkinInfo;
}

namespace UI::Elements
{

class ButtonNoThanks;
class SimpleRewardedButtonHandler;

/// The win screen's outfit bar: one step per won level; the last step of a round opens the chest
/// on an outfit part the player may take by watching a video, or lose.
class Progress final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(Progress)

  public:
    static constexpr const char* NoThanksText = "LOSE IT";
    static constexpr const char* InTrigger = "on_in";
    static constexpr const char* NormalTrigger = "Normal";
    static constexpr const char* DisappearTrigger = "Disappear";

    /// Raised once, when the bar (and the reward, if any) is done.
    Engine::Event<> Finished;

    /// Steps of the current round: the remote steps for the first, second and every later reward.
    static int StepsForRound(int rewardsGranted);
    /// "66%" for 2/3: whole percents, truncated.
    static std::string PercentText(float value);

    void Init();

    bool ShouldShowReward() const { return _shouldShowReward; }
    const Game::Configs::CharacterSkinInfo* Reward() const { return _reward; }
    bool IsFinished() const { return _finished; }
    SimpleRewardedButtonHandler* GetButton() const { return _getButton.Get(); }
    ButtonNoThanks* NoThanksButton() const { return _noThanksButton.Get(); }

    void Update() override;
    bool WantsUpdates() const override { return true; }
    void OnDestroy() override;

  private:
    enum class Phase
    {
        Idle,
        Filling,
        ChestClosing,
        Offer,
        Done,
    };

    void ShowValue(float value);
    void StartFilling();
    void StopFilling();
    void Close();
    void ShowReward();
    void PlaceRewardModel(const Game::Configs::CharacterSkinInfo& reward);
    void ShowNoThanks();
    void OnGetVideoWatched(bool success);
    void OnDecline();
    void Finish();
    void Unsubscribe();

    Engine::Ref<Engine::GameObject> _chest;
    Engine::Ref<Engine::Animator> _chestAnimator;
    Engine::Ref<Engine::Image> _rewardProgressImage;
    Engine::Ref<Engine::Text> _rewardProgressLabel;
    float _rewardProgressTime = 1.2f;
    Engine::Ref<Engine::Transform> _dummyHolder;
    Engine::Ref<SimpleRewardedButtonHandler> _getButton;
    Engine::Ref<Engine::GameObject> _equipped;
    Engine::Ref<ButtonNoThanks> _noThanksButton;
    Engine::Ref<Engine::GameObject> _rewardGO;
    std::shared_ptr<const Engine::Prefab> _dummyPrefab;
    Engine::Ref<Engine::GameObject> _starsPrefab;
    float _noThanksDelayInSeconds = 2.0f;
    float _delayAfterProgress = 0.3f;
    float _textScaleDuration = 0.15f;
    float _textScaleValue = 1.2f;
    /// Names the won part under the model (optional).
    Engine::Ref<Engine::Text> _rewardName;

    float _rewardProgressFrom = 0.0f;
    float _rewardProgressTo = 0.0f;
    float _rewardProgressTimer = 0.0f;
    float _closingTimer = 0.0f;
    bool _shouldShowReward = false;
    Engine::Tween _noThanksTween;
    Engine::Tween _delayTween;
    Engine::Tween _labelTween;
    Engine::Tween _equippedTween;
    const Game::Configs::CharacterSkinInfo* _reward = nullptr;

    Phase _phase = Phase::Idle;
    bool _waitingForStars = false;
    bool _getWired = false;
    bool _declineWired = false;
    bool _finished = false;
};

} // namespace UI::Elements
