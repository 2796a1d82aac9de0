/*
 * Forwards frame and fixed-step calls to one current state and orders Exit before Enter on a
 * change; with no current state the calls do nothing.
 */
#include "Generic/StateMachine.h"

#include "Generic/IState.h"

#include <cassert>

namespace Generic
{

void StateMachine::Initialize(IState* state)
{
    _currentState = state;
    if (_currentState)
        _currentState->Enter();
}

void StateMachine::ChangeState(IState* newState)
{
    assert(_currentState && "ChangeState before Initialize");
    if (_currentState)
        _currentState->Exit();
    // Stored before Enter, so a state that asks for the current state while entering finds itself.
    _currentState = newState;
    if (_currentState)
        _currentState->Enter();
}

void StateMachine::DoUpdate()
{
    if (_currentState)
        _currentState->Update();
}

void StateMachine::DoPhysicsUpdate()
{
    if (_currentState)
        _currentState->PhysicsUpdate();
}

} // namespace Generic
