// A killed hostage tells the bus how it died, once.

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Game/Game/Ragdoll/CharacterTestSupport.h"
#include "Game/Hostage.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using Game::Hostage;
using Generic::GlobalEventDispatcher;
using Generic::HostageDownEvent;

namespace
{

// Listens on the global dispatcher and records every HostageDownEvent in order, so a test can
// check both the content and the number of reports.
class HostageTest : public ::testing::Test
{
  protected:
    HostageTest() { GlobalEventDispatcher::Instance().AddListener<HostageDownEvent>(this, &HostageTest::OnDown); }
    // The dispatcher outlives the test and holds a pointer to this fixture. Removing the listeners
    // here, before the members are destroyed, means that tearing down the scene cannot call into a
    // dead object.
    ~HostageTest() override { GlobalEventDispatcher::Instance().RemoveAllListeners<HostageDownEvent>(); }

    void OnDown(const HostageDownEvent& e) { downs.push_back({&e.Hostage(), e.IsExplosion()}); }

    struct Down
    {
        GameObject* hostage;
        bool isExplosion;
    };
    std::vector<Down> downs;
    Testing::CharacterScene scene;
};

TEST_F(HostageTest, AKilledHostageReportsWhetherAnExplosionDidIt)
{
    Hostage& blown = scene.Spawn<Hostage>("Prefabs/Characters/Hostage");
    blown.Activate();
    blown.Explode(30.0f, Vector3::Up());
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hostage, &blown.GetGameObject());
    EXPECT_TRUE(downs[0].isExplosion);

    Hostage& shot = scene.Spawn<Hostage>("Prefabs/Characters/Hostage", {3.0f, 0.0f, 0.0f});
    shot.Activate();
    Collider* head = shot.HeadCollider();
    // The hit point is taken from the head collider's own bounds, so the point and the collider
    // passed with it agree.
    shot.Shoot(10.0f, head->Bounds().center, Vector3::Forward(), head, false);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1].hostage, &shot.GetGameObject());
    EXPECT_FALSE(downs[1].isExplosion);

    // Shooting the body again is not a second loss.
    shot.Shoot(10.0f, head->Bounds().center, Vector3::Forward(), head, false);
    // Each body is hit again in the way that killed it, so neither path may report twice.
    blown.Explode(30.0f, Vector3::Up());
    EXPECT_EQ(downs.size(), 2u);
}

} // namespace
