#include "Engine/Animation/Animator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Game/Boosters/ShieldBooster.h"
#include "Game/Bullets/EnemyBulletController.h"
#include "Game/Camera/CameraTransformManager.h"
#include "Game/Player.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"
#include "Game/Timer.h"
#include "Generic/GameEvent.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Generic/TimeController.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using namespace Game;
using Game::Bullets::EnemyBulletController;
using Game::Pool::PoolItemType;
using Game::Pool::PoolManager;

namespace
{

/// A rig that moves sideways at a fixed speed wherever the bullet looks from.
class SidewaysRig final : public Camera::CameraTransformManager
{
  public:
    explicit SidewaysRig(float speed) : CameraTransformManager(nullptr), _speed(speed) {}
    void UpdateAfterStart() override {}
    void UpdateBeforeStart() override {}
    float GetLinearSpeed(Vector3) const override { return _speed; }

  private:
    float _speed;
};

/// The shipped helicopter with the player in it, at the origin, the player facing +X; enemy
/// bullets come from +X through the shield slot to the head. The pool holds the shipped enemy
/// bullet and a time controller takes the death slow motion.
class EnemyFireTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        PoolManager::SetPoolConfig(Resources::Load<Pool::PoolConfig>(Pool::PoolConfig::ResourcePath));
        pool = std::make_unique<PoolManager>();
        timer = std::make_unique<Game::Timer>();
        time = std::make_unique<Generic::TimeController>();
        EnemyBulletController::EnemyBulletCollidePlayer.Add(this, &EnemyFireTest::OnCollidePlayer);
        Generic::GlobalEventDispatcher::Instance().AddListener<Generic::KillCameraFinished>(
            this, &EnemyFireTest::OnKillCameraFinished);
    }

    void TearDown() override
    {
        EnemyBulletController::EnemyBulletCollidePlayer.Remove(this, &EnemyFireTest::OnCollidePlayer);
        Generic::GlobalEventDispatcher::Instance().RemoveAllListeners<Generic::KillCameraFinished>();
        time->DeInit();
        time.reset();
        timer->DeInit();
        timer.reset();
        pool->DeInit();
        pool.reset();
        PoolManager::SetPoolConfig(nullptr);
    }

    void OnCollidePlayer(EnemyBulletController& bullet) { collided.push_back(&bullet); }
    void OnKillCameraFinished(const Generic::KillCameraFinished& e) { finished.push_back(e.Reason()); }

    /// The player, made after the shield stock is set (the shield reads it when it is made).
    Player& MakePlayer(int shields)
    {
        Var::SetShieldBoosterCount(shields);
        Instantiate(Resources::Load<Prefab>("Prefabs/Player/Helicopter"));
        Player* player = SceneLinks::Player.Get();
        EXPECT_NE(player, nullptr);
        EXPECT_NE(player->Head(), nullptr);
        EXPECT_NE(player->Shield(), nullptr);
        return *player;
    }

    /// A pooled enemy bullet `distance` units in front of (+X of) `target`, fired at it.
    static EnemyBulletController& Fire(Transform& target, float distance, float speed)
    {
        const Vector3 from = target.Position() + Vector3{distance, 0.0f, 0.0f};
        GameObject* go = PoolManager::SpawnObject(PoolItemType::EnemyPistolBullet, from,
                                                  Quaternion::LookRotation(Vector3{-1.0f, 0.0f, 0.0f}));
        EXPECT_NE(go, nullptr);
        auto* bullet = go->GetComponent<EnemyBulletController>();
        EXPECT_NE(bullet, nullptr);
        bullet->Init(speed, &target, nullptr);
        return *bullet;
    }

    bool Returned(const EnemyBulletController& bullet) const { return !bullet.GetGameObject().ActiveSelf(); }

    Testing::HeadlessGame game;
    std::unique_ptr<PoolManager> pool;
    std::unique_ptr<Game::Timer> timer;
    std::unique_ptr<Generic::TimeController> time;
    std::vector<EnemyBulletController*> collided;
    std::vector<Generic::GameOverReason> finished;
};

