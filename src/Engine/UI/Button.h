#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/PointerHandler.h"
#include "Engine/UI/UiEnums.h"

namespace Engine
{

class Graphic;

/// Clickable UI: raises onClick when a press that began on it is released on it, unless the
/// pointer was dragged off into a scroll view. Its hit area is its graphics' (grow it with
/// Graphic::raycastPadding); graphics below it that are raycast targets count as the button too.
class Button : public Component, public IPointerHandler
{
    SPIRE_COMPONENT_BODY(Button)

  public:
    Event<> onClick;
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The graphic tinted by state; the Graphic on this object when not set.
    Ref<Graphic> targetGraphic;

    /// Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    /// Held down by a pointer that is still over it.
    bool IsPressed() const { return _pressed && _inside; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State
    {
        Unset,
        Normal,
        Pressed,
        Disabled,
    };
    void ApplyState(bool force);

    bool _pressed = false;
    bool _inside = false;
    State _state = State::Unset;
    bool _triggersReady = false;
};

} // namespace Engine
