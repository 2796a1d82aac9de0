#include "UI/BaseScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"

namespace UI
{

SPIRE_COMPONENT(BaseScreen, _screenAnimators)

namespace
{
// The banner belongs to the screens only once the player has met the rating prompt and banners
// are allowed on this device; until then the level flow decides alone.
bool CanControlBanner()
{
    return GlobalSettings::ShowBanners && Orbik::RatePopupsShown() > 0;
}
} // namespace

void BaseScreen::Show()
{
    if (ShouldHideOrbikBanner())
    {
        _controlOverOrbikBanner = CanControlBanner();
        HideOrbikBanner();
    }
}

void BaseScreen::Activate()
{
    GetGameObject().SetActive(true);
    Activated.Invoke(this);
}

void BaseScreen::Deactivate()
{
    // The disappear routines stop with the object, so a screen hidden while it closes finishes
    // closing now rather than never.
    if (_closing && !_closed)
    {
        OnCloseAnimationFinished();
        return;
    }
    GetGameObject().SetActive(false);
    Deactivated.Invoke(this);
}

void BaseScreen::Close()
{
    if (_closing)
        return;
    _closing = true;
    if (_screenAnimators.empty())
        OnCloseAnimationFinished();
    else
        CloseWithAnimation();
}

void BaseScreen::OnCloseAnimationFinished()
{
    if (_closed)
        return;
    _closing = true;
    _closed = true;
    if (ShouldHideOrbikBanner() && _controlOverOrbikBanner)
        ShowOrbikBanner();
    InvokeClosedEvent();
    DestroySelf();
}

Engine::Text* BaseScreen::GetTextByPath(const Engine::GameObject& obj, std::string_view path)
{
    Engine::Transform* child = obj.GetTransform().Find(path);
    return child ? child->GetGameObject().GetComponent<Engine::Text>() : nullptr;
}

Engine::GameObject* BaseScreen::FindChild(std::string_view path) const
{
    Engine::Transform* child = GetTransform().Find(path);
    return child ? &child->GetGameObject() : nullptr;
}

void BaseScreen::RegisterScreenAnimator(Engine::Animator* animator, std::string_view trigger)
{
    _screenAnimators.push_back({animator, std::string(trigger)});
}

void BaseScreen::RegisterScreenAnimator(Engine::Animator* animator)
{
    RegisterScreenAnimator(animator, TRIGGER_CLOSE_SCREEN);
}

void BaseScreen::CloseWithAnimation()
{
    _closing = true;
    _finishedAnimators = 0;
    if (_screenAnimators.empty() || !GetGameObject().ActiveInHierarchy())
    {
        OnCloseAnimationFinished();
        return;
    }
    // A snapshot: a routine that finishes at once may close (and destroy) the screen.
    const std::vector<DisappearAnimationData> animators = _screenAnimators;
    for (const DisappearAnimationData& data : animators)
    {
        if (_closed)
            return;
        StartRoutine(WaitForAnimator(data));
    }
}

Engine::Routine BaseScreen::WaitForAnimator(DisappearAnimationData data)
{
    Engine::Animator* animator = data.animator.Get();
    // An animator that is gone, switched off or cannot play the trigger would hold the screen open
    // for ever; it counts as finished.
    if (!animator || !animator->IsActiveAndEnabled() || !animator->HasParameter(data.trigger))
    {
        if (animator && !animator->HasParameter(data.trigger))
            Engine::Log::Error("{}: the close animator has no trigger \"{}\"", GetGameObject().Path(), data.trigger);
        OnAnimatorFinished();
        co_return;
    }
    animator->SetTrigger(data.trigger);
    Engine::Ref<Engine::Animator> ref = data.animator;
    co_await Engine::WaitUntil{[ref] {
        const Engine::Animator* a = ref.Get();
        return !a || !a->IsActiveAndEnabled() || a->CurrentStateIs(0, FinishedState);
    }};
    OnAnimatorFinished();
}

void BaseScreen::OnAnimatorFinished()
{
    ++_finishedAnimators;
    if (_finishedAnimators >= static_cast<int>(_screenAnimators.size()))
        OnCloseAnimationFinished();
}

void BaseScreen::InvokeClosedEvent()
{
    onClose.Invoke(this);
    onClose.Clear();
}

void BaseScreen::DestroySelf()
{
    Engine::Destroy(&GetGameObject());
}

void BaseScreen::HideOrbikBanner()
{
    if (CanControlBanner())
        Orbik::hideBanner();
}

void BaseScreen::ShowOrbikBanner()
{
    if (CanControlBanner())
        Orbik::showBanner();
}

} // namespace UI
