/*
 * Registers RotationTimeScaler as a component, with timeScale as its listed field.
 */
#include "Game/RotationTimeScaler.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Game
{

SPIRE_COMPONENT(RotationTimeScaler, timeScale)

} // namespace Game
