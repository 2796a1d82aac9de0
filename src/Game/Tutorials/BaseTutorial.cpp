#include "Game/Tutorials/BaseTutorial.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Game
{

SPIRE_COMPONENT(BaseTutorial, tutorialType)

} // namespace Game
