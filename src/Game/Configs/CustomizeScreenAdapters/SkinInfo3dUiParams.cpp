/*
 * Stores a local placement with two optional callbacks and applies them to a transform in a fixed
 * order.
 */
#include "Game/Configs/CustomizeScreenAdapters/SkinInfo3dUiParams.h"

#include "Engine/Core/Transform.h"

namespace Game::Configs::CustomizeScreenAdapters
{

SkinInfo3dUiParams::SkinInfo3dUiParams(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale,
                                       Action initAction, Action maskingAction)
    : _position(position), _rotation(rotation), _scale(scale), _maskingAction(std::move(maskingAction)),
      _initAction(std::move(initAction))
{
}

void SkinInfo3dUiParams::SetParams(Engine::Transform& target, bool isMask) const
{
    target.SetLocalPosition(_position);
    target.SetLocalRotation(_rotation);
    target.SetLocalScale(_scale);
    // Runs after the placement, so the callback sees the new local values and can adjust them.
    // Calling an empty std::function would throw.
    if (_initAction)
        _initAction(target);
    if (isMask && _maskingAction)
        _maskingAction(target);
}

} // namespace Game::Configs::CustomizeScreenAdapters
