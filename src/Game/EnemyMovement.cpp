/*
 * Registers the walk settings component, which holds data and no behaviour.
 */
#include "Game/EnemyMovement.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Game
{

SPIRE_COMPONENT(EnemyMovement, movementStart, movementTime, destinationPoint, endPointDirection)

} // namespace Game
