/*
 * Runs the effect pool against real template files and a small configuration, covering failed
 * spawns, reuse, cheap variants, warming, shutdown and particle effects. The fixture writes the
 * templates, starts a headless game on their directory and hands PoolManager the parsed
 * configuration; each test then builds its own manager and spawns through static calls. Those
 * calls work only while a manager is current, so one is built before spawning and DeInit ends its
 * turn. The configuration, the low-effects flag and the resource cache outlive a test, so the
 * fixture resets them.
 */
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Pool/IPoolItem.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolItemTime.h"
#include "Game/Pool/PoolManager.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace Engine;
using namespace Game::Pool;

namespace
{

/// A scratch content tree with three effect templates and a configuration that lists two kinds,
/// one of them with a cheaper variant.
class PoolManagerTest : public ::testing::Test
{
  protected:
    PoolManagerTest()
    {
        // Each temporary stream closes at the end of its statement, so the templates are complete
        // on disk before the game starts.
        std::filesystem::create_directories(_dir.Path() / "Prefabs");
        std::ofstream(_dir.Path() / "Prefabs/Hit.json")
            << R"({"components": [{"type": "PoolItemTime", "_lifeTime": 0.5}]})";
        std::ofstream(_dir.Path() / "Prefabs/HitLow.json")
            << R"({"components": [{"type": "PoolItemTime", "_lifeTime": 0.5}]})";
        std::ofstream(_dir.Path() / "Prefabs/Blood.json")
            << R"({"components": [{"type": "PoolItemTime", "_lifeTime": 2}]})";
        // This template loads but has no pool item component, which gives the Papers kind its own
        // way to fail.
        std::ofstream(_dir.Path() / "Prefabs/Plain.json") << R"({"name": "Plain"})";
        // Emission over time and play on awake are both off, so a particle can only come from the
        // pool item. Particles live 5 s against the item's 0.2 s, so they cannot simply age out
        // before the item goes back.
        std::ofstream(_dir.Path() / "Prefabs/Fire.json") << R"({
            "components": [{"type": "PoolItemParticleSystem", "_lifeTime": 0.2,
                            "_particleSystems": ["@Flames", "@Smoke"]}],
            "children": [
                {"name": "Flames", "components": [{"type": "ParticleSystem", "_playOnAwake": false,
                                                   "_rateOverTime": 0, "_startLifetime": [5, 5]}]},
                {"name": "Smoke", "components": [{"type": "ParticleSystem", "_playOnAwake": false,
                                                  "_rateOverTime": 0, "_startLifetime": [5, 5]}]}]})";
        Testing::HeadlessGame::Options options;
        options.contentRoot = _dir.Path();
        _game = std::make_unique<Testing::HeadlessGame>(options);
        // FireOnFloor is left out on purpose, and only BulletHit has a low variant; the failure
        // and low-effects tests rely on both gaps.
        PoolManager::SetPoolConfig(std::make_shared<PoolConfig>(Json::parse(R"({
            "_poolItemInfos": [{"_type": "BulletHit", "_prefab": "asset:Prefabs/Hit"},
                               {"_type": "EnemyBlood", "_prefab": "asset:Prefabs/Blood"},
                               {"_type": "Papers", "_prefab": "asset:Prefabs/Plain"},
                               {"_type": "FireSmallOnFloor", "_prefab": "asset:Prefabs/Fire"}],
            "_lowPoolItems": [{"_type": "BulletHit", "_prefab": "asset:Prefabs/HitLow"}]})")
                                                                    .get<PoolConfig>()));
    }
    // Clears the static state for the next test. The cache goes last, once the game is gone, so
    // templates of the same names are read again from the next scratch directory.
    ~PoolManagerTest() override
    {
        PoolManager::SetPoolConfig(nullptr);
        GlobalSettings::PerformanceLowEffects = false;
        _game.reset();
        Resources::ClearCache();
    }

    // The check records a failure but does not stop, because ASSERT macros need a function
    // returning void. Callers therefore assert that the object is not null first.
    static IPoolItem& ItemOf(GameObject* go)
    {
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<IPoolItem>();
    }

    // Declared before the game so that the files are removed only after the game is destroyed.
    Testing::TempDir _dir;
    std::unique_ptr<Testing::HeadlessGame> _game;
};

} // namespace

TEST_F(PoolManagerTest, AKindThatCannotBeSpawnedGivesNothingAndIsReportedOncePerScene)
{
    struct Case
    {
        PoolItemType type;
        const char* problem;
    };
    const Case cases[] = {
        {PoolItemType::FireOnFloor, "no template for pool item type 'FireOnFloor'"},
        {PoolItemType::Papers, "has no pool item component"},
    };
    for (const Case& c : cases)
    {
        // Declared before the manager, so an error logged while the manager is being built counts
        // as well.
        LogCapture log;
        PoolManager pool;
        Transform& parent = GameObject::Create("Parent").GetTransform();
        // All three overloads are tried, and together they may log the problem only once.
        EXPECT_EQ(PoolManager::SpawnObject(c.type), nullptr);
        EXPECT_EQ(PoolManager::SpawnObject(c.type, {1, 2, 3}, Quaternion::Identity()), nullptr);
        EXPECT_EQ(PoolManager::SpawnObject(c.type, parent), nullptr);
        const auto errors = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const LogCapture::Line& line) {
            return line.level == LogLevel::Error && line.text.find(c.problem) != std::string::npos;
        });
        EXPECT_EQ(errors, 1) << "a gun firing a kind it cannot have must not flood the log: " << c.problem;
        EXPECT_TRUE(log.Contains("Configs/PoolConfig.json: _poolItemInfos", LogLevel::Error));
        pool.DeInit();
    }
}

