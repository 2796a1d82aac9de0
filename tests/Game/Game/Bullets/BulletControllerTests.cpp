/*
 * Fires the shipped bullet at hand-built targets and checks what it kills, what it reports, where
 * it stops and how it goes back to the pool. `Fire` launches it along +Z from the origin, and
 * `FirstStep` runs the game until it has moved. At 600 units per second that one step covers 10
 * units, so targets between z = 0 and z = 10 are all met in it. The recording pool collects
 * effects and returned bullets, while the bus listener collects touches. The last test swaps the
 * recorder for the real pool and its shipped configuration.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Bullets/IBulletPool.h"
#include "Game/Destructibles/GlassDestroyer.h"
#include "Game/Destructibles/HitAbsorber.h"
#include "Game/IActivatedElement.h"
#include "Game/Layers.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Game;
using Game::Bullets::BulletController;

namespace
{

/// A character whose life the test decides; shooting it goes through the real KillableRagdoll.
class BulletTestCharacter final : public Ragdoll::KillableRagdoll
{
  public:
    // Sets the base class flag directly, so a character can be made living or dead without any
    // other setup.
    void SetAlive() { _isAlive = true; }
};

/// Stands in for the pool: hands out plain effect objects and records what comes back.
class BulletRecordingPool final : public Bullets::IBulletPool
{
  public:
    struct Spawned
    {
        Pool::PoolItemType type;
        GameObject* object;
        // Kept as it was asked for, since the effect object is given a parent afterwards.
        Vector3 position;
    };

    GameObject* SpawnObject(Pool::PoolItemType type, Vector3 position, Quaternion rotation) override
    {
        GameObject& go = GameObject::Create("Effect");
        go.GetTransform().SetPositionAndRotation(position, rotation);
        spawned.push_back({type, &go, position});
        return &go;
    }
    // Only records the bullet and leaves it active, so when a test finds a returned bullet
    // inactive, the bullet has switched itself off.
    void ReturnToPool(BulletController& bullet) override { returned.push_back(&bullet); }

    std::vector<Spawned> spawned;
    std::vector<BulletController*> returned;
};

// Holds addresses taken from the event, so touches are matched by object identity and not by name.
struct Touch
{
    GameObject* other;
    GameObject* bullet;
};

class BulletControllerTest : public ::testing::Test
{
  protected:
    BulletControllerTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        // The current pool is a static pointer to a member of this fixture; the destructor clears
        // it before that member goes away.
        Bullets::IBulletPool::SetCurrent(&pool);
        Generic::GlobalEventDispatcher::Instance().AddListener<Generic::BulletCollideObjectEvent>(
            this, &BulletControllerTest::OnTouch);
    }
    ~BulletControllerTest() override
    {
        Generic::GlobalEventDispatcher::Instance().RemoveAllListeners<Generic::BulletCollideObjectEvent>();
        Bullets::IBulletPool::SetCurrent(nullptr);
        // The pause flag is static too, and left on it would let characters in later tests survive
        // their hits.
        BulletController::SetCharacterHitsPaused(false);
    }

    void OnTouch(const Generic::BulletCollideObjectEvent& e) { touches.push_back({&e.Other(), &e.Bullet()}); }

    /// The shipped bullet at the origin, flying along +Z at `speed` units per second.
    static BulletController& Fire(float speed, Vector3 from = {})
    {
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/Bullets/Bullet"));
        auto* bullet = go.GetComponent<BulletController>();
        // The order matters to the tests: reset the bullet, place it, then give it its velocity.
        // The reset is also what a reused bullet goes through.
        bullet->PrepareSpawn();
        go.GetTransform().SetPosition(from);
        bullet->Init({0, 0, speed}, 12.0f);
        return *bullet;
    }

    // The box is centred on the line of flight. With the default depth of 0.2 its near face lies
    // 0.1 before `z`, so a wall at 5 is met at 4.9.
    static GameObject& Block(const char* name, int layer, float z, Vector3 size = {2, 2, 0.2f})
    {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition({0, 0, z});
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }

    // The character component stays on the root at the origin and only the child body has a
    // collider, so a hit must find its way from the body up to the root. The body is 0.4 deep: at
    // z = 3 it reaches from 2.8 to 3.2.
    static BulletTestCharacter& Character(int layer, float z, bool alive = true)
    {
        GameObject& root = GameObject::Create("Character");
        root.SetLayer(layer);
        auto& character = root.AddComponent<BulletTestCharacter>();
        if (alive)
            character.SetAlive();
        // The collider sits on a child, as on a real body.
        GameObject& body = GameObject::Create("Body", &root.GetTransform());
        body.SetLayer(layer);
        body.GetTransform().SetPosition({0, 0, z});
        body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.4f});
        return character;
    }

    /// Runs until the bullet's first step has moved it.
    void FirstStep(BulletController& bullet)
    {
        const Vector3 start = bullet.GetTransform().Position();
        ASSERT_TRUE(game.RunUntil([&] { return bullet.GetTransform().Position() != start; }, 1.0));
    }

    int TouchesOf(const GameObject& other) const
    {
        int n = 0;
        for (const Touch& t : touches)
            n += t.other == &other ? 1 : 0;
        return n;
    }

    // Declared first and so destroyed last, after the pool and the touches that hold pointers to
    // its objects.
    Testing::HeadlessGame game;
    BulletRecordingPool pool;
    std::vector<Touch> touches;
};

// Both enemies lie inside the first step and neither at its end, so the bullet must test the whole
// path it covers. Characters neither stop it nor leave an effect.
TEST_F(BulletControllerTest, PassesThroughTwoEnemiesInOneFrameAndFliesOn)
{
    BulletTestCharacter& first = Character(Layers::Enemy, 3.0f);
    BulletTestCharacter& second = Character(Layers::Enemy, 6.0f);
    BulletController& bullet = Fire(600.0f); // 10 units per frame

    FirstStep(bullet);

    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(first.IsKilled());
    EXPECT_FALSE(second.IsAlive());
    EXPECT_FALSE(bullet.Miss());
    EXPECT_FALSE(bullet.Dead());
    EXPECT_TRUE(pool.spawned.empty());
    const float z = bullet.GetTransform().Position().z;
    game.RunFrames(1);
    EXPECT_GT(bullet.GetTransform().Position().z, z);
}

// All three targets lie within one step, so hits must be handled from near to far and end at the
// wall. In any other order the hostage at 7 could die, or the enemy at 2 could live.
TEST_F(BulletControllerTest, WallStopsTheBulletWithOneEffectAndShieldsWhatStandsBehindIt)
{
    BulletTestCharacter& before = Character(Layers::Enemy, 2.0f);
    GameObject& wall = Block("Wall", Layers::Hard, 5.0f);
    BulletTestCharacter& behind = Character(Layers::Hostage, 7.0f);
    BulletController& bullet = Fire(600.0f);
    GameObject* body =
        bullet.GetTransform().Find("Body") ? &bullet.GetTransform().Find("Body")->GetGameObject() : nullptr;
    ASSERT_NE(body, nullptr);

    FirstStep(bullet);

    EXPECT_FALSE(before.IsAlive());
    EXPECT_TRUE(behind.IsAlive());
    EXPECT_TRUE(bullet.Dead());
    EXPECT_FALSE(body->ActiveSelf());
    // Only the wall is reported: the enemy killed on the way raises no touch event.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].other, &wall);
    EXPECT_EQ(touches[0].bullet, &bullet.GetGameObject());
    ASSERT_EQ(pool.spawned.size(), 1u);
    EXPECT_EQ(pool.spawned[0].type, Pool::PoolItemType::BulletHit);
    EXPECT_EQ(pool.spawned[0].object->GetTransform().Parent(), &wall.GetTransform());
    EXPECT_NEAR(pool.spawned[0].position.z, 4.9f, 1e-3f); // the wall's near face
    // The effect's up axis follows the surface normal, which on the near face points back along
    // the flight.
    EXPECT_NEAR((pool.spawned[0].object->GetTransform().Up() - Vector3{0, 0, -1}).Magnitude(), 0.0f, 1e-3f);

    // The dead bullet stays put for its after-death time (0.25 s in the template), then goes back.
    const float z = bullet.GetTransform().Position().z;
    // At 60 frames per second 12 frames are 0.2 s, still short of 0.25 s; the 6 after them make
    // 0.3 s, which is past it.
    game.RunFrames(12);
    EXPECT_TRUE(pool.returned.empty());
    EXPECT_EQ(bullet.GetTransform().Position().z, z);
    EXPECT_EQ(touches.size(), 1u);
    game.RunFrames(6);
    ASSERT_EQ(pool.returned.size(), 1u);
    EXPECT_EQ(pool.returned[0], &bullet);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    // Going back to the pool adds no second effect.
    EXPECT_EQ(pool.spawned.size(), 1u);
}

TEST_F(BulletControllerTest, MidAirBulletReturnsAfterOneSecondWithoutAnEffect)
{
    BulletController& bullet = Fire(20.0f);
    FirstStep(bullet);
    // 50 frames are about 0.83 s and 62 are about 1.03 s, so the two checks sit on either side of
    // the one-second life.
    game.RunFrames(50);
    EXPECT_TRUE(pool.returned.empty());
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    game.RunFrames(12);
    ASSERT_EQ(pool.returned.size(), 1u);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    EXPECT_TRUE(pool.spawned.empty());
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(bullet.Miss());
}

TEST_F(BulletControllerTest, MissClearsOnlyWhenALivingCharacterDies)
{
    struct Case
    {
        const char* name;
        int layer;
        bool alive;
        bool paused;
        // The expected `Miss()`: it turns false only if the shot took a life. Shooting a character
        // already dead, or one protected by the pause, leaves it true.
        bool miss;
    };
    const Case cases[] = {
        {"living enemy", Layers::Enemy, true, false, false},
        {"living hostage", Layers::Hostage, true, false, false},
        {"dead enemy", Layers::Enemy, false, false, true},
        {"enemy while moving between chunks", Layers::Enemy, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BulletTestCharacter& character = Character(c.layer, 3.0f, c.alive);
        GameObject& wall = Block("Wall", Layers::Hard, 6.0f);
        BulletController::SetCharacterHitsPaused(c.paused);
        BulletController& bullet = Fire(600.0f);
        FirstStep(bullet);
        EXPECT_EQ(bullet.Miss(), c.miss);
        // True only for the paused case: a living character is killed by an unpaused hit, and a
        // dead one stays dead.
        EXPECT_EQ(character.IsAlive(), c.alive && c.paused);
        EXPECT_TRUE(bullet.Dead()); // walls stop bullets whatever happens to characters
        BulletController::SetCharacterHitsPaused(false);
        // The next case builds its own targets at the same places, so these must be gone before it
        // fires.
        Destroy(&character.GetGameObject());
        Destroy(&wall);
        Destroy(&bullet.GetGameObject());
        game.RunFrames(1);
    }
}

TEST_F(BulletControllerTest, ReusedBulletStartsAsAMissAliveAndShown)
{
    // The enemy clears the miss and the wall kills the bullet, so both flags have changed and the
    // reset has something to undo.
    Character(Layers::Enemy, 3.0f);
    Block("Wall", Layers::Hard, 6.0f);
    BulletController& bullet = Fire(600.0f);
    FirstStep(bullet);
    ASSERT_FALSE(bullet.Miss());
    ASSERT_TRUE(bullet.Dead());
    // Half a second, well past the after-death time, so the bullet is back and inactive before it
    // is prepared again.
    game.RunFrames(30);
    ASSERT_EQ(pool.returned.size(), 1u);

    bullet.PrepareSpawn();
    EXPECT_TRUE(bullet.Miss());
    EXPECT_FALSE(bullet.Dead());
    EXPECT_EQ(bullet.LifeTime(), 1.0f);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    // The body is hidden when the bullet dies, so the reset has to show it again as well as the
    // bullet itself.
    EXPECT_TRUE(bullet.GetTransform().Find("Body")->GetGameObject().ActiveSelf());
}

TEST_F(BulletControllerTest, ExplosivesAndSoftObjectsAreReportedWithoutStoppingIt)
{
    GameObject& barrel = Block("Barrel", Layers::Explosive, 2.0f, {0.8f, 1.2f, 0.8f});
    GameObject& screen = Block("Screen", Layers::SoftCustomInteraction, 5.0f);
    // At z = 7 it stands inside the first step, so its missing touch comes from its layer and not
    // from its distance.
    GameObject& soft = Block("Sandbag", Layers::Soft, 7.0f); // not on any bullet mask
    BulletController& bullet = Fire(600.0f);

    FirstStep(bullet);

    EXPECT_EQ(TouchesOf(barrel), 1);
    EXPECT_EQ(TouchesOf(screen), 1);
    EXPECT_EQ(TouchesOf(soft), 0);
    EXPECT_FALSE(bullet.Dead());
    EXPECT_TRUE(bullet.Miss()); // setting the explosive off is the game controller's business
    EXPECT_TRUE(pool.spawned.empty());
}

// The pane at z = 2 and the absorber at z = 4 are both crossed in one step. Each must take its
// hit, but only the absorber may end the flight.
TEST_F(BulletControllerTest, DestructiblesAreShotThroughTheirHitTarget)
{
    // A hit absorber on the hard interactive layer takes the hit and stops the bullet.
    GameObject& absorberObject = Block("Absorber", Layers::HardCustomInteraction, 4.0f);
    auto& absorber = absorberObject.AddComponent<HitAbsorber>();
    absorber.Init();
    absorber.Enable();
    // A glass pane (soft interactive layer) in front of it breaks and lets the bullet through.
    GameObject& pane = Instantiate(Resources::Load<Prefab>("Prefabs/Destructibles/GlassPane"));
    pane.GetTransform().SetPosition({0, -1.3f, 2.0f});
    // Two passes, so that every element is initialised before the first one is enabled.
    for (IActivatedElement* e : pane.GetComponentsInChildren<IActivatedElement>(true))
        e->Init();
    for (IActivatedElement* e : pane.GetComponentsInChildren<IActivatedElement>(true))
        e->Enable();
    auto* glass = pane.GetComponent<GlassDestroyer>();
    ASSERT_NE(glass, nullptr);

    BulletController& bullet = Fire(600.0f);
    FirstStep(bullet);

    EXPECT_TRUE(glass->IsBroken());
    EXPECT_EQ(absorber.Hits(), 1);
    EXPECT_TRUE(bullet.Dead());
    EXPECT_EQ(TouchesOf(absorberObject), 1);
    EXPECT_EQ(TouchesOf(pane), 1);
    // The single effect hangs on the absorber: the glass is reported as touched but gets none.
    ASSERT_EQ(pool.spawned.size(), 1u);
    EXPECT_EQ(pool.spawned[0].object->GetTransform().Parent(), &absorberObject.GetTransform());
}

// The hit target and the rigidbody are on the parent, the collider on a child. The hit must reach
// the parent's absorber, while the touch event names the child that was actually struck.
TEST_F(BulletControllerTest, HitTargetOnTheBodyOfAChildColliderIsShot)
{
    GameObject& prop = GameObject::Create("Prop");
    prop.SetLayer(Layers::HardCustomInteraction);
    // Kinematic, so that physics does not move the prop out of the line of fire.
    prop.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& absorber = prop.AddComponent<HitAbsorber>();
    absorber.Enable();
    GameObject& part = GameObject::Create("Part", &prop.GetTransform());
    part.SetLayer(Layers::HardCustomInteraction);
    part.GetTransform().SetPosition({0, 0, 4.0f});
    part.AddComponent<BoxCollider>().SetSize({1, 1, 0.2f});

    BulletController& bullet = Fire(600.0f);
    FirstStep(bullet);

    EXPECT_EQ(absorber.Hits(), 1);
    EXPECT_EQ(TouchesOf(part), 1);
    EXPECT_TRUE(bullet.Dead());
}

// With nowhere to go back to, the bullet must skip the effect and the return without failing, and
// still switch itself off once its after-death time is over.
TEST_F(BulletControllerTest, WithoutAPoolABulletStillDiesAndDeactivates)
{
    Bullets::IBulletPool::SetCurrent(nullptr);
    Block("Wall", Layers::Hard, 5.0f);
    BulletController& bullet = Fire(600.0f);
    FirstStep(bullet);
    EXPECT_TRUE(bullet.Dead());
    game.RunFrames(30);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
}

} // namespace

TEST(BulletPool, TheShippedPoolServesPlayerBulletsAndTakesThemBackForReuse)
{
    Testing::HeadlessGame game;
    // The configuration is set before the pool is built and cleared only after the inner scope has
    // destroyed it.
    Game::Pool::PoolManager::SetPoolConfig(Engine::Resources::Load<Game::Pool::PoolConfig>("Configs/PoolConfig"));
    {
        Game::Pool::PoolManager pool;
        // Removes any override, so that `Current()` below has to lead to the shipped pool.
        Bullets::IBulletPool::SetCurrent(nullptr);
        for (Game::Pool::PoolItemType type :
             {Game::Pool::PoolItemType::PlayerPistolBullet, Game::Pool::PoolItemType::PlayerShotgunBullet})
        {
            Engine::GameObject* first =
                Bullets::IBulletPool::Current()->SpawnObject(type, {0, 1, 0}, Engine::Quaternion::Identity());
            ASSERT_NE(first, nullptr) << Game::Pool::PoolItemTypeName(type);
            auto* bullet = first->GetComponent<BulletController>();
            ASSERT_NE(bullet, nullptr);
            EXPECT_EQ(bullet->GetPoolItemType(), type);
            EXPECT_TRUE(bullet->Miss());
            bullet->ReturnToPool();
            EXPECT_FALSE(first->ActiveSelf());
            // The same address proves that the returned bullet was handed out again and no new one
            // was made.
            EXPECT_EQ(Bullets::IBulletPool::Current()->SpawnObject(type, {0, 1, 0}, Engine::Quaternion::Identity()),
                      first);
        }
    }
    Game::Pool::PoolManager::SetPoolConfig(nullptr);
}
