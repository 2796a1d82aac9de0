#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Camera;
}

namespace Game::Camera
{

/// Keeps the camera's horizontal field of view fixed whatever the screen's shape, by refitting
/// the vertical one whenever the aspect changes.
class CameraScaler final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CameraScaler)

  public:
    /// Degrees across the screen; taken from "Configs/CameraSettings" when it exists.
    float horizontalFov = 25.9f;
    Engine::Ref<Engine::Camera> targetCamera;
    /// The aspect last fitted (0 until the first frame).
    float currentAspect = 0.0f;

    void Awake() override;
    void Update() override;
};

} // namespace Game::Camera
