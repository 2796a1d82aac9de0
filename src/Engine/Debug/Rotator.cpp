/*
 * Rotates the object about its own axis, scaling by frame time so speed does not depend on frame
 * rate.
 */
#include "Engine/Debug/Rotator.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Engine
{

SPIRE_COMPONENT(Rotator, _axis, _degreesPerSecond)

void Rotator::Update()
{
    GetTransform().Rotate(_axis, _degreesPerSecond * Time::DeltaTime(), Space::Self);
}

} // namespace Engine
