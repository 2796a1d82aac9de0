#pragma once

#include "Engine/Content/ComponentBody.h"
#include "UI/BaseScreen.h"

namespace UI
{

/// A screen that hides every other shown screen while it is open and brings back, when it
/// closes, those of them that are still live.
class PopupScreen : public BaseScreen
{
    SPIRE_COMPONENT_BODY(PopupScreen)

  public:
    void Show() override;

  private:
    void OnPopupClosed(BaseScreen* screen);
};

} // namespace UI
