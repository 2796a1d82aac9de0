#include "UI/Elements/ClickController.h"

#include "Engine/Content/ComponentRegistry.h"

using namespace Engine;

namespace UI::Elements
{

SPIRE_COMPONENT(ClickController, timeLimit, button)

void ClickController::onClick(const PointerEventData& data)
{
    (void)data;
    // Only the primary button's clicks reach UI elements; another button never counts.
    if (button != 0)
        return;
    const int n = clickCount++;
    if (n == 0)
    {
        delayedClick = StartRoutine(RaiseAfterTimeLimit(&onSingleClick));
        onAtLeastOneClick.Invoke();
    }
    else if (n == 1)
    {
        StopDelayedClick();
        delayedClick = StartRoutine(RaiseAfterTimeLimit(&onDoubleClick));
    }
    else
    {
        StopDelayedClick();
        clickCount = 0;
        onTripleClick.Invoke();
    }
}

void ClickController::OnDisable()
{
    // Routines stop with the object; a series cut short starts over.
    StopDelayedClick();
    clickCount = 0;
}

Routine ClickController::RaiseAfterTimeLimit(Event<>* notification)
{
    co_await WaitForSeconds{timeLimit};
    // Reset before raising, so a handler that clicks again starts a new series.
    delayedClick = {};
    clickCount = 0;
    notification->Invoke();
}

void ClickController::StopDelayedClick()
{
    if (delayedClick)
        StopRoutine(delayedClick);
    delayedClick = {};
}

} // namespace UI::Elements
