#pragma once

namespace Generic
{

/// One state of a StateMachine.
class IState
{
  public:
    IState() = default;
    IState(const IState&) = default;
    IState& operator=(const IState&) = default;
    virtual ~IState() = default;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    /// Once per frame while current.
    virtual void Update() = 0;
    /// Once per fixed step while current.
    virtual void PhysicsUpdate() = 0;
};

} // namespace Generic
