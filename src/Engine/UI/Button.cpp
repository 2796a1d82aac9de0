/*
 * Reduces pointer events and interactability to one visual state and raises onClick. The pointer
 * callbacks only keep the two press flags up to date and call ApplyState, which touches the
 * graphic or the Animator when the state has changed or the call is forced. Update repeats that
 * check, which is how a change to `interactable` or to a group above shows up without any event.
 */
#include "Engine/UI/Button.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine
{

SPIRE_COMPONENT(Button, interactable, transition, normalColor, pressedColor, disabledColor, targetGraphic)

bool Button::IsInteractable() const
{
    if (!interactable)
        return false;
    const RectTransform* rect = GetComponent<RectTransform>();
    return !rect || rect->GroupInteractable();
}

void Button::Awake()
{
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Button::OnEnable()
{
    _state = State::Unset;
    // Tints show at once; animator triggers wait for Update, once the Animator has started over too.
    _triggersReady = false;
    if (transition == ButtonTransition::ColorTint)
        ApplyState(true);
}

void Button::OnDisable()
{
    // A press held while the button is disabled must not show as pressed when it is enabled again.
    _pressed = false;
    _inside = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == ButtonTransition::ColorTint)
        g->SetStateTint(Color::White());
    _state = State::Unset;
}

void Button::OnPointerDown(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    _pressed = true;
    // A press starts inside without a separate enter event; enter and exit report only later
    // changes.
    _inside = true;
    ApplyState(false);
}

void Button::OnPointerUp(const PointerEventData&)
{
    // Not gated by IsInteractable, so a button switched off in mid-press still lets go.
    _pressed = false;
    ApplyState(false);
}

void Button::OnPointerClick(const PointerEventData&)
{
    // Checked again because the button may have been switched off since the press.
    if (!IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&)
{
    _inside = true;
    ApplyState(false);
}

void Button::OnPointerExit(const PointerEventData&)
{
    _inside = false;
    ApplyState(false);
}

void Button::Update()
{
    if (!_triggersReady)
    {
        _triggersReady = true;
        // Forced, because OnEnable may already have recorded this state while triggers were held
        // back; an unforced call would then see no change and send none.
        ApplyState(true);
        return;
    }
    ApplyState(false);
}

void Button::ApplyState(bool force)
{
    // Disabled wins over a press still being held.
    State state = !IsInteractable() ? State::Disabled : IsPressed() ? State::Pressed : State::Normal;
    if (state == _state && !force)
        return;
    _state = state;
    if (transition == ButtonTransition::ColorTint)
    {
        if (Graphic* g = targetGraphic.Get())
            g->SetStateTint(state == State::Disabled  ? disabledColor
                            : state == State::Pressed ? pressedColor
                                                      : normalColor);
    }
    // An Animator that knows the state triggers plays them too (a tinted button can still pump).
    if (transition != ButtonTransition::None && _triggersReady)
    {
        if (Animator* animator = GetComponent<Animator>())
        {
            const char* trigger = state == State::Disabled  ? "Disabled"
                                  : state == State::Pressed ? "Pressed"
                                                            : "Normal";
            if (animator->HasParameter(trigger))
                animator->SetTrigger(trigger);
        }
    }
}

} // namespace Engine
