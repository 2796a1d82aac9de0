/*
 * Awake chooses the horizontal angle and looks up the camera; Update converts that angle to a
 * vertical one when the aspect differs from the last one fitted.
 */
#include "Game/Camera/CameraScaler.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/Camera.h"
#include "Game/Configs/CameraConfig.h"
#include "Utils/PlatformUtils.h"

#include <exception>

namespace Game::Camera
{

SPIRE_COMPONENT(CameraScaler, horizontalFov)

void CameraScaler::Awake()
{
    using Configs::CameraConfig;
    if (Engine::Resources::Exists(CameraConfig::ResourcePath))
    {
        // A config that fails to load throws before the assignment, so the angle set on the
        // component stays.
        try
        {
            auto config = Engine::Resources::Load<CameraConfig>(CameraConfig::ResourcePath);
            horizontalFov = PlatformUtils::IsIpadResolution() ? config->_cameraScaleIpad : config->_cameraScaleDefault;
        }
        catch (const std::exception& e)
        {
            Engine::Log::Error("CameraScaler: {}; keeping {} degrees", e.what(), horizontalFov);
        }
    }
    targetCamera = GetComponent<Engine::Camera>();
}

void CameraScaler::Update()
{
    Engine::Camera* camera = targetCamera.Get();
    if (!camera)
        return;
    const float aspect = camera->Aspect();
    // Refitting only on a change leaves a field of view set elsewhere alone, such as a kill
    // camera's, while the aspect holds.
    if (Engine::Mathf::Approximately(aspect, currentAspect))
        return;
    currentAspect = aspect;
    camera->SetFieldOfView(Engine::Camera::HorizontalToVerticalFieldOfView(horizontalFov, aspect));
}

} // namespace Game::Camera
