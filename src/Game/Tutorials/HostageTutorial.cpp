#include "Game/Tutorials/HostageTutorial.h"

#include "Engine/Content/ComponentRegistry.h"
#include "GlobalSettings.h"
#include "Var.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(HostageTutorial, BaseTutorial)

bool HostageTutorial::HandleTutorial()
{
    // Without the HUD every tutorial counts as done.
    if (!GlobalSettings::HudEnabled || Var::IsTutorialComplete(tutorialType))
        return false;
    // The time scale is left alone: this tutorial never froze the game.
    Var::CompleteTutorial(tutorialType);
    return true;
}

} // namespace Game
