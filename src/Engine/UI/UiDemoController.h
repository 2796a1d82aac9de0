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

/// Drives the UI demo scene: the primary button opens the pop-up, its close button plays the
/// closing animation and switches it off once it is Finished; the bar, the radial fill and the
/// counter tick over on real time. With _autoCycle the pop-up also opens and closes by itself.
class UiDemoController final : public Component
{
    SPIRE_COMPONENT_BODY(UiDemoController)

  public:
    void OpenPopUp();
    void ClosePopUp();
    bool PopUpOpen() const;

    void Awake() override;
    void Update() override;

  private:
    Ref<Button> _openButton;
    Ref<Button> _closeButton;
    Ref<Animator> _popUp;
    Ref<ProgressBar> _progress;
    Ref<Image> _radial;
    Ref<Text> _counter;
    bool _autoCycle = true;
    /// Seconds after start the pop-up first opens by itself, and how long it stays open.
    float _autoOpenAfter = 2.0f;
    float _autoOpenFor = 2.0f;

    bool _closing = false;
    float _time = 0.0f;
    float _nextAuto = 0.0f;
    int _coins = 0;
};

} // namespace Engine
