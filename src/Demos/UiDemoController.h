#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Animator;
class Button;
class Image;
class ProgressBar;
class Text;
} // namespace Engine

namespace Demos
{

/// Drives the UI demo scene: the primary button opens the pop-up, its close button plays the
/// closing animation and switches it off once it is Finished; the bar, the radial fill and the
/// counter tick over on real time. With _autoCycle the pop-up also opens and closes by itself.
class UiDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(UiDemoController)

  public:
    void OpenPopUp();
    void ClosePopUp();
    bool PopUpOpen() const;

    void Awake() override;
    void Update() override;

  private:
    Engine::Ref<Engine::Button> _openButton;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Animator> _popUp;
    Engine::Ref<Engine::ProgressBar> _progress;
    Engine::Ref<Engine::Image> _radial;
    Engine::Ref<Engine::Text> _counter;
    bool _autoCycle = true;
    /// Seconds after start the pop-up first opens by itself, and how long it stays open.
    float _autoOpenAfter = 2.0f;
    float _autoOpenFor = 2.0f;

    bool _closing = false;
    float _time = 0.0f;
    float _nextAuto = 0.0f;
    int _coins = 0;
};

} // namespace Demos
