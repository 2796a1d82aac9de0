/*
 * Slides the rig along its own right axis by speed times frame time, whatever the frame rate.
 */
#include "Game/Camera/CameraMovement.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Game::Camera
{

void CameraMovement::UpdateAfterStart()
{
    if (Engine::Transform* rig = _cameraTransform.Get())
        rig->SetPosition(rig->Position() + rig->Right() * (_moveSpeed * Engine::Time::DeltaTime()));
}

} // namespace Game::Camera
