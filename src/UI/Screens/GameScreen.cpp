/*
 * Passes the weapon switch press on as the WeaponSwitched event and lets other code show or hide
 * the fight's controls. Awake looks the parts up by path, and the methods then test each
 * reference, so a missing part turns its call into a no-op. The press is listened to from Show
 * until Close.
 */
#include "UI/Screens/GameScreen.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "UI/ScreenManager.h"

namespace UI
{

SPIRE_COMPONENT_EXTENDS(GameScreen, BaseScreen)

namespace
{
[[maybe_unused]] const bool g_gameScreenRule = [] {
    ScreenManager::RegisterTemplateRule({UIScreens::GameScreen,
                                         "GameScreen",
                                         {GameScreen::RequiredChildren.begin(), GameScreen::RequiredChildren.end()}});
    return true;
}();
} // namespace

void GameScreen::Awake()
{
    _weaponSwitchButton = FindPart<Engine::Button>(WeaponSwitchButtonPath);
    // The timer found below is a child of the ball switch button, so hiding that button hides the
    // timer too.
    _nextFloorTextObject = FindChild(NextFloorTextPath);
    _ballSwitchButton = FindPart<Engine::Button>(BallSwitchButtonPath);
    _lastBallThrowedTimer = FindPart<Engine::Image>(LastBallTimerPath);
}

void GameScreen::Show()
{
    BaseScreen::Show();
    // Showing twice without a close must not subscribe twice, or one press would raise
    // WeaponSwitched two times.
    if (Engine::Button* button = _weaponSwitchButton.Get(); button && !_buttonsAttached)
    {
        button->onClick.Add(this, &GameScreen::OnWeaponSwitchClicked);
        _buttonsAttached = true;
    }
}

void GameScreen::Close()
{
    if (Engine::Button* button = _weaponSwitchButton.Get(); button && _buttonsAttached)
        button->onClick.Remove(this, &GameScreen::OnWeaponSwitchClicked);
    // Reset even when the button is gone, so the next Show can attach again.
    _buttonsAttached = false;
    BaseScreen::Close();
}

void GameScreen::OnWeaponSwitchClicked()
{
    WeaponSwitched.Invoke();
}

void GameScreen::ActivateSwitchBallButton(bool activate)
{
    if (Engine::Button* button = _ballSwitchButton.Get())
        button->GetGameObject().SetActive(activate);
}

void GameScreen::ShowTapToNextFloor(bool show)
{
    if (Engine::GameObject* text = _nextFloorTextObject.Get())
        text->SetActive(show);
}

void GameScreen::DeactivateLastBallTimer()
{
    if (Engine::Image* timer = _lastBallThrowedTimer.Get())
    {
        // The tween is killed before the image is hidden, so it does not go on running on an
        // inactive timer.
        Engine::Tweens::Kill(timer);
        timer->GetGameObject().SetActive(false);
    }
}

bool GameScreen::IsTapToNextFloorShown() const
{
    // The whole parent chain counts: text that is switched on under a hidden screen is reported as
    // not shown.
    const Engine::GameObject* text = _nextFloorTextObject.Get();
    return text && text->ActiveInHierarchy();
}

bool GameScreen::IsSwitchBallButtonShown() const
{
    const Engine::Button* button = _ballSwitchButton.Get();
    return button && button->GetGameObject().ActiveInHierarchy();
}

} // namespace UI
