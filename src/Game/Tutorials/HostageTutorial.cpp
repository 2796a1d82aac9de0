#include "Game/Tutorials/HostageTutorial.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(HostageTutorial, BaseTutorial)

} // namespace Game
