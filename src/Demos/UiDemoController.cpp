/*
 * Animates a few widgets from one running clock and keeps a small open, closing, closed cycle for
 * the pop-up. Closing takes two steps: ClosePopUp fires the animation and sets _closing, and
 * Update switches the object off once the animator gets to its end state. Buttons and the
 * automatic cycle go through the same two methods, so both obey the same guards.
 */
#include "Demos/UiDemoController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ProgressBar.h"
#include "Engine/UI/Text.h"

#include <cmath>
#include <string>

namespace Demos
{
using Engine::Animator;
using Engine::Button;
using Engine::Image;
using Engine::ProgressBar;
using Engine::Text;
using Engine::Time;

SPIRE_COMPONENT(UiDemoController, _openButton, _closeButton, _popUp, _progress, _radial, _counter, _autoCycle,
                _autoOpenAfter, _autoOpenFor)

void UiDemoController::Awake()
{
    if (Button* open = _openButton.Get())
        open->onClick.Add(this, &UiDemoController::OpenPopUp);
    if (Button* close = _closeButton.Get())
        close->onClick.Add(this, &UiDemoController::ClosePopUp);
    _nextAuto = _autoOpenAfter;
}

bool UiDemoController::PopUpOpen() const
{
    const Animator* popUp = _popUp.Get();
    // A pop-up that is playing its closing animation is still active but no longer counts as open.
    return popUp && popUp->GetGameObject().ActiveSelf() && !_closing;
}

void UiDemoController::OpenPopUp()
{
    if (Animator* popUp = _popUp.Get())
    {
        // Opening during the closing animation cancels the pending switch-off; otherwise Update
        // would hide the pop-up just reopened.
        _closing = false;
        popUp->GetGameObject().SetActive(true);
        // The trigger is held back when the animator cannot run, as under an inactive parent, or
        // is already playing the entry state.
        if (popUp->IsActiveAndEnabled() && !popUp->CurrentStateIs("PopUpIn"))
            popUp->SetTrigger("on_in");
    }
}

void UiDemoController::ClosePopUp()
{
    Animator* popUp = _popUp.Get();
    if (!popUp || !popUp->GetGameObject().ActiveSelf() || _closing)
        return;
    popUp->SetTrigger("Disappear");
    _closing = true;
}

void UiDemoController::Update()
{
    // The demo runs on real time: it keeps moving when a test pauses the game.
    _time += Time::UnscaledDeltaTime();
    // One sweep from 0 to 1 takes four seconds: at 5 s, 1.25 wraps to 0.25.
    const float phase = std::fmod(_time * 0.25f, 1.0f);
    if (ProgressBar* bar = _progress.Get())
        bar->value = phase;
    if (Image* radial = _radial.Get())
        radial->fillAmount = phase;
    const int coins = static_cast<int>(_time * 2.0f);
    // The text is rebuilt only when the whole number changes, twice a second. At 3.6 s, 7.2
    // truncates to 7 and the counter shows 35.
    if (Text* counter = _counter.Get(); counter && coins != _coins)
    {
        _coins = coins;
        counter->text = std::to_string(coins * 5);
    }

    if (_closing)
    {
        Animator* popUp = _popUp.Get();
        // If the animator is gone there is no end state to wait for, so only the flag is cleared.
        if (!popUp || popUp->CurrentStateIs("Finished"))
        {
            if (popUp)
                popUp->GetGameObject().SetActive(false);
            _closing = false;
        }
    }
    if (_autoCycle && _time >= _nextAuto)
    {
        if (PopUpOpen())
        {
            // With the default delays it opens at about 2 s, closes at 4 s and opens again at 6 s.
            // While a close is still playing neither branch runs, so the check repeats next frame.
            ClosePopUp();
            _nextAuto = _time + _autoOpenAfter;
        }
        else if (!_closing)
        {
            OpenPopUp();
            _nextAuto = _time + _autoOpenFor;
        }
    }
}

} // namespace Demos
