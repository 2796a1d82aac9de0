#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/Record.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "UI/UIScreens.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Text;
} // namespace Engine

namespace UI
{

/// An animation a screen plays before it closes: `trigger` is fired on `animator`, and the screen
/// waits until that animator's layer 0 rests in the state "Finished".
struct DisappearAnimationData
{
    Engine::Ref<Engine::Animator> animator;
    std::string trigger = "Disappear";
};
SPIRE_RECORD(DisappearAnimationData, animator, trigger)

/// A full-screen or overlay UI built from a template and kept by the ScreenManager. Closing plays
/// the registered disappear animations (if any), then raises onClose once and destroys the
/// screen's object.
class BaseScreen : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BaseScreen)

  public:
    static constexpr std::string_view TRIGGER_CLOSE_SCREEN = "Disappear";
    static constexpr std::string_view FinishedState = "Finished";

    /// Raised once, when the screen has finished closing; cleared afterwards.
    Engine::Event<BaseScreen*> onClose;
    Engine::Event<BaseScreen*> Activated;
    Engine::Event<BaseScreen*> Deactivated;

    virtual void Show();
    virtual void Activate();
    virtual void Deactivate();
    /// Plays the disappear animations first when any are registered. A second call while the
    /// screen is closing does nothing.
    virtual void Close();
    virtual void OnCloseAnimationFinished();
    virtual bool ShouldHideOrbikBanner() const { return false; }
    virtual UIScreens GetScreenType() const = 0;

    bool IsClosing() const { return _closing; }
    bool IsClosed() const { return _closed; }
    int RegisteredAnimatorCount() const { return static_cast<int>(_screenAnimators.size()); }

    /// The text label of the child at `path` below `obj` ("Window/Title"), or null.
    static Engine::Text* GetTextByPath(const Engine::GameObject& obj, std::string_view path);

    bool WantsUpdates() const override { return false; }

  protected:
    /// The child object at `path` below the screen, or null.
    Engine::GameObject* FindChild(std::string_view path) const;
    /// The first T on the child at `path`, or null.
    template <class T> T* FindPart(std::string_view path) const
    {
        Engine::GameObject* child = FindChild(path);
        return child ? child->GetComponent<T>() : nullptr;
    }

    void RegisterScreenAnimator(Engine::Animator* animator, std::string_view trigger);
    void RegisterScreenAnimator(Engine::Animator* animator);
    void CloseWithAnimation();
    void InvokeClosedEvent();
    void DestroySelf();
    void HideOrbikBanner();
    void ShowOrbikBanner();

  private:
    Engine::Routine WaitForAnimator(DisappearAnimationData data);
    void OnAnimatorFinished();

    std::vector<DisappearAnimationData> _screenAnimators;
    int _finishedAnimators = 0;
    bool _controlOverOrbikBanner = false;
    bool _closing = false;
    bool _closed = false;
};

} // namespace UI
