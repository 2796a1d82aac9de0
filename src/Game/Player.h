#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{
class Transform;
}

namespace Game
{

/// The player character in the helicopter: the point enemies aim at, the shield and the death.
/// Published as SceneLinks::Player while it lives.
class Player : public Engine::Component
{
    SPIRE_COMPONENT_BODY(Player)

  public:
    /// The enemies' aim point.
    Engine::Transform* Head() const { return _head.Get(); }

  private:
    Engine::Ref<Engine::Transform> _head;
};

} // namespace Game
