/*
 * Hides the screens on view as one layer before the pop-up shows itself, and gives that layer back
 * when its onClose fires.
 */
#include "UI/PopupScreen.h"

#include "Engine/Content/ComponentRegistry.h"
#include "UI/ScreenManager.h"

namespace UI
{

SPIRE_COMPONENT_EXTENDS(PopupScreen, BaseScreen)

void PopupScreen::Show()
{
    if (ScreenManager* manager = ScreenManager::Instance())
    {
        manager->PushAllScreensToStack();
        onClose.Add(this, &PopupScreen::OnPopupClosed);
    }
    BaseScreen::Show();
}

void PopupScreen::OnPopupClosed(BaseScreen*)
{
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->PopScreensStack();
}

} // namespace UI
