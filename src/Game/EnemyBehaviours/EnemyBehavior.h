#pragma once

#include "Generic/IState.h"

namespace Generic
{
class StateMachine;
}

namespace Game
{
class Enemy;
}

namespace Game::EnemyBehaviors
{

/// Base of an enemy's behaviour states: holds the enemy and its machine; every step is empty.
class EnemyBehavior : public Generic::IState
{
  public:
    EnemyBehavior(Enemy& enemy, Generic::StateMachine& stateMachine) : _enemy(&enemy), _stateMachine(&stateMachine) {}

    void Enter() override {}
    void Exit() override {}
    void Update() override {}
    void PhysicsUpdate() override {}

  protected:
    Enemy* _enemy;
    Generic::StateMachine* _stateMachine;
};

} // namespace Game::EnemyBehaviors
