#pragma once

#include "Game/EnemyBehaviours/EnemyBehavior.h"

namespace Game::EnemyBehaviors
{

/// Turns to the camera rig, shows the mark and aims; keeps facing the rig and fires once the chunk
/// progress reaches the shoot fraction.
class AggressiveBehavior final : public EnemyBehavior
{
  public:
    /// Seconds the turn to the rig takes.
    static constexpr float TurnDuration = 0.15f;

    using EnemyBehavior::EnemyBehavior;

    void Enter() override;
    void Exit() override;
    void Update() override;

    bool RotationFinished() const { return _rotationFinished; }

  private:
    void OnTurnFinished();

    bool _rotationFinished = false;
    bool _shotMade = false;
    /// Bumped on every enter, so a turn started by an earlier visit finishes nothing.
    int _visit = 0;
};

} // namespace Game::EnemyBehaviors
