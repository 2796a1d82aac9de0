// The camera that rides the player's bullet into the last guard's head.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Game/Layers.h"
#include "Game/PatternController.h"
#include "KillCameraFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::Bullets::BulletController;
using Game::Camera::KillCameraAnimator;
using Game::Camera::KillEnemyCameraAnimator;

namespace
{

constexpr float kSpeed = 60.0f;
// The guards stand at z = 12 to 16, so at 60 units a second a shot at z = 14 has 16 units to
// cover, about 0.27 game seconds.
const Vector3 kMuzzle{0.0f, 1.6f, -2.0f};

// Guards come from the stage, bullets from Fire. Whether the camera rides a shot depends on who is
// still alive when Fire is called, so the tests place and shoot their guards first.
class KillEnemyCamera : public Testing::KillCameraStage
{
  protected:
    /// A player bullet fired from the muzzle at `target` as the gun fires it: offered to the
    /// camera first, then sent on its way.
    BulletController& Fire(Vector3 target)
    {
        GameObject& object = GameObject::Create("Bullet");
        object.GetTransform().SetPosition(kMuzzle);
        auto& bullet = object.AddComponent<BulletController>();
        const Vector3 direction = (target - kMuzzle).Normalized();
        // The bullet has no velocity yet, so direction and speed are handed over separately. Init
        // below must get the same two values, or the camera would be told of a flight the bullet
        // does not make.
        KillEnemyCameraAnimator::TryStart(bullet, direction, kSpeed);
        bullet.Init(direction * kSpeed, 5.0f);
        return bullet;
    }
    // Read from the collider at the time of the call, so the guard must already stand where it is
    // to be shot.
    static Vector3 Head(const Game::Enemy& guard) { return guard.HeadCollider()->Bounds().center; }
    static Vector3 Body(const Game::Enemy& guard) { return guard.BodyCollider()->Bounds().center; }

    bool RunToTheEnd()
    {
        return game.RunUntil([] { return !KillEnemyCameraAnimator::IsAnimation(); }, 5.0);
    }
};

} // namespace

TEST_F(KillEnemyCamera, RidesAHeadShotThatDropsTheLastGuardAndGivesTheCameraBackExactly)
{
    Game::Enemy& fallen = Guard("Fallen", {-3.0f, 0.0f, 12.0f});
    // Shot directly, without a bullet: no ride is offered for this guard and no cooldown begins,
    // and the next guard is the last one living.
    fallen.Shoot(1.0f, Body(fallen), Vector3::Forward(), fallen.BodyCollider(), false);
    Game::Enemy& last = Guard("Last", {0.5f, 0.0f, 14.0f});
    const Pose before = CameraPose();

    Fire(Head(last));
    ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation());
    const auto* slowMotion = KillCameraRequest();
    ASSERT_NE(slowMotion, nullptr);
    EXPECT_LT(slowMotion->TimeScale, 1.0f);
    game.RunFrames(5);
    EXPECT_TRUE(CameraMoved(before)) << "the camera rides the bullet";
    EXPECT_TRUE(KillEnemyCameraAnimator::IsAnimation());

    ASSERT_TRUE(RunToTheEnd());
    // The test never shoots this guard itself, so its death shows that the ridden bullet really
    // flew on and hit.
    EXPECT_FALSE(last.IsAlive()) << "the bullet it rode killed the guard";
    ExpectRestored(before);
    EXPECT_EQ(timeController->RequestCount(), 0) << "its slow motion is removed";
}

