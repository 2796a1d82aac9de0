// The camera that follows an enemy's bullet to the player.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "KillCameraFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using Game::Camera::KillCameraAnimator;
using Game::Camera::KillEnemyCameraAnimator;

namespace
{

// The bullet is a bare object with no bullet component, so nothing in this fixture makes it hit or
// expire. Each test decides how a flight ends: by letting it run out, by calling Stop, or by
// switching the bullet off.
class KillCamera : public Testing::KillCameraStage
{
  protected:
    KillCamera() { bullet.GetTransform().SetPosition(kFrom); }

    /// An enemy bullet fired from kFrom at the camera, `time` game seconds from it.
    void Fire(float time, bool isShield, float distance = kDistance)
    {
        // Time and distance go in separately, so a test can describe a flight that could not be
        // real. With the defaults, a bullet at z = 14 that flies 15 units back arrives at z = -1.
        KillCameraAnimator::TryStart(bullet.GetTransform(), Vector3::Back(), distance, time, isShield);
    }
    bool RunToTheEnd()
    {
        return game.RunUntil([] { return !KillCameraAnimator::IsAnimation(); }, 5.0);
    }

    static constexpr float kDistance = 15.0f;
    static constexpr Vector3 kFrom{0.0f, 2.0f, 14.0f};
    GameObject& bullet = GameObject::Create("EnemyBullet");
};

} // namespace

TEST_F(KillCamera, FollowsAFatalBulletUntilThePlayerDiesAndStopGivesTheCameraBackAtOnce)
{
    const Pose before = CameraPose();
    Fire(0.5f, false);
    ASSERT_TRUE(KillCameraAnimator::IsAnimation());
    const auto* slowMotion = KillCameraRequest();
    ASSERT_NE(slowMotion, nullptr);
    EXPECT_LT(slowMotion->TimeScale, 1.0f);
    game.RunFrames(6);
    EXPECT_TRUE(CameraMoved(before));

    KillCameraAnimator::Stop();
    EXPECT_FALSE(KillCameraAnimator::IsAnimation());
    ExpectRestored(before);
    EXPECT_EQ(timeController->RequestCount(), 0);

    // The player is down: the death has the camera from now on.
    game.RunSeconds(KillCameraAnimator::kCooldownSeconds + 0.5);
    // The cooldown is over by half a second and this is the same shot that was accepted at first,
    // so the refusal can only come from the earlier Stop.
    Fire(0.5f, false);
    EXPECT_FALSE(KillCameraAnimator::IsAnimation());
}

TEST_F(KillCamera, TheShieldViewEndsByItselfAfterTheBounceAndSoDoesABulletThatMeetsAWall)
{
    const Pose before = CameraPose();
    Fire(0.4f, true);
    ASSERT_TRUE(KillCameraAnimator::IsAnimation());
    EXPECT_TRUE(KillCameraAnimator::Find()->ShieldVariant());
    ASSERT_TRUE(RunToTheEnd());
    ExpectRestored(before);
    EXPECT_EQ(timeController->RequestCount(), 0);

    // Without this wait the second shot would fall within the cooldown of the first and be
    // refused.
    game.RunSeconds(KillCameraAnimator::kCooldownSeconds + 0.1);
    Fire(0.6f, false);
    ASSERT_TRUE(KillCameraAnimator::IsAnimation());
    game.RunFrames(4);
    bullet.SetActive(false); // back in the pool: it hit a wall
    game.RunFrames(1);
    EXPECT_FALSE(KillCameraAnimator::IsAnimation());
    ExpectRestored(before);
    EXPECT_EQ(timeController->RequestCount(), 0);
}

TEST_F(KillCamera, RefusesBulletsItCannotShowAndEveryStartWithinTheWindow)
{
    struct Case
    {
        const char* name;
        float time;
        float distance;
    };
    // Each row spoils one value of a shot that is otherwise accepted. The first uses exactly the
    // bullet's lifetime, so the limit itself is already refused.
    const Case unseen[] = {
        {"a flight as long as the bullet's life", KillCameraAnimator::kBulletLifeTime, kDistance},
        {"no flight at all", 0.0f, kDistance},
        {"no distance", 0.5f, 0.0f},
    };
    for (const Case& c : unseen)
    {
        SCOPED_TRACE(c.name);
        Fire(c.time, false, c.distance);
        EXPECT_FALSE(KillCameraAnimator::IsAnimation());
    }

    // The flag is set by hand, with no enemy kill camera running, and has to be cleared again or
    // the next shot would be refused too.
    KillEnemyCameraAnimator::SetIsAnimation(true);
    Fire(0.5f, true);
    EXPECT_FALSE(KillCameraAnimator::IsAnimation()) << "not while the enemy kill camera plays";
    KillEnemyCameraAnimator::SetIsAnimation(false);

    Fire(0.4f, true);
    ASSERT_TRUE(KillCameraAnimator::IsAnimation());
    Fire(0.5f, false);
    EXPECT_TRUE(KillCameraAnimator::Find()->ShieldVariant()) << "a second bullet does not take over";
    ASSERT_TRUE(RunToTheEnd());

    Fire(0.4f, true);
    EXPECT_FALSE(KillCameraAnimator::IsAnimation()) << "straight after the last one";
    game.RunSeconds(KillCameraAnimator::kCooldownSeconds * 0.5);
    Fire(0.4f, true);
    EXPECT_FALSE(KillCameraAnimator::IsAnimation()) << "still within the window";
    // Both halves add up to the full cooldown plus 0.1. The refused shot in the middle must not
    // restart the window, or only about half of it would have passed here.
    game.RunSeconds(KillCameraAnimator::kCooldownSeconds * 0.5 + 0.1);
    Fire(0.4f, true);
    EXPECT_TRUE(KillCameraAnimator::IsAnimation());
}
