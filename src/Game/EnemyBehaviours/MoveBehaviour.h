#pragma once

#include "Engine/Math/Vector3.h"
#include "Game/EnemyBehaviours/EnemyBehavior.h"

namespace Game::EnemyBehaviors
{

/// Walks the enemy in a straight line to its destination (the height stays) over the walk time,
/// then turns it to the authored end facing and goes back to idle.
class MoveBehaviour final : public EnemyBehavior
{
  public:
    using EnemyBehavior::EnemyBehavior;

    void Enter() override;
    void Update() override;

  private:
    float _timeSinceStart = 0.0f;
    Engine::Vector3 _initialPos{};
    Engine::Vector3 _destinationPos{};
};

} // namespace Game::EnemyBehaviors
