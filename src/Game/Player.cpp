#include "Game/Player.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"

namespace Game
{

SPIRE_COMPONENT(Player, _head)

} // namespace Game
