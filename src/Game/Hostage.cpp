#include "Game/Hostage.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Render/Renderer.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(Hostage, KillableRagdoll, _helpBanner, _eyesRenderer, _hairRenderer)

} // namespace Game
