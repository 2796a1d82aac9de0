/*
 * Registers each new rig driver as the active one.
 */
#include "Game/Camera/CameraTransformManager.h"

#include "Engine/Core/Transform.h"

namespace Game::Camera
{

CameraTransformManager::CameraTransformManager(Engine::Transform* cameraTransform) : _cameraTransform(cameraTransform)
{
    _active = this;
}

CameraTransformManager::~CameraTransformManager()
{
    // A newer driver may have registered already, and destroying the older one must not clear it.
    if (_active == this)
        _active = nullptr;
}

} // namespace Game::Camera
