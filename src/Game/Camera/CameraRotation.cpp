#include "Game/Camera/CameraRotation.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"

namespace Game::Camera
{

void CameraRotation::Rotate()
{
    if (Engine::Transform* rig = _cameraTransform.Get())
        rig->Rotate(Engine::Vector3::Up(), -_moveSpeed * Engine::Time::DeltaTime(), Engine::Space::Self);
}

float CameraRotation::GetLinearSpeed(Engine::Vector3 target) const
{
    const Engine::Transform* rig = _cameraTransform.Get();
    if (!rig)
        return 0.0f;
    return Engine::Vector3::Distance(rig->Position(), target) * _moveSpeed * 2.0f * Engine::Mathf::PI / 360.0f;
}

} // namespace Game::Camera
