/*
 * Runs the shipped shield prefab in a headless game and follows it from stock to raised to down
 * again. `Make` sets the stock in `Var` and then creates the shield; the tests raise it with
 * `TryActivate` or show it with `ShowAtStart`, then step frames until the timer or animator has
 * moved on. The last test reaches the shield through the global event bus instead of calling it
 * directly.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Boosters/ShieldBooster.h"
#include "Game/Camera/CameraAnimationListener.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using Game::Boosters::ShieldBooster;

namespace
{

class ShieldBoosterTest : public ::testing::Test
{
  protected:
    ShieldBoosterTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
    }

    /// The shipped shield, made with `owned` shields in stock.
    static ShieldBooster& Make(int owned)
    {
        // The stock has to be set first: the collider is checked right after creation and already
        // depends on it.
        Var::SetShieldBoosterCount(owned);
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/Player/Shield"));
        return *go.GetComponent<ShieldBooster>();
    }
    static Collider& ColliderOf(ShieldBooster& shield) { return *shield.GetComponentInChildren<Collider>(true); }

    // Members are built before the constructor body, so the game is up when the scene is loaded.
    Testing::HeadlessGame game;
};

TEST_F(ShieldBoosterTest, GoesDownAfterItsTimeAndKeepsItsColliderOnlyWhileShieldsAreLeft)
{
    struct Case
    {
        int owned;
        bool colliderAfter;
    };
    // Raising the shield uses one up. From 1 none is left and the collider goes off; from 2 one is
    // left and it stays on for the next bullet.
    for (const Case& c : {Case{1, false}, Case{2, true}})
    {
        SCOPED_TRACE(c.owned);
        ShieldBooster& shield = Make(c.owned);
        EXPECT_TRUE(ColliderOf(shield).Enabled());
        shield.TryActivate({0, 0, 10}, 0.0f);
        ASSERT_TRUE(shield.Activated());
        EXPECT_EQ(Var::ShieldBoosterCount(), c.owned - 1);
        EXPECT_NEAR(shield.GetTransform().Forward().z, 1.0f, 1e-4f) << "faces the bullet";

        game.RunSeconds(shield.ActiveTime() * 0.5);
        EXPECT_TRUE(shield.Activated());
        ASSERT_TRUE(game.RunUntil([&] { return !shield.Activated(); }, 1.0));
        EXPECT_EQ(ColliderOf(shield).Enabled(), c.colliderAfter);
        // Same count as right after activation: the shield is paid for when it goes up, not again
        // when it comes down.
        EXPECT_EQ(Var::ShieldBoosterCount(), c.owned - 1);
        Destroy(&shield.GetGameObject());
        game.RunFrames(1);
    }
}

TEST_F(ShieldBoosterTest, WithoutAShieldInStockNothingMeetsItAndNothingRaisesIt)
{
    ShieldBooster& shield = Make(0);
    EXPECT_FALSE(ColliderOf(shield).Enabled());
    // The second argument is not zero, so a timer still at 0 shows that the refused call changed
    // nothing.
    shield.TryActivate({0, 0, 10}, 0.5f);
    EXPECT_FALSE(shield.Activated());
    EXPECT_EQ(shield.Timer(), 0.0f);
    EXPECT_EQ(Var::ShieldBoosterCount(), 0);
}

TEST_F(ShieldBoosterTest, TheStartFlashPlaysOnceAndOnlyWithAShieldInStock)
{
    for (const int owned : {0, 1})
    {
        SCOPED_TRACE(owned);
        ShieldBooster& shield = Make(owned);
        auto* animator = shield.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        game.RunFrames(1);
        shield.ShowAtStart();
        // Gives the animator time to act on the call before its state is read.
        game.RunFrames(2);
        EXPECT_EQ(animator->CurrentStateIs("Start"), owned > 0) << animator->CurrentStateName();
        ASSERT_TRUE(game.RunUntil([&] { return animator->CurrentStateIs("Hidden"); }, 2.0));
        // With one shield still in stock, only the memory of the first showing can keep the
        // animator in "Hidden".
        shield.ShowAtStart();
        game.RunFrames(2);
        EXPECT_TRUE(animator->CurrentStateIs("Hidden"));
        Destroy(&shield.GetGameObject());
        game.RunFrames(1);
    }
}

} // namespace

TEST_F(ShieldBoosterTest, TheCameraShowShieldEventShowsItOnceAndADroppedShieldUpdatesTheLabel)
{
    ShieldBooster& shield = Make(2);
    auto& bus = Generic::GlobalEventDispatcher::Instance();
    bus.Dispatch(Game::Camera::CameraAnimationListener::Event(3)); // another event: keeps listening
    EXPECT_FALSE(shield.ShownAtStart());
    bus.Dispatch(Game::Camera::CameraAnimationListener::Event(0));
    EXPECT_TRUE(shield.ShownAtStart());

    int labelUpdates = 0;
    struct Sink
    {
        // Points at the test's local counter, so the total can be read after the listener is
        // removed.
        int* count;
        void On(const Game::Boosters::ShouldUpdateShieldsLabelEvent&) { ++*count; }
    } sink{&labelUpdates};
    bus.AddListener(&sink, &Sink::On);
    shield.TryActivate({0, 0, 10}, 0.0f);
    ASSERT_TRUE(game.RunUntil([&] { return !shield.Activated(); }, 1.0));
    // The bus outlives this test while the sink is on the stack, so it must not stay registered.
    bus.RemoveListener(&sink, &Sink::On);
    // Exactly one update for the whole rise and fall, counted from before the activation.
    EXPECT_EQ(labelUpdates, 1);
}