TEST_F(EnemyFireTest, WithoutAShieldTheBulletKillsOnArrivalAndTheDeathSlowMotionEndsTheLevel)
{
    Player& player = MakePlayer(0);
    EnemyBulletController& bullet = Fire(*player.Head(), 10.0f, 20.0f);
    EXPECT_FALSE(bullet.BlockedByShield());

    ASSERT_TRUE(game.RunUntil([&] { return Returned(bullet); }, 2.0));
    EXPECT_TRUE(player.IsDead());
    ASSERT_EQ(collided.size(), 1u);
    EXPECT_EQ(collided[0], &bullet);
    EXPECT_GT(pool->PooledCount(PoolItemType::EnemyPistolBullet), 0);

    // The death slow motion holds the time controller at the kill-camera priority until the
    // player's kill time has passed, then clears it and says the level is lost.
    const Generic::TimeController::TimeScaleChangeRequest* request = time->CurrentRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Priority, Generic::TimeController::Priority::KillCamera);
    EXPECT_TRUE(finished.empty());
    ASSERT_TRUE(game.RunUntil([&] { return !finished.empty(); }, player.KillTime() + 1.0));
    EXPECT_EQ(finished, std::vector<Generic::GameOverReason>{Generic::GameOverReason::PlayerKilled});
    EXPECT_EQ(time->RequestCount(), 0);
    game.RunFrames(10);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(EnemyFireTest, AnOwnedShieldBouncesTheVolleyAndStaysUpForEachBulletThatMeetsIt)
{
    Player& player = MakePlayer(1);
    Boosters::ShieldBooster& shield = *player.Shield();

    EnemyBulletController& first = Fire(*player.Head(), 10.0f, 20.0f);
    EXPECT_TRUE(first.BlockedByShield());
    EXPECT_TRUE(shield.Activated());
    EXPECT_EQ(Var::ShieldBoosterCount(), 0);
    EXPECT_FLOAT_EQ(shield.Timer(), -1.1f * 0.5f);

    // A second bullet while the shield is up keeps it up longer and is not a shield shot. It is
    // fast enough to cross the shield and the player in one step: the bounce still saves the player.
    EnemyBulletController& second = Fire(*player.Head(), 8.0f, 600.0f);
    EXPECT_FALSE(second.BlockedByShield());
    EXPECT_FLOAT_EQ(shield.Timer(), -1.1f * 0.5f - 1.1f * (8.0f / 600.0f));
    EXPECT_EQ(Var::ShieldBoosterCount(), 0);

    const Vector3 towardPlayer = first.Velocity();
    ASSERT_TRUE(game.RunUntil([&] { return Vector3::Dot(first.Velocity(), towardPlayer) < 0.0f; }, 1.0));
    EXPECT_FALSE(Returned(first));
    ASSERT_TRUE(game.RunUntil([&] { return Returned(first) && Returned(second); }, 1.5));
    EXPECT_FALSE(player.IsDead());
    EXPECT_TRUE(collided.empty());

    // Down again with no shield left: the next bullet meets nothing and kills.
    ASSERT_TRUE(game.RunUntil([&] { return !shield.Activated(); }, 3.0));
    EnemyBulletController& third = Fire(*player.Head(), 10.0f, 20.0f);
    EXPECT_FALSE(third.BlockedByShield());
    ASSERT_TRUE(game.RunUntil([&] { return Returned(third); }, 2.0));
    EXPECT_TRUE(player.IsDead());
    EXPECT_EQ(collided.size(), 1u);
}

TEST_F(EnemyFireTest, ABulletThatCannotArriveWithinASecondExpiresUnseen)
{
    Player& player = MakePlayer(0);
    EnemyBulletController& bullet = Fire(*player.Head(), 10.0f, 5.0f); // two seconds away

    game.RunSeconds(0.9);
    EXPECT_FALSE(Returned(bullet));
    ASSERT_TRUE(game.RunUntil([&] { return Returned(bullet); }, 0.5));
    EXPECT_FALSE(player.IsDead());
    EXPECT_TRUE(collided.empty());
    game.RunSeconds(1.5);
    EXPECT_FALSE(player.IsDead());
}

