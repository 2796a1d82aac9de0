/*
 * Spawns pooled effects inside a headless game and checks that they emit particles, go back to the
 * pool by themselves and get lighter under the low-effects setting. The fixture gives PoolManager
 * its configuration; a test then builds a local PoolManager and calls the static SpawnObject while
 * that pool is alive. The low-effects flag is global too, so it is set before the pool is built
 * and cleared when the fixture ends. The last test reaches an effect through a flying bullet
 * rather than a direct spawn and reads the particles' directions.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Layers.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using namespace Game;
using Game::Pool::PoolItemType;
using Game::Pool::PoolManager;

namespace
{

/// The shipped pool configuration and effect templates, as boot hands them over.
class PooledEffectsTest : public ::testing::Test
{
  protected:
    PooledEffectsTest()
    {
        // The builder lambda adds nothing, so the scene starts without objects of its own.
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        config = Resources::Load<Pool::PoolConfig>(Pool::PoolConfig::ResourcePath);
        PoolManager::SetPoolConfig(config);
    }
    ~PooledEffectsTest() override
    {
        // The configuration and the flag are static and outlive the fixture; left set, they would
        // leak into the next test in the same process.
        PoolManager::SetPoolConfig(nullptr);
        GlobalSettings::PerformanceLowEffects = false;
    }

    static int LiveParticles(const GameObject& effect)
    {
        int count = 0;
        // The sum covers child systems as well, so an effect built from several emitters counts as
        // a whole.
        for (const ParticleSystem* system : effect.GetComponentsInChildren<ParticleSystem>(true))
            count += system->ParticleCount();
        return count;
    }

    // Constructed before the fixture's constructor body runs, so the scene and resource calls
    // there already have a running game. Members die in reverse order, so config lets go of its
    // asset first.
    Testing::HeadlessGame game;
    std::shared_ptr<const Pool::PoolConfig> config;
};

} // namespace

TEST_F(PooledEffectsTest, EveryListedKindSpawnsVisiblyEveryTimeAndGoesBackToThePool)
{
    ASSERT_NE(config, nullptr);
    for (const bool lowEffects : {false, true})
    {
        SCOPED_TRACE(lowEffects ? "low effects" : "full effects");
        // Set before the pool is built, so this pass's pool never sees the other setting.
        GlobalSettings::PerformanceLowEffects = lowEffects;
        LogCapture log;
        PoolManager pool;
        std::vector<PoolItemType> kinds;
        for (const Pool::PoolItemInfo& info : config->PoolItemInfos())
            kinds.push_back(info.Type());
        // Both lists are walked in both passes, and a kind that stands in both is tried twice.
        for (const Pool::PoolItemInfo& info : config->LowPoolItems())
            kinds.push_back(info.Type());
        for (const PoolItemType kind : kinds)
        {
            SCOPED_TRACE(std::string(Pool::PoolItemTypeName(kind)));
            if (kind == PoolItemType::PlayerPistolBullet || kind == PoolItemType::PlayerShotgunBullet ||
                kind == PoolItemType::EnemyPistolBullet)
            {
                EXPECT_NE(PoolManager::SpawnObject(kind), nullptr);
                continue; // bullets show their trail only in flight
            }
            // Twice through the pool: a reused effect must go off again, not only its first time.
            GameObject* first = nullptr;
            for (int use = 0; use < 2; ++use)
            {
                GameObject* effect = PoolManager::SpawnObject(kind, {0, 1, 0}, Quaternion::Identity());
                ASSERT_NE(effect, nullptr);
                if (use == 0)
                    first = effect;
                else
                    EXPECT_EQ(effect, first) << "the second spawn reuses the returned object";
                // No frame has run since the spawn, so the burst must already be there when
                // SpawnObject returns.
                EXPECT_GT(LiveParticles(*effect), 0) << "use " << use;
                // The test never hands the effect back; turning inactive by itself is taken as its
                // return. That must happen before the next spawn, or the pointer comparison above
                // could not hold.
                ASSERT_TRUE(game.RunUntil([&] { return !effect->ActiveSelf(); }, 3.0)) << "never went back";
                EXPECT_EQ(LiveParticles(*effect), 0);
            }
        }
        EXPECT_FALSE(log.Contains("PoolConfig", LogLevel::Error));
        pool.DeInit();
    }
}

TEST_F(PooledEffectsTest, FullEffectsBurstAndTheirLowVariantsAreCheaper)
{
    struct Case
    {
        PoolItemType kind;
        int atLeast;
    };
    const Case cases[] = {
        {PoolItemType::BulletHit, 10},
        {PoolItemType::EnemyBlood, 10},
        {PoolItemType::PlayerShotgunShootEffect, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(Pool::PoolItemTypeName(c.kind)));
        // Index 0 holds the full effect's count, index 1 the low variant's.
        int counts[2] = {};
        for (const bool lowEffects : {false, true})
        {
            GlobalSettings::PerformanceLowEffects = lowEffects;
            PoolManager pool;
            GameObject* effect = PoolManager::SpawnObject(c.kind, {0, 1, 0}, Quaternion::Identity());
            ASSERT_NE(effect, nullptr);
            counts[lowEffects ? 1 : 0] = LiveParticles(*effect);
            pool.DeInit();
        }
        // The bounds work together: with a minimum of 10, counts of 12 and 5 pass, while 12 and 12
        // fail because the low variant must be strictly smaller, and 12 and 0 fail because it must
        // still be visible.
        EXPECT_GE(counts[0], c.atLeast);
        EXPECT_GT(counts[1], 0);
        EXPECT_LT(counts[1], counts[0]);
    }
}

TEST_F(PooledEffectsTest, ABulletHittingAWallLeavesSparksThatFlyOffItsFace)
{
    PoolManager pool;
    GameObject& wall = GameObject::Create("Wall");
    wall.SetLayer(Layers::Hard);
    wall.GetTransform().SetPosition({0, 0, 5});
    // The box is 0.2 thick around z = 5, so the face the bullet meets is at z = 4.9.
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.2f});
    GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/Bullets/Bullet"));
    auto* bullet = go.GetComponent<Bullets::BulletController>();
    bullet->PrepareSpawn();
    bullet->Init({0, 0, 300}, 10.0f);

    ASSERT_TRUE(game.RunUntil([&] { return bullet->Dead(); }, 1.0));
    // Exactly one child: a missing effect and a doubled one both fail here, before GetChild(0) is
    // used.
    const auto children = wall.GetTransform().ChildCount();
    ASSERT_EQ(children, 1) << "the bullet's hit effect is listed and sticks to the wall";
    GameObject& hit = wall.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(hit.Name(), "BulletHit");
    const Transform* sparks = hit.GetTransform().Find("Sparks");
    ASSERT_NE(sparks, nullptr);
    const ParticleSystem* system = sparks->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    // Without a live particle the loop below would pass without checking anything.
    ASSERT_GT(system->ParticleCount(), 0);
    // The bullet travels along +z, so a negative z means leaving the face. World velocity is
    // compared because a local one would depend on how the effect is rotated.
    for (const Particle& p : system->Particles())
        EXPECT_LT(system->WorldVelocity(p).z, 0.0f) << "back toward the shooter, not into the wall";
}
