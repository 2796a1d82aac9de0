#pragma once

namespace Generic
{

class IState;

/// Holds the current state and forwards the frame and fixed-step calls to it. States are not
/// owned: the owner of the machine keeps them alive while they can be current.
class StateMachine
{
  public:
    /// Makes `state` current and enters it (no Exit: there is nothing to leave yet).
    void Initialize(IState* state);
    /// Exits the current state, then enters `newState`. The machine must be initialised.
    void ChangeState(IState* newState);
    void DoUpdate();
    void DoPhysicsUpdate();

    IState* CurrentState() const { return _currentState; }

  private:
    IState* _currentState = nullptr;
};

} // namespace Generic
