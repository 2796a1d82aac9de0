/*
 * Checks that a state machine forwards updates to its current state alone and calls Exit and Enter
 * in the right order on a change. RecordingState writes each call into a log shared by several
 * states, so one vector shows the order across them. The machine is given plain pointers to states
 * that live in the test body.
 */
#include "Generic/IState.h"
#include "Generic/StateMachine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Generic::IState;
using Generic::StateMachine;

namespace
{

class RecordingState : public IState
{
  public:
    RecordingState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}
    void Enter() override { Note("Enter"); }
    void Exit() override { Note("Exit"); }
    void Update() override { Note("Update"); }
    void PhysicsUpdate() override { Note("PhysicsUpdate"); }

  private:
    void Note(const char* what) { _log->push_back(_name + "." + what); }
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

} // namespace

TEST(StateMachine, UninitialisedMachineIgnoresUpdates)
{
    StateMachine machine;
    EXPECT_EQ(machine.CurrentState(), nullptr);
    // Without a state there is nothing to forward to, so both calls must return without
    // dereferencing the null current state.
    machine.DoUpdate();
    machine.DoPhysicsUpdate();
}

TEST(StateMachine, CallsReachOnlyTheCurrentStateInOrder)
{
    std::vector<std::string> log;
    RecordingState idle("Idle", log);
    RecordingState aim("Aim", log);
    StateMachine machine;

    machine.Initialize(&idle);
    EXPECT_EQ(machine.CurrentState(), &idle);
    machine.DoUpdate();
    machine.DoPhysicsUpdate();
    machine.ChangeState(&aim);
    EXPECT_EQ(machine.CurrentState(), &aim);
    machine.DoUpdate();
    machine.DoPhysicsUpdate();
    machine.ChangeState(&aim); // re-entering the same state leaves and enters it again

    EXPECT_EQ(log, (std::vector<std::string>{"Idle.Enter", "Idle.Update", "Idle.PhysicsUpdate", "Idle.Exit",
                                             "Aim.Enter", "Aim.Update", "Aim.PhysicsUpdate", "Aim.Exit", "Aim.Enter"}));
}

TEST(StateMachine, EnterSeesTheNewStateAlreadyCurrent)
{
    // A state that changes state from Enter relies on being current by then.
    class Probe : public IState
    {
      public:
        // Keeps a pointer to the machine so that Enter and Exit can ask which state is current at
        // that very moment.
        explicit Probe(StateMachine& m) : _machine(&m) {}
        void Enter() override { currentOnEnter = _machine->CurrentState(); }
        void Exit() override { currentOnExit = _machine->CurrentState(); }
        void Update() override {}
        void PhysicsUpdate() override {}
        IState* currentOnEnter = nullptr;
        IState* currentOnExit = nullptr;

      private:
        StateMachine* _machine = nullptr;
    };
    StateMachine machine;
    Probe a(machine);
    Probe b(machine);
    machine.Initialize(&a);
    machine.ChangeState(&b);
    // The old state is still current during its own Exit and the new one already is during its
    // Enter, so the switch happens between the two calls.
    EXPECT_EQ(a.currentOnEnter, &a);
    EXPECT_EQ(a.currentOnExit, &a);
    EXPECT_EQ(b.currentOnEnter, &b);
}
