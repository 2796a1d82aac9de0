#pragma once

#include "Engine/Core/Object.h"
#include "UI/BaseScreen.h"
#include "UI/Screens/IWinScreen.h"

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace UI
{

/// The level-complete screen: the coins for the level's enemies counted up into the balance, and
/// the weapon progress bar that hands out a new gun every few levels. Its continue button closes it.
class NextLevelScreen final : public BaseScreen, public IWinScreen
{
    SPIRE_COMPONENT_BODY(NextLevelScreen)

  public:
    void Init(int level, int enemies, int hostages) override;
    UIScreens GetScreenType() const override { return UIScreens::LevelCompleteScreen; }
    void OnCloseAnimationFinished() override;

    void Awake() override;
    void Update() override;
    bool WantsUpdates() const override { return true; }

    /// The weapon the bar awarded, or -1.
    int AwardedWeaponId() const { return _awardedWeaponId; }

  private:
    void OnContinue();
    void ShowProgress(float value);
    void FinishProgress();

    Engine::Ref<Engine::GameObject> _chest;
    Engine::Ref<Engine::Text> _moneyLabel;
    Engine::Ref<Engine::Text> _crystalLabel;
    Engine::Ref<Engine::Text> _levelLabel;
    Engine::Ref<Engine::Image> _rewardProgressImage;
    Engine::Ref<Engine::Text> _rewardProgressLabel;
    float _rewardProgressTime = 1.2f;
    float _moneyAddTime = 1.0f;
    Engine::Ref<Engine::Text> _enemiesLabel;
    Engine::Ref<Engine::Text> _enemiesMoneyLabel;
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<Engine::Animator> _weaponHolder;
    /// Names the gun the bar awarded (optional).
    Engine::Ref<Engine::Text> _weaponName;

    float _rewardProgressFrom = 0.0f;
    float _rewardProgressTo = 0.0f;
    float _rewardProgressTimer = 0.0f;
    float _moneyAddTimer = 0.0f;
    bool _shouldShowReward = false;
    int _moneyToAdd = 0;
    bool _countingMoney = false;
    bool _fillingProgress = false;
    int _awardedWeaponId = -1;
};

} // namespace UI
