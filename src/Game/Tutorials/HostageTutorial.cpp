#include "Game/Tutorials/HostageTutorial.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Game/GameHintCollector.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(HostageTutorial, BaseTutorial)

bool HostageTutorial::HandleTutorial()
{
    if (IsTutorialComplete())
        return false;
    GameHintCollector::ShowHint(GameHintType::Hostage, Engine::Vector3::Zero());
    // The time scale is left alone: this tutorial never froze the game.
    CompleteTutorial(false);
    return true;
}

} // namespace Game
