#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{
class Transform;
}

namespace Game::Camera
{

/// Drives the camera rig (the main camera's parent) for a game mode. One per gameplay scene; the
/// newest one is the scene's rig driver until it is destroyed.
class CameraTransformManager
{
  public:
    explicit CameraTransformManager(Engine::Transform* cameraTransform);
    virtual ~CameraTransformManager();
    CameraTransformManager(const CameraTransformManager&) = delete;
    CameraTransformManager& operator=(const CameraTransformManager&) = delete;

    /// Degrees per second around the tower, units per second along the street.
    float MoveSpeed() const { return _moveSpeed; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    Engine::Transform* CameraTransform() const { return _cameraTransform.Get(); }

    /// The rig driver of the running scene, or null.
    static CameraTransformManager* Active() { return _active; }

    virtual void UpdateAfterStart() = 0;
    virtual void UpdateBeforeStart() = 0;
    /// Sideways speed of the rig as seen from `target` (enemy bullets lead by it).
    virtual float GetLinearSpeed(Engine::Vector3 target) const = 0;

  protected:
    Engine::Ref<Engine::Transform> _cameraTransform;
    float _moveSpeed = 20.0f;

  private:
    static inline CameraTransformManager* _active = nullptr;
};

} // namespace Game::Camera
