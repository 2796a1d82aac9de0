#include "Game/Destructibles/ActivatedGlass.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Game
{

SPIRE_COMPONENT(ActivatedGlass)

} // namespace Game
