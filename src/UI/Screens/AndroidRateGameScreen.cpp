/*
 * Shows the rate prompt with its close control hidden and reveals that control from a routine
 * started in Show. Both buttons end in Close: the rate button after opening the SDK's popup, the
 * close button only once it is visible. The paths in the template rule are the same constants
 * Awake resolves.
 */
#include "UI/Screens/AndroidRateGameScreen.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "RemoteConfigWrapper.h"
#include "Sdk/Orbik.h"
#include "UI/ScreenManager.h"

#include <algorithm>
#include <cmath>

namespace UI
{

SPIRE_COMPONENT_EXTENDS(AndroidRateGameScreen, BaseScreen)

namespace
{
// The variable exists only to run the registration during static initialisation, before a screen
// is requested.
[[maybe_unused]] const bool g_androidRateGameScreenRule = [] {
    ScreenManager::RegisterTemplateRule(
        {UIScreens::AndroidRateGameScreen,
         "AndroidRateGameScreen",
         {AndroidRateGameScreen::RequiredChildren.begin(), AndroidRateGameScreen::RequiredChildren.end()}});
    return true;
}();
} // namespace

void AndroidRateGameScreen::Awake()
{
    _rateButton = FindPart<Engine::Button>(RateButtonPath);
    _closeButton = FindPart<Engine::Button>(CloseButtonPath);
    if (Engine::Button* button = _rateButton.Get())
        button->onClick.Add(this, &AndroidRateGameScreen::OnRateButton);
    if (Engine::Button* button = _closeButton.Get())
    {
        button->onClick.Add(this, &AndroidRateGameScreen::OnCloseButton);
        button->GetGameObject().SetActive(false);
    }
}

float AndroidRateGameScreen::CloseDelaySeconds()
{
    const float seconds = RemoteConfigWrapper::SecondsUntilShowCloseButtonRateGameAndroid();
    // NaN would pass straight through std::clamp, so non-finite values are caught first and mean
    // no wait. Otherwise 45 becomes 30 and -3 becomes 0.
    if (!std::isfinite(seconds))
        return 0.0f;
    return std::clamp(seconds, 0.0f, MaxCloseDelaySeconds);
}

void AndroidRateGameScreen::Show()
{
    BaseScreen::Show();
    StartRoutine(ShowCloseButtonLater(CloseDelaySeconds()));
}

Engine::Routine AndroidRateGameScreen::ShowCloseButtonLater(float seconds)
{
    // Real time: the screen comes up after the level, whatever the time scale was left at.
    if (seconds > 0.0f)
        co_await Engine::WaitForSecondsRealtime{seconds};
    // Resolved after the wait, since the button may have been destroyed meanwhile.
    if (Engine::Button* button = _closeButton.Get())
        button->GetGameObject().SetActive(true);
}

bool AndroidRateGameScreen::IsCloseButtonShown() const
{
    const Engine::Button* button = _closeButton.Get();
    return button && button->GetGameObject().ActiveSelf();
}

void AndroidRateGameScreen::OnRateButton()
{
    // A second press during the close animation must not open the rating popup again.
    if (IsClosing())
        return;
    Orbik::showCustomRateAppPopup();
    Close();
}

void AndroidRateGameScreen::OnCloseButton()
{
    if (!IsCloseButtonShown())
        return;
    Close();
}

} // namespace UI
