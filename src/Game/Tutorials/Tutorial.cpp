#include "Game/Tutorials/Tutorial.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(Tutorial, BaseTutorial, startProgress, targetObject)

} // namespace Game
