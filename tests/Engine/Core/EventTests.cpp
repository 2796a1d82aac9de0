#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{
struct Listener
{
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

class Owned : public Component
{
  public:
    int calls = 0;
    void On(int) { ++calls; }
};
} // namespace

TEST(Event, HandlersCompareByTargetAndMethod)
{
    Event<int> e;
    Listener a, b;
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Add(&b, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1}));
    // A freshly made handler finds the stored one; one removal takes one occurrence.
    e.Remove(Delegate<void(int)>::Bind(&a, &Listener::On));
    e.Remove(&b, &Listener::Other); // never added: no effect
    e.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1, 2, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.Count(), 3);
}

TEST(Event, InvocationWalksASnapshot)
{
    Event<int> e;
    Listener late, victim;
    int selfCalls = 0;
    EventToken self;
    self = e.AddListener([&](int) {
        ++selfCalls;
        e.Remove(self);                   // removing itself mid-call
        e.Add(&late, &Listener::On);      // added mid-call: runs next time
        e.Remove(&victim, &Listener::On); // removed before it ran: still runs this time
    });
    e.Add(&victim, &Listener::On);
    e.Invoke(7);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(victim.got, std::vector<int>{7});
    EXPECT_TRUE(late.got.empty());
    e.Invoke(8);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(victim.got, std::vector<int>{7});
    EXPECT_EQ(late.got, std::vector<int>{8});
}

TEST(Event, HandlersOfDestroyedObjectsAreDropped)
{
    Event<int> e;
    GameObject& go = GameObject::Create("Owner");
    auto& owned = go.AddComponent<Owned>();
    int lambdaCalls = 0;
    e.Add(&owned, &Owned::On);
    e.AddListener([&](int) { ++lambdaCalls; }, &owned);
    e.Invoke(1);
    EXPECT_EQ(owned.calls, 1);
    Destroy(&go);
    SceneManager::ProcessDestroys();
    e.Invoke(2); // would be a use-after-free if the handlers ran
    EXPECT_EQ(lambdaCalls, 1);
    SceneManager::Reset();
}
