/*
 * Drives a level chunk through its life: initialisation, activation, and the switch-off at the
 * end. SetRandomColor does the initialising: it gathers the elements, measures the height and runs
 * the spawners, so the tests build the hierarchy first and call it before ActivatePhysics or
 * Finish. Activation then enables elements in batches over the following frames, which is why the
 * tests step frames one by one and compare what has been enabled so far. Chunks are either built
 * in code from recording elements, which count the calls they receive, or instantiated from test
 * prefabs.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/Destructibles/ActivatedGlass.h"
#include "Game/PatternController.h"
#include "LevelTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using Game::PatternController;
using LevelTest::TestRecordingElement;

namespace
{

void AddBox(Engine::GameObject& go, Engine::Vector3 size, Engine::Vector3 center)
{
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
}

/// Activates a chunk from inside a frame's update, as the chunk logic does.
class TestActivator final : public Engine::Component
{
  public:
    void Update() override
    {
        // The flag is cleared as it is read, so later frames do not activate the chunk again.
        if (std::exchange(pending, false))
            chunk->ActivatePhysics(false);
    }
    // Has to be set before pending is raised, as Update uses it without a null check.
    PatternController* chunk = nullptr;
    bool pending = false;
};

class Chunk : public LevelTest::LevelFixture
{
  protected:
    /// A code-built floor: slab plus `count` recording elements (every seventh one inactive).
    PatternController& Build(int count, const std::vector<bool>& wantsDisable = {})
    {
        // Each build replaces root but appends to elements. Tests that build in a loop therefore
        // clear elements first and destroy the old root at the end of the pass.
        root = &Engine::GameObject::Create("Chunk");
        auto& pattern = root->AddComponent<PatternController>();
        Engine::GameObject& slab = Engine::GameObject::Create("Slab", &root->GetTransform());
        // The slab is 0.4 high and centred at 0.2, so it stands on the root's origin.
        AddBox(slab, {14, 0.4f, 14}, {0, 0.2f, 0});
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject& go = Engine::GameObject::Create("Element" + std::to_string(i), &root->GetTransform());
            auto& element = go.AddComponent<TestRecordingElement>();
            element.index = i;
            // The flag list may be shorter than the count or empty; elements beyond its end do not
            // ask for switch-off updates.
            element._wantsDisableUpdates = i < static_cast<int>(wantsDisable.size()) && wantsDisable[i];
            elements.push_back(&element);
            // Indices 3, 10, 17 and so on are inactive. Even a chunk of four elements has one,
            // index 3, so the switch-off cases cover an inactive element that asks for updates.
            if (i % 7 == 3)
                go.SetActive(false);
        }
        // The chunk is returned uninitialised, so a test can still add objects before it calls
        // SetRandomColor.
        return pattern;
    }

    // Lists enabled elements in creation order and only once each. Repeats and the real order of
    // the calls show up in enableOrder instead.
    std::vector<int> Enabled() const
    {
        std::vector<int> enabled;
        for (const TestRecordingElement* e : elements)
            if (e->enableCount > 0)
                enabled.push_back(e->index);
        return enabled;
    }

    // The upper end is excluded: Range(0, 50) holds 0 to 49. It must not lie below the lower end,
    // because the difference is cast to an unsigned size.
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> v(static_cast<size_t>(to - from));
        std::iota(v.begin(), v.end(), from);
        return v;
    }

    Engine::GameObject& Instantiate(const std::string& path, Engine::Transform* parent = nullptr)
    {
        return Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>(path), parent);
    }

    Engine::GameObject* root = nullptr;
    std::vector<TestRecordingElement*> elements;
};

} // namespace

TEST_F(Chunk, ElementsAreEnabledFiftyPerFrameFromTheFrameAfterActivation)
{
    for (bool fromUpdate : {false, true})
    {
        SCOPED_TRACE(fromUpdate ? "activated during a frame" : "activated between frames");
        elements.clear();
        // The order list is static and shared by the recording elements, so without this the
        // second pass would still contain the first pass's indices.
        TestRecordingElement::enableOrder.clear();
        PatternController& pattern = Build(120);
        pattern.SetRandomColor();
        ASSERT_EQ(pattern.ActivatedElementCount(), 120) << "inactive elements belong to the chunk too";
        // A frame passing on its own must not activate the chunk.
        game.RunFrames(1);
        EXPECT_TRUE(pattern.isInactivePattern);

        if (fromUpdate)
        {
            // Covers the other timing: activation from within a component's update, where the
            // first batch can still go out in the same frame.
            auto& activator = root->AddComponent<TestActivator>();
            activator.chunk = &pattern;
            activator.pending = true;
            game.RunFrames(2); // the activator starts, then activates in its first update
            ASSERT_FALSE(pattern.isInactivePattern);
            // Its first batch went out in the second of those frames.
            EXPECT_EQ(Enabled(), Range(0, 50));
        }
        else
        {
            pattern.ActivatePhysics(false);
            EXPECT_FALSE(pattern.isInactivePattern);
            EXPECT_TRUE(Enabled().empty()) << "nothing is enabled in the activating frame";
            game.RunFrames(1);
            EXPECT_EQ(Enabled(), Range(0, 50));
        }
        game.RunFrames(1);
        EXPECT_EQ(Enabled(), Range(0, 100));
        // The last batch is a short one: 120 elements go out as 50, 50 and 20.
        game.RunFrames(1);
        EXPECT_EQ(Enabled(), Range(0, 120));
        // Two further frames with nothing left to enable would expose an element being enabled
        // twice.
        game.RunFrames(2);
        EXPECT_EQ(TestRecordingElement::enableOrder, Range(0, 120)) << "once each, in hierarchy order";
        // The extra frame lets the destruction take effect before the next pass builds its chunk.
        Engine::Destroy(root);
        game.RunFrames(1);
    }
}

TEST_F(Chunk, GlassOfTheFirstChunkIsReadyInTheActivatingFrame)
{
    // The player starts facing the first chunk: its panes must break from the first shot, while
    // other chunks' panes wait for their batch like every element.
    for (bool isFirst : {true, false})
    {
        SCOPED_TRACE(isFirst ? "first chunk" : "later chunk");
        elements.clear();
        PatternController& pattern = Build(60);
        // Created after the 60 elements and before SetRandomColor, so the pane is gathered too and
        // comes last in hierarchy order.
        Engine::GameObject& pane = Engine::GameObject::Create("Pane", &root->GetTransform());
        auto& glass = pane.AddComponent<Game::ActivatedGlass>();
        pattern.SetRandomColor();
        game.RunFrames(1);

        pattern.ActivatePhysics(isFirst);
        EXPECT_EQ(glass.IsEnabled(), isFirst);
        // Being first favours only the glass; the recording elements still wait for their batch.
        EXPECT_TRUE(Enabled().empty());
        // The first frame enables elements 1 to 50, the second 51 to 61, and the pane is in that
        // second batch.
        game.RunFrames(2);
        EXPECT_TRUE(glass.IsEnabled()) << "the pane is the 61st element: second batch";
        Engine::Destroy(root);
        game.RunFrames(1);
    }
}

TEST_F(Chunk, EnemiesLeftOutAtTheDifficultyLeaveTheCount)
{
    // Below the adaptive start level the enablers' default switch decides.
    Engine::GameObject& chunk = Instantiate("Chunks/Test/Segmented");
    auto* pattern = chunk.GetComponent<PatternController>();
    pattern->SetRandomColor();
    // Until activation the count includes the enemies that the difficulty will leave out.
    EXPECT_EQ(pattern->GetEnemiesCount(), 5);

    pattern->ActivatePhysics(false);
    // Activation switches off the two skipped enemies at once, without waiting for a frame: 5 - 2
    // = 3.
    EXPECT_EQ(pattern->GetEnemiesCount(), 3);
    const Engine::Transform& t = chunk.GetTransform();
    EXPECT_FALSE(t.Find("Segment/Skipped1")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(t.Find("Segment/Skipped2")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(t.Find("Segment/Kept")->GetGameObject().ActiveSelf());
    // A segment governs only the enemies below it.
    EXPECT_TRUE(t.Find("Outside")->GetGameObject().ActiveSelf());
    // The batches that follow must neither bring the skipped enemies back nor subtract them a
    // second time.
    game.RunFrames(2);
    EXPECT_EQ(pattern->GetEnemiesCount(), 3);
}

TEST_F(Chunk, FinishRunsTheSwitchOffWindowOnlyForElementsThatAskForIt)
{
    struct Case
    {
        const char* what;
        // One flag per element, by index; the list must be as long as the chunk, since it is
        // indexed directly below.
        std::vector<bool> wantsDisable;
        float timeScale;
    };
    const Case cases[] = {
        {"none asks", {false, false, false, false}, 1.0f},
        {"two ask", {true, false, false, true}, 1.0f},
        {"two ask in slow motion", {false, true, true, false}, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        elements.clear();
        PatternController& pattern = Build(4, c.wantsDisable);
        pattern.SetRandomColor();
        game.RunFrames(1);
        // Slowed only after the set-up frame and before Finish, so the whole switch-off window
        // runs at this scale.
        Engine::Time::SetTimeScale(c.timeScale);

        pattern.Finish();
        EXPECT_TRUE(pattern.IsFinished());
        const bool anyAsks = std::find(c.wantsDisable.begin(), c.wantsDisable.end(), true) != c.wantsDisable.end();
        EXPECT_EQ(pattern.IsDisableUpdateRunning(), anyAsks);
        // Checked before another frame runs: Finish makes this call itself, whether or not an
        // element asks for the window.
        for (const TestRecordingElement* e : elements)
            EXPECT_EQ(e->disableCount, 1) << "every element, inactive ones too";

        // 2.1 s of game time at 60 frames per real second.
        const int windowFrames = static_cast<int>(std::ceil(2.1f / (c.timeScale / 60.0f)));
        // At normal speed the window is about 126 frames, and at half speed about 252, because
        // each frame then adds only 1/120 s of game time. The 30 extra frames show that updates
        // stop once the window is over.
        game.RunFrames(windowFrames + 30);
        EXPECT_FALSE(pattern.IsDisableUpdateRunning());
        for (const TestRecordingElement* e : elements)
        {
            SCOPED_TRACE("element " + std::to_string(e->index));
            if (!c.wantsDisable[static_cast<size_t>(e->index)])
            {
                EXPECT_EQ(e->updateDisableCount, 0);
                continue;
            }
            // One frame either way is allowed for rounding in the summed frame times.
            EXPECT_NEAR(e->updateDisableCount, windowFrames, 1);
            // The window closes on the first frame that reaches 2.1 s, so the total may overshoot
            // by less than one scaled frame.
            EXPECT_GE(e->updateDisableTime, 2.1 - 1e-3);
            EXPECT_LT(e->updateDisableTime, 2.1 + c.timeScale / 60.0 + 1e-3);
        }
        // The time scale is global and would otherwise slow the next case and later tests.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Destroy(root);
        game.RunFrames(1);
    }
}

TEST_F(Chunk, HeightIsMeasuredFromActiveCollidersInWorldSpace)
{
    struct Box
    {
        Engine::Vector3 size;
        Engine::Vector3 center;
        bool active = true;
        // Puts the collider on the chunk object itself instead of on a child, to show that the
        // search includes the root.
        bool onRoot = false;
    };
    struct Case
    {
        const char* what;
        Engine::Vector3 position;
        Engine::Vector3 scale;
        std::vector<Box> boxes;
        // Height from the lowest collider point, or the root if that is lower, up to the highest.
        // A box from -0.5 to 3 gives 3.5. One from -3 to -1 gives 3, because the top never drops
        // below the root.
        float ySize;
    };
    const Box slab{{14, 0.4f, 14}, {0, 0.2f, 0}};
    // The core reaches from 0 to 4.6 and the slab only to 0.4, so together they measure 4.6, or
    // 9.2 with the chunk scaled by 2 in Y.
    const Box core{{5, 4.6f, 5}, {0, 2.3f, 0}};
    const Case cases[] = {
        {"slab and core", {0, 0, 0}, {1, 1, 1}, {slab, core}, 4.6f},
        {"raised chunk", {2, 10, -1}, {1, 1, 1}, {slab, core}, 4.6f},
        {"collider on the root", {0, 3, 0}, {1, 1, 1}, {{{5, 4.6f, 5}, {0, 2.3f, 0}, true, true}}, 4.6f},
        {"reaching below the root", {0, 0, 0}, {1, 1, 1}, {{{5, 3.5f, 5}, {0, 1.25f, 0}}}, 3.5f},
        // The top starts at the root, so a chunk hanging below it still reaches up to it.
        {"wholly below the root", {0, 0, 0}, {1, 1, 1}, {{{5, 2, 5}, {0, -2, 0}}}, 3.0f},
        {"scaled chunk", {0, 0, 0}, {1, 2, 1}, {slab, core}, 9.2f},
        {"inactive collider ignored", {0, 0, 0}, {1, 1, 1}, {slab, core, {{1, 20, 1}, {0, 10, 0}, false}}, 4.6f},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& chunk = Engine::GameObject::Create(c.what);
        chunk.GetTransform().SetPosition(c.position);
        chunk.GetTransform().SetLocalScale(c.scale);
        auto& pattern = chunk.AddComponent<PatternController>();
        for (const Box& b : c.boxes)
        {
            Engine::GameObject& go = b.onRoot ? chunk : Engine::GameObject::Create("Box", &chunk.GetTransform());
            AddBox(go, b.size, b.center);
            go.SetActive(b.active);
        }
        // The height is taken during this call, so the boxes and their active states have to be in
        // place before it.
        pattern.SetRandomColor();
        EXPECT_NEAR(pattern.ySize, c.ySize, 1e-4f) << c.what;
    }
}

TEST_F(Chunk, SpawnersAndCountsFollowTheInitialisation)
{
    Engine::GameObject& holder = Engine::GameObject::Create("Holder");
    // A moved and turned parent makes local and world poses differ, so a barrel placed with the
    // wrong one would miss the spawn point.
    holder.GetTransform().SetPositionAndRotation({5, 2, 0}, Engine::Quaternion::Euler(0, 90, 0));
    Engine::GameObject& chunk = Instantiate("Chunks/Test/Armoury", &holder.GetTransform());
    auto* pattern = chunk.GetComponent<PatternController>();
    const Engine::Transform* point = chunk.GetTransform().Find("SpawnPoint");
    ASSERT_TRUE(point);
    EXPECT_EQ(chunk.GetTransform().Find("TestBarrel"), nullptr);

    pattern->SetRandomColor();
    const Engine::Transform* barrel = chunk.GetTransform().Find("TestBarrel");
    ASSERT_TRUE(barrel) << "spawned as a child of the chunk root";
    const Engine::Vector3 at = barrel->Position() - point->Position();
    EXPECT_LT(at.Magnitude(), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute value is compared;
    // near 1 means equal.
    EXPECT_GT(std::abs(Engine::Quaternion::Dot(barrel->Rotation(), point->Rotation())), 0.9999f);
    EXPECT_NEAR(pattern->ySize, 4.6f, 1e-4f) << "measured before spawning";

    // Active objects only, the spawned barrel included.
    EXPECT_EQ(pattern->GetCountExplosive(), 2);
    EXPECT_EQ(pattern->GetEnemiesCount(), 2);
}

TEST_F(Chunk, InitialisesOnceWhicheverComesFirst)
{
    for (bool generatorFirst : {true, false})
    {
        SCOPED_TRACE(generatorFirst ? "generator first" : "scene start first");
        Engine::GameObject& chunk = Instantiate("Chunks/Test/Armoury");
        auto* pattern = chunk.GetComponent<PatternController>();
        // In the other pass nothing is called here, and the chunk has to initialise itself when
        // the scene starts it.
        if (generatorFirst)
            pattern->SetRandomColor();
        game.RunFrames(2);
        EXPECT_TRUE(pattern->IsInitialized());
        // By now the chunk is initialised in both passes, so this call must change nothing.
        pattern->SetRandomColor();
        game.RunFrames(1);

        const auto* rack = chunk.GetTransform().Find("Rack")->GetGameObject().GetComponent<TestRecordingElement>();
        EXPECT_EQ(rack->initCount, 1) << "inactive elements are initialised too, once";
        int barrels = 0;
        // Counts direct children by name. A second initialisation would run the spawner again and
        // leave two barrels.
        for (int i = 0; i < chunk.ChildCount(); ++i)
            barrels += chunk.ChildObject(i)->Name() == "TestBarrel";
        EXPECT_EQ(barrels, 1);
    }
}
