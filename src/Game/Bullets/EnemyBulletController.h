#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine
{
class Transform;
}

namespace Game
{
class Enemy;
}

namespace Game::Bullets
{

/// An enemy's bullet: aimed ahead of the moving camera rig at the player's head, flies straight for
/// at most a second.
class EnemyBulletController : public Engine::Component
{
    SPIRE_COMPONENT_BODY(EnemyBulletController)

  public:
    /// Called right after the bullet is spawned at the gun's muzzle.
    void Init(float speed, Engine::Transform* target, Enemy* enemy);
};

} // namespace Game::Bullets
