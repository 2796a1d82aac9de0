/*
 * Keeps the on or off state of one dot and passes it to an animator as triggers. The flag is the
 * source of truth: the setters update it even when the animator is inactive, and OnEnable replays
 * it later.
 */
#include "UI/Elements/ProgressPoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"

namespace UI::Elements
{

SPIRE_COMPONENT(ProgressPoint, _animator, _isOn)

void ProgressPoint::ResetTriggers(Engine::Animator& animator) const
{
    // Clears all three so that an earlier, unconsumed trigger cannot play after the new one.
    animator.ResetTrigger(ToInTrigger);
    animator.ResetTrigger(OffTrigger);
    animator.ResetTrigger(OnTrigger);
}

void ProgressPoint::SetState(bool on)
{
    // A new point is off, so a first call with false sends no trigger.
    if (on == _isOn)
        return;
    _isOn = on;
    if (Engine::Animator* animator = _animator.Get(); animator && animator->IsActiveAndEnabled())
    {
        ResetTriggers(*animator);
        animator->SetTrigger(on ? ToInTrigger : OffTrigger);
    }
}

// Differs from SetState only when turning on; turning off uses the same trigger in both.
void ProgressPoint::SetStateNoAnimation(bool on)
{
    if (on == _isOn)
        return;
    _isOn = on;
    if (Engine::Animator* animator = _animator.Get(); animator && animator->IsActiveAndEnabled())
    {
        ResetTriggers(*animator);
        animator->SetTrigger(on ? OnTrigger : OffTrigger);
    }
}

void ProgressPoint::OnEnable()
{
    // An animator switched off with its row forgets its state: show the stored one again.
    if (Engine::Animator* animator = _animator.Get(); animator && animator->IsActiveAndEnabled())
    {
        ResetTriggers(*animator);
        animator->SetTrigger(_isOn ? OnTrigger : OffTrigger);
    }
}

} // namespace UI::Elements
