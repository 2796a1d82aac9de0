/*
 * Tests the per-frame listener list behind the static Timer functions: registration, call order,
 * changes made during an update, and cleanup. Listeners are added through the static calls, which
 * act on Timer::instance, and then run by calling Update directly, without a game loop. Most
 * checks compare a shared log of names, so both the order and the number of calls are visible.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Timer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Game::Timer;

namespace
{

class TimerTest : public ::testing::Test
{
  protected:
    void SetUp() override { timer = std::make_unique<Timer>(); }
    void TearDown() override
    {
        // The timer goes first, so it is destroyed while the scene state still exists.
        timer.reset();
        Engine::SceneManager::Reset();
    }

    /// A listener that notes its name, then runs `then`.
    Timer::Listener Note(std::string name, std::function<void()> then = {})
    {
        // The name and follow-up are moved into the callable, but the log is reached through the
        // fixture, so a listener must not run after the test ends.
        return Timer::Listener::FromCallable([this, name = std::move(name), then = std::move(then)] {
            log.push_back(name);
            if (then)
                then();
        });
    }

    std::unique_ptr<Timer> timer;
    std::vector<std::string> log;
};

class Counter
{
  public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

// Unlike Counter, its lifetime belongs to a GameObject, so it can vanish while still registered.
class TickingComponent : public Engine::Component
{
  public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

} // namespace

TEST_F(TimerTest, CreatingATimerMakesItTheInstanceAndDeInitOrDestructionClearsIt)
{
    EXPECT_EQ(Timer::instance, timer.get());
    timer->DeInit();
    EXPECT_EQ(Timer::instance, nullptr);

    // The new timer is constructed before the old one is destroyed, so the old destructor must not
    // clear an instance that already points to the new timer.
    timer = std::make_unique<Timer>();
    Timer* second = timer.get();
    EXPECT_EQ(Timer::instance, second);
    timer.reset();
    EXPECT_EQ(Timer::instance, nullptr) << "no dangling instance once the scene's timer is gone";
}

TEST_F(TimerTest, ListenersRunOncePerUpdateInInsertionOrder)
{
    Timer::AddUpdateListener(Note("a"));
    Timer::AddUpdateListener(Note("b"));
    Counter counter;
    Timer::AddUpdateListener(Timer::Listener::Bind(&counter, &Counter::Tick));
    Timer::AddUpdateListener(Note("c"));

    timer->Update();
    timer->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    EXPECT_EQ(counter.ticks, 2);

    // A member listener is found again by (object, method), so a fresh wrapper removes it.
    Timer::RemoveUpdateListener(Timer::Listener::Bind(&counter, &Counter::Tick));
    timer->Update();
    EXPECT_EQ(counter.ticks, 2);
    // The three named listeners remain.
    EXPECT_EQ(timer->ListenerCount(), 3);
}

TEST_F(TimerTest, ListenersMayAddAndRemoveListenersWhileRunning)
{
    Timer::Listener late = Note("late");
    Timer::Listener victim = Note("victim");
    Timer::Listener selfRemoving;
    // The lambda refers to the variable it is stored in, so it removes that same listener when it
    // runs.
    selfRemoving = Note("self", [&] { Timer::RemoveUpdateListener(selfRemoving); });
    // Note logs the name before the follow-up, so the size is 1 when this runs first. That holds
    // again after the log is cleared, so `late` is added a second time in the second update, yet
    // runs only once in it.
    Timer::AddUpdateListener(Note("adder", [&] {
        if (log.size() == 1)
            Timer::AddUpdateListener(late);
    }));
    Timer::AddUpdateListener(selfRemoving);
    Timer::AddUpdateListener(Note("remover", [&] { Timer::RemoveUpdateListener(victim); }));
    // Registered after the remover, so it is still waiting when it gets removed.
    Timer::AddUpdateListener(victim);

    timer->Update();
    // Added during the update: first runs in the next one. Removed during it: does not run later in it.
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "self", "remover"}));
    log.clear();
    // The remover runs again with the victim already gone, so removing an absent listener must do
    // no harm.
    timer->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "remover", "late"}));
}

TEST_F(TimerTest, DeInitEmptiesTheListAndRegistrationWithoutATimerIsRefused)
{
    Timer::AddUpdateListener(Note("a"));
    timer->DeInit();
    EXPECT_EQ(timer->ListenerCount(), 0);
    timer->Update();
    EXPECT_TRUE(log.empty());

    Engine::LogCapture capture;
    Timer::AddUpdateListener(Note("orphan"));
    // Removing without a timer must be tolerated as well.
    Timer::RemoveUpdateListener(Note("orphan"));
    EXPECT_TRUE(capture.Contains("no frame timer", Engine::LogLevel::Warning));
}

TEST_F(TimerTest, ListenersOfDestroyedObjectsAreDroppedNotCalled)
{
    Engine::GameObject& go = Engine::SceneManager::ActiveScene().CreateGameObject("Ticker");
    auto& component = go.AddComponent<TickingComponent>();
    Timer::AddUpdateListener(Timer::Listener::Bind(&component, &TickingComponent::Tick));
    timer->Update();
    EXPECT_EQ(component.ticks, 1);

    Engine::SceneManager::DestroyImmediate(go);
    timer->Update(); // would touch freed memory if the listener still ran
    // Counted after the update, so the entry must be gone from the list, not merely skipped.
    EXPECT_EQ(timer->ListenerCount(), 0);
}
