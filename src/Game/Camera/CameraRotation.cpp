#include "Game/Camera/CameraRotation.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector2.h"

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
    // The rig turns about the vertical: the target's speed comes from its distance from that axis
    // (the rig may sit well below the helicopter, which must not count).
    const Engine::Vector3 offset = target - rig->Position();
    const float radius = Engine::Vector2{offset.x, offset.z}.Magnitude();
    return radius * _moveSpeed * 2.0f * Engine::Mathf::PI / 360.0f;
}

} // namespace Game::Camera
