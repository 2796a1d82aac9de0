#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <functional>

namespace Engine
{
class Transform;
}

namespace Game::Configs::CustomizeScreenAdapters
{

/// How a preview model sits in a UI slot: its local placement, plus optional steps run on the
/// model's transform once it is placed (dressing it) and when the slot clips it (masking).
class SkinInfo3dUiParams
{
  public:
    using Action = std::function<void(Engine::Transform&)>;

    SkinInfo3dUiParams(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale,
                       Action initAction = {}, Action maskingAction = {});

    Engine::Vector3 Position() const { return _position; }
    Engine::Quaternion Rotation() const { return _rotation; }
    Engine::Vector3 Scale() const { return _scale; }
    bool HasInitAction() const { return static_cast<bool>(_initAction); }
    bool HasMaskingAction() const { return static_cast<bool>(_maskingAction); }

    /// Sets the target's local position, rotation and scale, then runs the init action, then the
    /// masking action when `isMask` is set (each only if there is one).
    void SetParams(Engine::Transform& target, bool isMask) const;

  private:
    Engine::Vector3 _position{};
    Engine::Quaternion _rotation{};
    Engine::Vector3 _scale = Engine::Vector3::One();
    Action _maskingAction;
    Action _initAction;
};

} // namespace Game::Configs::CustomizeScreenAdapters
