/*
 * Steps a headless game frame by frame and compares the lifecycle calls its components received
 * with the expected sequence. Recorder appends its id and the call name to g_calls, and tests
 * often clear that log after set-up so that only the calls of interest remain. On an active object
 * Awake and OnEnable run inside AddComponent, Start waits for a frame, and a destroyed object
 * stays alive until the end of the frame. The later tests cover delayed destruction, exceptions,
 * stale references and hierarchy lookups.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Outlives the fixture, so a Recorder can still write here while the game is torn down after a
// test.
std::vector<std::string> g_calls;

class Recorder : public Component
{
  public:
    explicit Recorder(std::string id = "r") : _id(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        // The hook runs after the call is noted, so Update is in the log even when the hook
        // destroys the object or adds components. An empty hook is skipped.
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void(Recorder&)> onUpdate;

  private:
    void Note(const char* what) { g_calls.push_back(_id + "." + what); }
    std::string _id;
};

class Thrower : public Component
{
  public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public ::testing::Test
{
  protected:
    // Runs after the game member is constructed and drops what an earlier test's teardown logged.
    void SetUp() override { g_calls.clear(); }
    Testing::HeadlessGame game;
    Scene& scene() { return SceneManager::ActiveScene(); }
};
} // namespace

TEST_F(LifecycleTest, CallsRunInEngineOrderAcrossFrames)
{
    GameObject& go = scene().CreateGameObject("A");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    game.RunFrames(2);
    // Start, the first Update and LateUpdate share one frame; Start is not repeated in the second.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                                 "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated)
{
    GameObject& parent = scene().CreateGameObject("Parent");
    // Deactivated before the child exists, so adding the component below logs nothing, not even
    // Awake.
    parent.SetActive(false);
    GameObject& child = scene().CreateGameObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    game.RunFrames(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // No frame has run since SetActive: the pending Awake and OnEnable happen inside that call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(g_calls.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled)
{
    GameObject& go = scene().CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>("a");
    // Awake and OnEnable have already run inside AddComponent, so the log is cleared after this.
    // Enabling later brings OnEnable but no second Awake, and Start, which never got its frame,
    // runs then.
    r.SetEnabled(false);
    g_calls.clear();
    game.RunFrames(1);
    EXPECT_TRUE(g_calls.empty());
    r.SetEnabled(true);
    game.RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdateFollowsEnableOrderAndNewComponentsWaitForNextFrame)
{
    GameObject& go = scene().CreateGameObject("A");
    auto& first = go.AddComponent<Recorder>("1");
    go.AddComponent<Recorder>("2");
    // Limits the hook to one addition; without it each frame would add another component.
    bool added = false;
    first.onUpdate = [&](Recorder& self) {
        if (!added)
        {
            added = true;
            self.GetGameObject().AddComponent<Recorder>("3");
        }
    };
    game.RunFrames(1);
    // Drops the first frame, in which component 3 was added. The second frame shows that its Start
    // comes before all updates, and that its Update follows the older two.
    g_calls.clear();
    game.RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"3.Start", "1.Update", "2.Update", "3.Update", "1.LateUpdate",
                                                 "2.LateUpdate", "3.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndGoesChildrenFirst)
{
    GameObject& parent = scene().CreateGameObject("P");
    parent.AddComponent<Recorder>("p");
    GameObject& child = scene().CreateGameObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(&parent), childRef(&child);
    game.RunFrames(1);
    g_calls.clear();

    // The parent updates first and destroys itself there, yet both objects still finish the frame.
    // Afterwards the child gets OnDisable and OnDestroy before the parent gets either.
    parent.GetComponent<Recorder>()->onUpdate = [&](Recorder&) { Destroy(&parent); };
    game.RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The child updated in the same frame: destruction waited for the end of the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                                 "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime)
{
    GameObject& go = scene().CreateGameObject("A");
    Ref<GameObject> ref(&go);
    Destroy(&go, 0.5f);
    // 0.45 s is short of the 0.5 s delay, and the further 0.1 s brings the total to 0.55 s. The
    // gap on both sides leaves room for time advancing in whole frames.
    game.RunSeconds(0.45);
    EXPECT_TRUE(ref);
    game.RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ThrowingComponentIsLoggedAndOthersKeepRunning)
{
    LogCapture log;
    // Created before the good object, so its exception comes first in each frame and would stop
    // the other's Update if it were not contained.
    GameObject& bad = scene().CreateGameObject("Bad");
    bad.AddComponent<Thrower>();
    GameObject& good = scene().CreateGameObject("Good");
    good.AddComponent<Recorder>("g");
    game.RunFrames(2);
    // The error must name both the callback and the object.
    EXPECT_TRUE(log.Contains("Update", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Bad'", LogLevel::Error));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "g.Update"), 2);
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroyEvenWhenSlotIsReused)
{
    GameObject& a = scene().CreateGameObject("A");
    auto& comp = a.AddComponent<Recorder>("a");
    Ref<GameObject> goRef(&a);
    Ref<Recorder> compRef(&comp);
    Destroy(&a);
    EXPECT_TRUE(goRef) << "destruction waits for the end of the frame";
    // The reference a is still valid here because the object lives until the frame ends. It must
    // not be used after RunFrames below; only the Refs may be.
    EXPECT_TRUE(a.IsDestroying());
    game.RunFrames(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    // New objects take the freed slots; the old handles must stay dead.
    for (int i = 0; i < 4; ++i)
        scene().CreateGameObject("B" + std::to_string(i)).AddComponent<Recorder>("b");
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsWalkTheHierarchy)
{
    GameObject& root = scene().CreateGameObject("Root");
    GameObject& mid = scene().CreateGameObject("Mid", &root.GetTransform());
    GameObject& leaf = scene().CreateGameObject("Leaf", &mid.GetTransform());
    auto& rootRec = root.AddComponent<Recorder>("root");
    auto& leafRec = leaf.AddComponent<Recorder>("leaf");
    // The upward search starts at the object itself, so leaf finds its own component, while mid
    // has none and gets the one on root.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leafRec);
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &rootRec);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
    // Inactive objects drop out of the downward search unless true is passed. Find still returns
    // the inactive leaf, by a path that starts with the root's name.
    leaf.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene().Find("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(scene().Find("Root/Nope"), nullptr);
    EXPECT_EQ(leaf.Path(), "Root/Mid/Leaf");
}
