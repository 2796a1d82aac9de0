/*
 * Runs a rewarded video from a button click and reports the result through VideoWatched. Init sets
 * the ad place and hooks the click; LateUpdate then polls availability and switches between the
 * watch and loading markers. A click asks the SDK again, and either shows the video or spawns a
 * short "no ads" text.
 */
#include "UI/Elements/SimpleRewardedButtonHandler.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "OrbikWrapper.h"
#include "Sdk/Orbik.h"

using namespace Engine;

namespace UI::Elements
{

SPIRE_COMPONENT(SimpleRewardedButtonHandler, _button, _animator, _watchAdObject, _watchAdLoadingObject,
                _updateFrequency, _shouldPump, _adsNotAvailableText, _adPlace)

void SimpleRewardedButtonHandler::Init(const std::string& adPlace)
{
    _adPlace = adPlace;
    // Calling Init again changes the ad place without hooking the click twice.
    if (Engine::Button* button = _button.Get(); button && !_listening)
    {
        button->onClick.Add(this, &SimpleRewardedButtonHandler::OnButtonClick);
        _listening = true;
    }
    _isCanShowReward = OrbikWrapper::CanShowRewarded(adPlace);
}

// Sends the stored flag to the animator, so a value chosen before Start is applied too.
void SimpleRewardedButtonHandler::Start()
{
    SetShouldPump(_shouldPump);
}

void SimpleRewardedButtonHandler::SetShouldPump(bool pump)
{
    _shouldPump = pump;
    if (Animator* animator = _animator.Get())
        animator->SetBool(NormalIsPumpParameter, pump);
}

void SimpleRewardedButtonHandler::LateUpdate()
{
    // Real time, so availability keeps being checked while the game is paused or slowed.
    _updateTimer -= Time::UnscaledDeltaTime();
    // The timer starts at 0, so the first LateUpdate checks at once. After that _updateFrequency
    // is the gap in seconds, not a rate: 1.0 means one check per second.
    if (_updateTimer <= 0.0f)
    {
        _isCanShowReward = OrbikWrapper::CanShowRewarded(_adPlace);
        _updateTimer = _updateFrequency;
    }
    UpdateState();
}

void SimpleRewardedButtonHandler::UpdateState()
{
    if (GameObject* watch = _watchAdObject.Get())
        watch->SetActive(_isCanShowReward);
    if (GameObject* loading = _watchAdLoadingObject.Get())
        loading->SetActive(!_isCanShowReward);
}

// Inside this class the name Button means this method, so the type is written as Engine::Button.
Engine::Button* SimpleRewardedButtonHandler::Button() const
{
    return _button.Get();
}

void SimpleRewardedButtonHandler::OnButtonClick()
{
    // Asks afresh because the cached flag can be as old as the polling gap.
    if (Orbik::isRewardedAvailable(_adPlace))
    {
        // The button may be destroyed while the video plays; the result is then dropped.
        Ref<SimpleRewardedButtonHandler> self(this);
        OrbikWrapper::ShowRewarded(_adPlace, [self](bool success) {
            if (self)
                self->OnWatchVideoClosed(success);
        });
        return;
    }
    if (_adsNotAvailableText)
    {
        // Without a button reference the text is attached to this component's own object.
        Transform* parent = _button ? &_button->GetGameObject().GetTransform() : &GetGameObject().GetTransform();
        GameObject& text = Instantiate(_adsNotAvailableText, parent);
        text.GetTransform().SetLocalPosition({0.0f, 0.0f, -400.0f});
        if (Text* label = text.GetComponentInChildren<Text>(true))
            label->SetText(_noAdsText);
    }
}

// Passes failures on as well, so listeners must test the flag before giving a reward.
void SimpleRewardedButtonHandler::OnWatchVideoClosed(bool success)
{
    VideoWatched.Invoke(success);
}

void SimpleRewardedButtonHandler::OnDestroy()
{
    if (Engine::Button* button = _button.Get(); button && _listening)
        button->onClick.Remove(this, &SimpleRewardedButtonHandler::OnButtonClick);
    _listening = false;
}

} // namespace UI::Elements
