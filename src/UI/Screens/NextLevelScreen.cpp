/*
 * Pays out a finished level and plays two timed animations over it: the coin label counting up and
 * the weapon bar filling. Init does the bookkeeping at once, storing the new balance and progress,
 * and leaves only start values and timers for Update to animate. When the bar's time is up, Update
 * calls FinishProgress, which reveals the continue button and, if the bar was due to fill, grants
 * and shows the gun. Because the button stays hidden until then, it can't be used to leave before
 * the gun is granted.
 */
#include "UI/Screens/NextLevelScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Meta/MoneyAgent.h"
#include "Game/Meta/RewardResolver.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Utils/HierarchyUtils.h"
#include "Var.h"

#include <fmt/format.h>

namespace UI
{

SPIRE_COMPONENT_EXTENDS(NextLevelScreen, BaseScreen, _chest, _moneyLabel, _crystalLabel, _levelLabel,
                        _rewardProgressImage, _rewardProgressLabel, _rewardProgressTime, _moneyAddTime, _enemiesLabel,
                        _enemiesMoneyLabel, _continueButton, _weaponHolder, _weaponName)

namespace
{
// The layer the won weapon's model is drawn on, over the screen.
constexpr int kUi3dLayer = 5;

// A label that isn't set is skipped, so a layout may leave it out.
void SetText(Engine::Text* text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

// Bar length for the next gun: the first and second guns have their own step counts, and every
// other count of guns granted uses the third.
int StepsFor(int rewardsGranted)
{
    const int steps = rewardsGranted == 0   ? RemoteConfigWrapper::LevelBallUnlockSteps1()
                      : rewardsGranted == 1 ? RemoteConfigWrapper::LevelBallUnlockSteps2()
                                            : RemoteConfigWrapper::LevelBallUnlockSteps3();
    // A bad remote value must not divide by zero: every level then gives a gun.
    return steps > 0 ? steps : 1;
}
} // namespace

void NextLevelScreen::Awake()
{
    // Paired with the Remove in OnCloseAnimationFinished.
    if (Engine::Button* button = _continueButton.Get())
        button->onClick.Add(this, &NextLevelScreen::OnContinue);
}

void NextLevelScreen::OnContinue()
{
    Close();
}

// The number of hostages plays no part in the payout here. With 8 enemies and a multiplier of 5,
// 40 coins are added.
void NextLevelScreen::Init(int level, int enemies, int /*hostages*/)
{
    if (Engine::Button* button = _continueButton.Get())
        button->GetGameObject().SetActive(false);
    _moneyToAdd = enemies * RemoteConfigWrapper::EnemiesToMoneyMultiplier();
    Game::Meta::MoneyAgent::ChangeMoneyAmount(_moneyToAdd, Game::Meta::MoneyAgent::MoneyChangeSource::Legacy);
    // Read after the payout, so the label has to start at the balance minus the added coins, the
    // amount held before this level.
    const int balance = Game::Meta::MoneyAgent::GetCurrentAmountOfMoney();
    SetText(_levelLabel.Get(), "Level " + std::to_string(level));
    SetText(_moneyLabel.Get(), std::to_string(balance - _moneyToAdd));
    SetText(_crystalLabel.Get(), "0");
    SetText(_enemiesLabel.Get(), fmt::format("x{}", enemies));
    SetText(_enemiesMoneyLabel.Get(), fmt::format("+{}", _moneyToAdd));

    const int a = Var::LevelRewardProgress();
    const int b = StepsFor(Var::LevelRewardsCount());
    // With 2 steps done out of 4 the bar runs from 0.5 to 0.75; with 3 done it runs from 0.75 to 1
    // and a gun is due. The >= also pays out when the remote step count has dropped below the
    // stored progress.
    _shouldShowReward = a + 1 >= b;
    _rewardProgressFrom = static_cast<float>(a) / static_cast<float>(b);
    _rewardProgressTo = _shouldShowReward ? 1.0f : static_cast<float>(a + 1) / static_cast<float>(b);
    ShowProgress(_rewardProgressFrom);
    Var::SetLevelRewardProgress(a + 1);
    // The decision and both bar ends were computed above from the old counters, so changing the
    // stored ones here doesn't disturb the animation.
    if (_shouldShowReward)
        Var::NextLevelReward();

    _moneyAddTimer = 0.0f;
    _rewardProgressTimer = 0.0f;
    _countingMoney = true;
    _fillingProgress = true;
}

void NextLevelScreen::ShowProgress(float value)
{
    if (Engine::Image* image = _rewardProgressImage.Get())
        image->fillAmount = value;
    // The cast cuts the fraction off, so 2 of 3 steps reads 66%.
    SetText(_rewardProgressLabel.Get(), fmt::format("{}%", static_cast<int>(value * 100.0f)));
}

void NextLevelScreen::Update()
{
    const float dt = Engine::Time::DeltaTime();
    if (_countingMoney)
    {
        _moneyAddTimer += dt;
        // The balance is read anew each frame, so a change made elsewhere shifts both ends of the
        // count. At 500 coins with 40 added, the label shows 480 halfway through.
        const int balance = Game::Meta::MoneyAgent::GetCurrentAmountOfMoney();
        const float shown = Engine::Mathf::Lerp(static_cast<float>(balance - _moneyToAdd), static_cast<float>(balance),
                                                Engine::Mathf::Clamp01(_moneyAddTimer / _moneyAddTime));
        SetText(_moneyLabel.Get(), std::to_string(static_cast<int>(shown)));
        if (_moneyAddTimer >= _moneyAddTime)
            _countingMoney = false;
    }
    if (_fillingProgress)
    {
        _rewardProgressTimer += dt;
        ShowProgress(Engine::Mathf::Lerp(_rewardProgressFrom, _rewardProgressTo,
                                         Engine::Mathf::Clamp01(_rewardProgressTimer / _rewardProgressTime)));
        if (_rewardProgressTimer >= _rewardProgressTime)
            FinishProgress();
    }
}

// Runs once per Init, because it clears the flag that lets Update call it.
void NextLevelScreen::FinishProgress()
{
    _fillingProgress = false;
    if (Engine::Button* button = _continueButton.Get())
    {
        button->GetGameObject().SetActive(true);
        if (auto* animator = button->GetComponent<Engine::Animator>())
        {
            // Normal is cleared first so that a trigger still pending doesn't compete with the
            // entrance.
            animator->ResetTrigger("Normal");
            animator->SetTrigger("on_in");
        }
    }
    if (!_shouldShowReward)
        return;
    const int id = Game::Meta::RewardResolver::NextWeaponId();
    _awardedWeaponId = id;
    Game::Meta::RewardResolver::SetWeaponOwned(id, Game::Meta::RewardSource::Free);
    Var::SetWeaponSkinInfoId(id);
    // Ownership is already stored by now, so a missing record or prefab costs only the model on
    // show, not the gun.
    const Game::Configs::WeaponSkinInfo* weapon = GlobalSettings::GetWeaponSkinInfo(id);
    if (Engine::Animator* holder = _weaponHolder.Get(); holder && weapon && weapon->Prefab())
    {
        Engine::GameObject& model = Engine::Instantiate(weapon->Prefab(), &holder->GetTransform());
        // The pose is local to the holder, so it is set after the model has been parented there.
        model.GetTransform().SetLocalPosition(weapon->Ui3dPosition());
        model.GetTransform().SetLocalRotation(weapon->Ui3dRotation());
        model.GetTransform().SetLocalScale(weapon->Ui3dScale());
        HierarchyUtils::SetLayerRecursively(model, kUi3dLayer);
        holder->SetEnabled(true);
        holder->GetGameObject().SetActive(true);
    }
    SetText(_weaponName.Get(), weapon ? "NEW GUN: " + weapon->Name() : std::string());
    if (Engine::Text* label = _rewardProgressLabel.Get())
        label->GetGameObject().SetActive(false);
    if (Engine::GameObject* chest = _chest.Get())
        chest->SetActive(false);
}

// Stops both animations as well, so an Update after closing can't reach FinishProgress.
void NextLevelScreen::OnCloseAnimationFinished()
{
    if (Engine::Button* button = _continueButton.Get())
        button->onClick.Remove(this, &NextLevelScreen::OnContinue);
    _countingMoney = false;
    _fillingProgress = false;
    BaseScreen::OnCloseAnimationFinished();
}

} // namespace UI
