/*
 * Checks the rules of the event bus: the order listeners run in, how a listener is identified for
 * removal, and what happens when the list changes or a listener throws in the middle of a
 * dispatch. Most tests register listeners made by Logging, dispatch records and compare g_log with
 * the expected order of names. The bus is a single shared instance, so the fixture clears the log
 * before each test and the bus after it.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Generic/GlobalEventDispatcher.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Generic::GameEvent;
using Generic::GlobalEventDispatcher;

namespace
{

struct ScoreChanged : GameEvent
{
    int score = 0;
};
struct EnemyKilled : GameEvent
{
};
// Derives from EnemyKilled so that a test can tell matching by exact type from matching by base
// class.
struct BossKilled : EnemyKilled
{
};

template <class T> using Listener = Engine::Delegate<void(const T&)>;

// Shared by all Logging listeners, so the order of entries across several listeners and event
// types can be compared in one place.
std::vector<std::string> g_log;

/// Appends `name` to the log each time it runs; extra work runs after the note.
template <class T> Listener<T> Logging(std::string name, std::function<void()> then = {})
{
    // Each call wraps a new callable with its own identity, so a listener that is to be removed
    // later must be kept in a variable.
    return Listener<T>::FromCallable([name = std::move(name), then = std::move(then)](const T&) {
        g_log.push_back(name);
        if (then)
            then();
    });
}

// Not a component, so no scene owns it. Tests keep watchers as locals, which are gone before
// TearDown clears the bus; nothing is dispatched in between.
class ScoreWatcher
{
  public:
    void OnScore(const ScoreChanged& e) { seen.push_back(e.score); }
    std::vector<int> seen;
};

// The counter is static so that it can still be read after the component has been destroyed.
class ScoreWatcherComponent : public Engine::Component
{
  public:
    static inline int calls = 0;
    void OnScore(const ScoreChanged&) { ++calls; }
};

class GlobalEventDispatcherTest : public ::testing::Test
{
  protected:
    void SetUp() override { g_log.clear(); }
    // The bus outlives each test, and listeners left on it would run in the next one with captured
    // locals that no longer exist.
    void TearDown() override
    {
        bus.Clear();
        Engine::SceneManager::Reset();
    }
    GlobalEventDispatcher& bus = GlobalEventDispatcher::Instance();
};

} // namespace

TEST_F(GlobalEventDispatcherTest, InstanceIsOneBusThatSurvivesSceneLoads)
{
    ScoreWatcher watcher;
    bus.AddListener(&watcher, &ScoreWatcher::OnScore);
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene& s, const std::string&) { s.CreateGameObject("X"); });
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Next"));

    EXPECT_EQ(&GlobalEventDispatcher::Instance(), &bus);
    // The watcher was registered before the load, so the 42 arriving shows that loading a scene
    // keeps the registrations.
    ScoreChanged e;
    e.score = 42;
    GlobalEventDispatcher::Instance().Dispatch(e);
    EXPECT_EQ(watcher.seen, std::vector<int>{42});
}

TEST_F(GlobalEventDispatcherTest, DuplicateAddRunsTwiceAndOneRemoveDropsTheLatest)
{
    const auto a = Logging<ScoreChanged>("a");
    const auto b = Logging<ScoreChanged>("b");
    bus.AddListener(a);
    bus.AddListener(b);
    bus.AddListener(a);
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "a"}));

    // Dropping the first occurrence instead would give "b", "a".
    g_log.clear();
    // The list is a, b, a; dropping the latest a leaves a, b.
    bus.RemoveListener(a);
    EXPECT_EQ(bus.ListenerCount<ScoreChanged>(), 2);
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GlobalEventDispatcherTest, ListenerRemovedDuringDispatchRunsInThatDispatchOnly)
{
    // Declared before it is assigned because the lambda captures it by reference in order to
    // remove itself.
    Listener<ScoreChanged> self;
    Listener<ScoreChanged> later = Logging<ScoreChanged>("later");
    // Removes itself and a listener that has not run yet.
    self = Logging<ScoreChanged>("self", [&] {
        bus.RemoveListener(self);
        bus.RemoveListener(later);
    });
    const auto keeper = Logging<ScoreChanged>("keeper");
    bus.AddListener(self);
    bus.AddListener(later);
    bus.AddListener(keeper);

    // The first dispatch still runs "later" although "self" has just removed it: a dispatch works
    // through the listeners present when it began. The second finds only "keeper".
    bus.Dispatch(ScoreChanged{});
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"self", "later", "keeper", "keeper"}));
}

TEST_F(GlobalEventDispatcherTest, ListenerAddedDuringDispatchFirstRunsInTheNext)
{
    const auto added = Logging<ScoreChanged>("added");
    bool addedOnce = false;
    bus.AddListener(Logging<ScoreChanged>("adder", [&] {
        // The flag keeps "added" from being registered again by the second dispatch.
        if (!addedOnce)
            bus.AddListener(added);
        addedOnce = true;
    }));

    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, std::vector<std::string>{"adder"});
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(GlobalEventDispatcherTest, RemovingWhatWasNeverAddedChangesNothing)
{
    const auto stranger = Logging<ScoreChanged>("stranger");
    // Removing from a type without listeners must not create an entry for it as a side effect.
    bus.RemoveListener(stranger);
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());

    const auto member = Logging<ScoreChanged>("member");
    bus.AddListener(member);
    bus.RemoveListener(stranger);
    // A fresh wrap of the same lambda is a different listener.
    bus.RemoveListener(Logging<ScoreChanged>("member"));
    // Clearing a type that has no entry leaves the other types alone.
    bus.RemoveAllListeners<EnemyKilled>();
    EXPECT_EQ(bus.ListenerCount<ScoreChanged>(), 1);
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, std::vector<std::string>{"member"});
}

TEST_F(GlobalEventDispatcherTest, EntryExistsOnlyWhileItHasListeners)
{
    const auto a = Logging<ScoreChanged>("a");
    const auto b = Logging<ScoreChanged>("b");
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
    bus.AddListener(a);
    bus.AddListener(b);
    EXPECT_TRUE(bus.HasEntry<ScoreChanged>());
    bus.RemoveListener(a);
    EXPECT_TRUE(bus.HasEntry<ScoreChanged>());
    bus.RemoveListener(b);
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
    EXPECT_EQ(bus.ListenerCount<ScoreChanged>(), 0);

    // Registered twice to show that RemoveAllListeners drops every occurrence, whereas
    // RemoveListener drops one per call.
    bus.AddListener(a);
    bus.AddListener(a);
    bus.RemoveAllListeners<ScoreChanged>();
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
    // Dispatching a type without an entry does nothing.
    bus.Dispatch(ScoreChanged{});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(GlobalEventDispatcherTest, ClearStopsEveryType)
{
    bus.AddListener(Logging<ScoreChanged>("score"));
    bus.AddListener(Logging<EnemyKilled>("enemy"));
    bus.Clear();
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
    EXPECT_FALSE(bus.HasEntry<EnemyKilled>());
    bus.Dispatch(ScoreChanged{});
    bus.Dispatch(EnemyKilled{});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(GlobalEventDispatcherTest, ClearDuringDispatchFinishesThatDispatchAndStopsLaterOnes)
{
    // Clear empties the bus while "after" is still waiting, yet "after" runs once because the
    // dispatch had already begun. The second dispatch adds nothing to the log.
    bus.AddListener(Logging<ScoreChanged>("clearer", [&] { bus.Clear(); }));
    bus.AddListener(Logging<ScoreChanged>("after"));
    bus.Dispatch(ScoreChanged{});
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"clearer", "after"}));
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
}

TEST_F(GlobalEventDispatcherTest, NestedDispatchCompletesBeforeTheOuterContinues)
{
    // Dispatch is a plain synchronous call, so both enemy listeners finish before "score1" returns
    // and "score2" gets its turn.
    bus.AddListener(Logging<ScoreChanged>("score1", [&] { bus.Dispatch(EnemyKilled{}); }));
    bus.AddListener(Logging<ScoreChanged>("score2"));
    bus.AddListener(Logging<EnemyKilled>("enemy1"));
    bus.AddListener(Logging<EnemyKilled>("enemy2"));

    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"score1", "enemy1", "enemy2", "score2"}));
}

TEST_F(GlobalEventDispatcherTest, NestedDispatchOfTheSameTypeSeesTheRecordItWasGiven)
{
    std::vector<int> seen;
    bus.AddListener(Listener<ScoreChanged>::FromCallable([&](const ScoreChanged& e) {
        // The score is noted on the way in and negated on the way out. Records 1, 2 and 3 nest, 3
        // stops the recursion, and the calls unwind as -3, -2, -1, so each level still sees its
        // own record after the inner dispatch.
        seen.push_back(e.score);
        if (e.score < 3)
        {
            ScoreChanged next;
            next.score = e.score + 1;
            bus.Dispatch(next);
        }
        seen.push_back(-e.score);
    }));
    ScoreChanged first;
    first.score = 1;
    bus.Dispatch(first);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, -3, -2, -1}));
}

TEST_F(GlobalEventDispatcherTest, ThrowingListenerStopsTheRestAndReachesTheCaller)
{
    const auto thrower = Logging<ScoreChanged>("thrower", [] { throw std::runtime_error("bad listener"); });
    bus.AddListener(Logging<ScoreChanged>("before"));
    bus.AddListener(thrower);
    bus.AddListener(Logging<ScoreChanged>("after"));

    // The exception leaves Dispatch uncaught, so "after" never gets its turn.
    EXPECT_THROW(bus.Dispatch(ScoreChanged{}), std::runtime_error);
    EXPECT_EQ(g_log, (std::vector<std::string>{"before", "thrower"}));

    // The bus is intact afterwards.
    g_log.clear();
    // With the thrower gone, the two remaining listeners run in their old order, so the aborted
    // dispatch neither lost a listener nor blocked later ones.
    bus.RemoveListener(thrower);
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(GlobalEventDispatcherTest, ListenersMatchTheExactRecordType)
{
    bus.AddListener(Logging<EnemyKilled>("enemy"));
    // A listener for the base type is not called for a derived record, and the dispatch of
    // EnemyKilled below shows that the reverse holds too.
    bus.Dispatch(BossKilled{});
    EXPECT_TRUE(g_log.empty());

    bus.AddListener(Logging<BossKilled>("boss"));
    bus.Dispatch(EnemyKilled{});
    bus.Dispatch(BossKilled{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"enemy", "boss"}));
}

TEST_F(GlobalEventDispatcherTest, FreshBindOfTheSameMemberRemovesTheEarlierOne)
{
    ScoreWatcher first;
    ScoreWatcher second;
    bus.AddListener(&first, &ScoreWatcher::OnScore);
    bus.AddListener(Listener<ScoreChanged>::Bind(&second, &ScoreWatcher::OnScore));

    // A bound member is identified by object and method together. Both watchers share the method,
    // so the object decides that only the first one is removed.
    bus.RemoveListener(Listener<ScoreChanged>::Bind(&first, &ScoreWatcher::OnScore));
    ScoreChanged e;
    e.score = 7;
    bus.Dispatch(e);
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, std::vector<int>{7});

    bus.RemoveListener(&second, &ScoreWatcher::OnScore);
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
}

TEST_F(GlobalEventDispatcherTest, CopyOfALambdaListenerRemovesIt)
{
    const auto original = Logging<ScoreChanged>("lambda");
    bus.AddListener(original);
    const Listener<ScoreChanged> copy = original;
    // A copy keeps the identity of its original, unlike a second wrap of the same lambda.
    bus.RemoveListener(copy);
    EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
}

TEST_F(GlobalEventDispatcherTest, LastListenerRemovingItselfMidDispatchIsSafe)
{
    // The entry is erased while its event is still being walked, then a new entry is made for
    // the same type inside the same dispatch.
    Listener<ScoreChanged> self;
    const auto replacement = Logging<ScoreChanged>("replacement");
    self = Logging<ScoreChanged>("self", [&] {
        bus.RemoveListener(self);
        EXPECT_FALSE(bus.HasEntry<ScoreChanged>());
        bus.AddListener(replacement);
        // Logged after the removal to show that a listener which has removed itself still runs to
        // the end of its body.
        g_log.push_back("self-end");
    });
    bus.AddListener(self);

    bus.Dispatch(ScoreChanged{});
    // The replacement was added during the first dispatch, so this one is the first to reach it.
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(g_log, (std::vector<std::string>{"self", "self-end", "replacement"}));
}

TEST_F(GlobalEventDispatcherTest, ListenerOnADestroyedObjectIsDropped)
{
    // Static, so it keeps its value from any earlier run in the same process.
    ScoreWatcherComponent::calls = 0;
    Engine::GameObject& go = Engine::GameObject::Create("Watcher");
    auto& watcher = go.AddComponent<ScoreWatcherComponent>();
    bus.AddListener(&watcher, &ScoreWatcherComponent::OnScore);
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(ScoreWatcherComponent::calls, 1);

    Engine::Destroy(&go);
    // No frame loop runs here, so the queued destruction is carried out by hand. After this the
    // watcher reference must not be used.
    Engine::SceneManager::ProcessDestroys();
    bus.Dispatch(ScoreChanged{});
    EXPECT_EQ(ScoreWatcherComponent::calls, 1);
}
