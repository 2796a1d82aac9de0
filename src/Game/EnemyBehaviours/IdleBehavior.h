#pragma once

#include "Game/EnemyBehaviours/EnemyBehavior.h"

namespace Game::EnemyBehaviors
{

/// Waits for the walk start (when the enemy has walk settings and is not there yet), then for the
/// attention fraction of the chunk progress.
class IdleBehavior final : public EnemyBehavior
{
  public:
    using EnemyBehavior::EnemyBehavior;

    void Update() override;
};

} // namespace Game::EnemyBehaviors
