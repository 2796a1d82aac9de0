#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Camera;
}

namespace Game::Shooters
{

/// Keeps the throw origin at the lower edge of the camera's view at the origin's depth, raised by
/// `m_bottomPadding`, and tips it toward the camera. The origin and the camera share a parent
/// (their local positions are compared directly).
class BallShooterAlignment final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(BallShooterAlignment)

  public:
    void Update() override;
    void LateUpdate() override;

    void SetCamera(Engine::Camera* camera) { m_cameraToAlign = camera; }
    void SetBottomPadding(float padding) { m_bottomPadding = padding; }

  private:
    Engine::Ref<Engine::Camera> m_cameraToAlign;
    float m_bottomPadding = 2.5f;
};

} // namespace Game::Shooters