TEST_F(KillEnemyCamera, StaysOutOfShotsThatDoNotFinishTheGuardsWithAHeadShot)
{
    struct Case
    {
        const char* name;
        bool secondGuard = false;
        bool bodyShot = false;
        bool wall = false;
        bool targetDown = false;
    };
    // The flags follow the order of the fields, and those left out are false. Each row breaks one
    // condition of a shot that would otherwise be ridden.
    const Case cases[] = {
        {"a body shot on the last guard", false, true},
        {"a head shot while another guard lives", true},
        {"a wall between the gun and the head", false, false, true},
        {"the head of a guard already down", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Everything a row creates is collected here and destroyed at its end. A living guard left
        // over would make the next row refuse for the wrong reason.
        std::vector<GameObject*> made;
        Game::Enemy& target = Guard("Target", {0.5f, 0.0f, 14.0f});
        made.push_back(&target.GetGameObject());
        if (c.secondGuard)
            made.push_back(&Guard("Other", {-4.0f, 0.0f, 13.0f}).GetGameObject());
        if (c.targetDown)
            target.Shoot(1.0f, Body(target), Vector3::Forward(), target.BodyCollider(), false);
        if (c.wall)
        {
            GameObject& wall = GameObject::Create("Wall");
            wall.SetLayer(Game::Layers::Hard);
            // The wall spans z = 7.75 to 8.25 and y = -4 to 6, so it cuts the line from the muzzle
            // at z = -2 to the guard at z = 14.
            wall.GetTransform().SetPosition({0.0f, 1.0f, 8.0f});
            wall.AddComponent<BoxCollider>().SetSize({10.0f, 10.0f, 0.5f});
            made.push_back(&wall);
        }
        const Pose before = CameraPose();
        made.push_back(&Fire(c.bodyShot ? Body(target) : Head(target)).GetGameObject());
        EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
        // A few frames are run so that a camera that starts late, or moves without saying so,
        // shows as well.
        game.RunFrames(3);
        ExpectRestored(before);
        EXPECT_EQ(KillCameraRequest(), nullptr);
        for (GameObject* object : made)
            Destroy(object);
        // The frame lets the destruction take effect before the next row places its guards.
        game.RunFrames(1);
    }
}

TEST_F(KillEnemyCamera, NeverStartsAgainWithinTheWindowNorWhileTheEnemyBulletCameraPlays)
{
    Game::Enemy& first = Guard("First", {0.5f, 0.0f, 14.0f});
    Fire(Head(first));
    ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation());
    ASSERT_TRUE(RunToTheEnd());

    // The next chunk's last guard, straight after: a second ride would only hold the player up.
    Game::Enemy& second = Guard("Second", {-1.0f, 0.0f, 15.0f});
    // The first guard is dead, so this one is the last living guard and only the cooldown stands
    // in the way. The shot itself must still fly and kill.
    Fire(Head(second));
    EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
    game.RunFrames(40);
    EXPECT_FALSE(second.IsAlive());

    Game::Enemy& third = Guard("Third", {1.5f, 0.0f, 13.0f});
    // The whole cooldown passes first, so that the flag set next is the only reason left for a
    // refusal.
    game.RunSeconds(KillEnemyCameraAnimator::kCooldownSeconds);
    KillCameraAnimator::SetIsAnimation(true);
    Fire(Head(third));
    EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation()) << "not while the other kill camera plays";
    KillCameraAnimator::SetIsAnimation(false);
    // Gives the third guard's bullet time to arrive. Were that guard still alive, the fourth would
    // not be the last one and its shot would be refused.
    game.RunFrames(40);

    Game::Enemy& fourth = Guard("Fourth", {0.0f, 0.0f, 14.0f});
    Fire(Head(fourth));
    EXPECT_TRUE(KillEnemyCameraAnimator::IsAnimation()) << "once the window has passed it plays again";
}

TEST_F(KillEnemyCamera, PlaysOncePerChunk)
{
    GameObject& first = GameObject::Create("FirstChunk");
    // The controller is what makes an object a chunk here: guards parented under its transform are
    // counted together, apart from those of the other chunk.
    first.AddComponent<Game::PatternController>();
    GameObject& second = GameObject::Create("SecondChunk");
    second.AddComponent<Game::PatternController>();
    // A guard of another chunk does not count against this one.
    Game::Enemy& elsewhere = Guard("Elsewhere", {-5.0f, 0.0f, 16.0f}, &second.GetTransform());
    Game::Enemy& one = Guard("One", {0.5f, 0.0f, 14.0f}, &first.GetTransform());
    game.RunFrames(1);
    Fire(Head(one));
    ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation());
    ASSERT_TRUE(RunToTheEnd());
    // With the cooldown over, the refusal below can only come from the chunk having had its ride.
    game.RunSeconds(KillEnemyCameraAnimator::kCooldownSeconds + 0.1);

    // One more guard turns up in the same chunk: its last kill is not ridden again.
    Game::Enemy& late = Guard("Late", {-1.0f, 0.0f, 15.0f}, &first.GetTransform());
    Fire(Head(late));
    EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
    game.RunFrames(40);

    Fire(Head(elsewhere));
    // The other chunk has not had its ride, so its guard is still worth one. The refused shot just
    // before must not have started a new cooldown.
    EXPECT_TRUE(KillEnemyCameraAnimator::IsAnimation());
}

TEST_F(KillEnemyCamera, StopGivesTheCameraBackAtOnce)
{
    Game::Enemy& last = Guard("Last", {0.5f, 0.0f, 14.0f});
    const Pose before = CameraPose();
    Fire(Head(last));
    game.RunFrames(8);
    ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation());
    ASSERT_TRUE(CameraMoved(before));

    // The player dies while the camera rides: the death takes the camera.
    KillCameraAnimator::Stop();
    // Stop was called on the other animator, yet this ride has to end too: the death makes one
    // call for both cameras.
    EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
    ExpectRestored(before);
    EXPECT_EQ(timeController->RequestCount(), 0);
    // Nothing left over from the stopped ride may take hold of the camera again in later frames.
    game.RunFrames(5);
    ExpectRestored(before);
}

TEST_F(KillEnemyCamera, AReloadedSceneStartsWithNoCameraPlayingAndNoWindowToWaitOut)
{
    Game::Enemy& last = Guard("Last", {0.5f, 0.0f, 14.0f});
    Fire(Head(last));
    game.RunFrames(3);
    ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation());

    // The scene is built empty, so an animator found after the load could only be one that
    // outlived its own scene.
    SceneManager::RegisterScene("CameraTestNext", [](Scene&, const std::string&) {});
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraTestNext"));
    EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
    EXPECT_EQ(KillEnemyCameraAnimator::Find(), nullptr);
    EXPECT_FALSE(KillCameraAnimator::EndedWithin(KillEnemyCameraAnimator::kCooldownSeconds));
    // The time controller belongs to the fixture and not to the scene, so a slow motion request
    // that was not withdrawn would still be counted here.
    EXPECT_EQ(timeController->RequestCount(), 0);
}