TEST_F(EnemyFireTest, TheBulletLeadsTheRigBySideSpeedTimesFlightTime)
{
    GameObject& head = GameObject::Create("Head");
    head.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    struct Case
    {
        std::optional<float> rigSpeed;
        float expectedLead;
    };
    // Fired along -X from 10 units away at 20 units per second: half a second of flight.
    for (const Case& c : {Case{std::nullopt, 0.0f}, Case{3.0f, 1.5f}, Case{-3.0f, -1.5f}})
    {
        std::unique_ptr<SidewaysRig> rig;
        if (c.rigSpeed)
            rig = std::make_unique<SidewaysRig>(*c.rigSpeed);
        EnemyBulletController& bullet = Fire(head.GetTransform(), 10.0f, 20.0f);
        const Vector3 from = bullet.GetTransform().Position();
        const Vector3 lineOfFire = head.GetTransform().Position() - from;
        const Vector3 side = Vector3::Cross(lineOfFire, Vector3::Up()).Normalized();
        const Vector3 aimPoint = head.GetTransform().Position() + side * c.expectedLead;

        EXPECT_NEAR(Vector3::Dot(aimPoint - head.GetTransform().Position(), lineOfFire), 0.0f, 1e-4f);
        EXPECT_NEAR(bullet.Velocity().Magnitude(), 20.0f, 1e-3f);
        const Vector3 expected = (aimPoint - from).Normalized();
        EXPECT_NEAR((bullet.Velocity().Normalized() - expected).Magnitude(), 0.0f, 1e-4f)
            << "rig speed " << (c.rigSpeed ? *c.rigSpeed : 0.0f);
        EXPECT_NEAR((bullet.GetTransform().Forward() - expected).Magnitude(), 0.0f, 1e-4f);
        bullet.ReturnToPool();
    }
}

TEST_F(EnemyFireTest, AfterDeactivateABulletReachingThePlayerGoesBackAndThePlayerLivesOn)
{
    Player& player = MakePlayer(0);
    auto* animator = player.GetComponent<Animator>();
    auto* body = player.GetComponent<Collider>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(body, nullptr);
    player.Deactivate();

    EnemyBulletController& bullet = Fire(*player.Head(), 10.0f, 20.0f);
    ASSERT_TRUE(game.RunUntil([&] { return Returned(bullet); }, 2.0));
    EXPECT_EQ(collided.size(), 1u);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(body->Enabled());
    EXPECT_FALSE(player.IsKillTimescale());
    EXPECT_EQ(time->RequestCount(), 0);
    game.RunSeconds(player.KillTime() + 0.5);
    EXPECT_TRUE(finished.empty());
}

TEST_F(EnemyFireTest, ASecondBulletOnADeadPlayerStillRaisesTheNotification)
{
    Player& player = MakePlayer(0);
    // Ten units a frame: both arrive in the same frame, the body still where it was.
    EnemyBulletController& first = Fire(*player.Head(), 3.0f, 600.0f);
    EnemyBulletController& second = Fire(*player.Head(), 6.0f, 600.0f);

    ASSERT_TRUE(game.RunUntil([&] { return Returned(first) && Returned(second); }, 1.0));
    EXPECT_TRUE(player.IsDead());
    ASSERT_EQ(collided.size(), 2u);
    EXPECT_EQ(collided[0], &first);
    EXPECT_EQ(collided[1], &second);
    // One death: one slow-motion request, one end of level.
    EXPECT_EQ(time->RequestCount(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return !finished.empty(); }, player.KillTime() + 1.0));
    game.RunFrames(5);
    EXPECT_EQ(finished.size(), 1u);
}

} // namespace