TEST_F(PoolManagerTest, TheLastReturnedItemIsTheFirstReusedAndLeavesItsParent)
{
    PoolManager pool;
    Transform& parent = GameObject::Create("Gun").GetTransform();
    // The parent stands away from the origin, so a zero local position proves that the item was
    // placed relative to it.
    parent.SetPosition({5, 0, 0});
    GameObject* first = PoolManager::SpawnObject(PoolItemType::EnemyBlood, parent);
    GameObject* second = PoolManager::SpawnObject(PoolItemType::EnemyBlood, {0, 4, 0}, Quaternion::Identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetTransform().Parent(), &parent);
    EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(second->GetTransform().Position(), Vector3(0, 4, 0));

    // The return order decides the reuse order: first goes in, then second on top of it.
    ItemOf(first).ReturnToPool();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "a returned item moves to the scene root";
    ItemOf(second).ReturnToPool();
    ItemOf(second).ReturnToPool(); // twice: still one entry

    // Items come back in reverse order, second and then first. Had the double return stored second
    // twice, the next spawn would give second again instead of first.
    EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::EnemyBlood), second);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::EnemyBlood), first);
    GameObject* third = PoolManager::SpawnObject(PoolItemType::EnemyBlood);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(PoolManagerTest, LowEffectsSpawnTheCheapVariantOfTheKindsThatHaveOne)
{
    struct Case
    {
        bool lowEffects;
        PoolItemType type;
        // The expected object name is this path without its first eight characters, so
        // "Prefabs/HitLow" becomes "HitLow".
        const char* prefab;
    };
    // The last case has the flag on but no low entry for its kind, so the normal template must be
    // used.
    const Case cases[] = {
        {false, PoolItemType::BulletHit, "Prefabs/Hit"},
        {true, PoolItemType::BulletHit, "Prefabs/HitLow"},
        {true, PoolItemType::EnemyBlood, "Prefabs/Blood"},
    };
    for (const Case& c : cases)
    {
        // Set before the manager is built, because the manager already makes its warm objects
        // during construction.
        GlobalSettings::PerformanceLowEffects = c.lowEffects;
        PoolManager pool;
        GameObject* go = PoolManager::SpawnObject(c.type);
        ASSERT_NE(go, nullptr);
        // The root takes the template's file name.
        const std::string expected = std::string(c.prefab).substr(8);
        EXPECT_EQ(go->Name(), expected) << "low effects " << c.lowEffects;
        pool.DeInit();
    }
}

TEST_F(PoolManagerTest, WarmKindsSpawnWithoutMakingObjectsAndEffectsGoBackAfterTheirLifetime)
{
    PoolManager pool;
    EXPECT_EQ(pool.PooledCount(PoolItemType::BulletHit), 5);
    EXPECT_EQ(pool.PooledCount(PoolItemType::EnemyBlood), 3);
    EXPECT_EQ(pool.PooledCount(PoolItemType::FireOnFloor), 0) << "an unlisted kind is not warmed";

    // Counted after warming, so any object created by the spawns below would show as a difference.
    const int objects = Object::LiveCount();
    GameObject* hits[5] = {};
    for (GameObject*& hit : hits)
        hit = PoolManager::SpawnObject(PoolItemType::BulletHit, {0, 1, 0}, Quaternion::Identity());
    EXPECT_EQ(Object::LiveCount(), objects) << "the first five hits were made before play";
    EXPECT_EQ(pool.PooledCount(PoolItemType::BulletHit), 0);

    // The lifetime is 0.5 s: at 0.3 s the hits are still showing, and at 0.3 + 0.4 = 0.7 s they
    // have gone back.
    _game->RunSeconds(0.3);
    EXPECT_TRUE(hits[0]->ActiveSelf());
    _game->RunSeconds(0.4);
    for (GameObject* hit : hits)
        EXPECT_FALSE(hit->ActiveSelf());
    EXPECT_EQ(pool.PooledCount(PoolItemType::BulletHit), 5);
}

TEST_F(PoolManagerTest, AfterDeInitNothingSpawnsAndTheKeptObjectsAreForgotten)
{
    auto pool = std::make_unique<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), pool.get());
    pool->DeInit();
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    // The manager object still exists after DeInit and can be asked, but its warmed items are no
    // longer counted.
    EXPECT_EQ(pool->PooledCount(PoolItemType::BulletHit), 0);
    EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::BulletHit), nullptr);
    pool.reset();
    PoolManager next; // the next scene's manager starts clean
    EXPECT_EQ(PoolManager::Instance(), &next);
}

TEST_F(PoolManagerTest, AParticleEffectEmitsFromEachSystemOnSpawnAndIsClearedWhenItGoesBack)
{
    PoolManager pool;
    GameObject* fire = PoolManager::SpawnObject(PoolItemType::FireSmallOnFloor, {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(fire, nullptr);
    // The pointers stay usable after the effect is switched off, because the pool keeps the object
    // instead of destroying it.
    const auto systems = fire->GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);
    for (const ParticleSystem* system : systems)
        EXPECT_EQ(system->ParticleCount(), 1) << system->GetGameObject().Name();
    // At 0.3 s the item's 0.2 s are over while its particles would have lived to 5 s, so a count
    // of zero means they were cleared.
    _game->RunSeconds(0.3);
    EXPECT_FALSE(fire->ActiveSelf());
    for (const ParticleSystem* system : systems)
        EXPECT_EQ(system->ParticleCount(), 0) << "the next spawn starts without the last one's particles";
    EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::FireSmallOnFloor), fire);
}
