/*
 * Places the throw origin in two steps: Update sets its local height from the camera's field of
 * view, and LateUpdate derives its tilt from the resulting position; without a camera both leave
 * it alone.
 */
#include "Game/Shooters/BallShooterAlignment.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Render/Camera.h"

#include <cmath>

namespace Game::Shooters
{

SPIRE_COMPONENT(BallShooterAlignment, m_cameraToAlign, m_bottomPadding)

void BallShooterAlignment::Update()
{
    const Engine::Camera* camera = m_cameraToAlign.Get();
    if (!camera)
        return;
    Engine::Transform& origin = GetTransform();
    const Engine::Vector3 cameraLocal = camera->GetTransform().LocalPosition();
    Engine::Vector3 local = origin.LocalPosition();
    const float depth = std::fabs(cameraLocal.z - local.z);
    const float halfView = std::tan(camera->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    // The view's lower edge lies depth * halfView below the camera: 60 degrees, depth 10 and
    // camera height 0 give -5.77, and a padding of 2.5 lifts that to -3.27.
    local.y = m_bottomPadding + (cameraLocal.y - depth * halfView);
    origin.SetLocalPosition(local);
}

void BallShooterAlignment::LateUpdate()
{
    const Engine::Camera* camera = m_cameraToAlign.Get();
    if (!camera)
        return;
    Engine::Transform& origin = GetTransform();
    const Engine::Vector3 parentForward = origin.Parent() ? origin.Parent()->Forward() : Engine::Vector3::Forward();
    const Engine::Vector3 toCamera = (camera->GetTransform().Position() - origin.Position()).Normalized();
    const float k = Engine::Vector3::Dot(toCamera, parentForward.Normalized());
    // k is a cosine, so the tilt is about -28.6 degrees with the camera straight along the
    // parent's forward and 0 with it at a right angle.
    origin.SetLocalRotation(Engine::Quaternion::Euler(-0.5f * Engine::Mathf::Rad2Deg * k, 0.0f, 0.0f));
}

} // namespace Game::Shooters
