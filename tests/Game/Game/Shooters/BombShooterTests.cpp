// The bomb shooter with the shipped bomb template in a headless world: reloads, hiding, and where
// a throw really comes down.
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Game/Configs/BombCustomizationConfig.h"
#include "Game/ProjectileMath.h"
#include "Game/Shooters/BallShooterAlignment.h"
#include "Game/Shooters/BombShooter.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using Engine::Camera;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Prefab;
using Engine::Quaternion;
using Engine::Random;
using Engine::RaycastHit;
using Engine::Ref;
using Engine::Resources;
using Engine::Rigidbody;
using Engine::Scene;
using Engine::SceneManager;
using Engine::Time;
using Engine::Transform;
using Engine::Vector3;
using Game::Shooters::BombShooter;

namespace
{

// The world member is declared before the shooter, so the shooter is destroyed first, while the
// scene it was built in still exists. gtest builds a new fixture for each test, which is why the
// three event counters can be compared with plain totals.
class BombShooterTest : public ::testing::Test
{
  protected:
    BombShooterTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        // The bomb config is process-wide state, so the destructor takes it back; otherwise later
        // tests in the same run would inherit it.
        GlobalSettings::SetBombConfig(
            Resources::Load<Game::Configs::BombCustomizationConfig>("Configs/BombCustomizationConfig"));
        // A fixed seed makes random draws repeat from run to run, so a tight tolerance cannot pass
        // once and fail the next time.
        Random::InitState(3);
        origin = &GameObject::Create("BallsShooter").GetTransform();
        origin->SetPosition({0, 5, 0});
        Game::Shooters::ThrowableShooterInitializer init;
        init.IsInfinite = true;
        init.AmmoPrefab = Resources::Load<Prefab>("Prefabs/Bombs/Bomb");
        init.ThrowParent = origin;
        shooter = std::make_unique<BombShooter>(init);
        shooter->Hidden.AddListener([this] { ++hidden; });
        shooter->ShotPerformed.AddListener([this] { ++performed; });
        shooter->ShotStarted.AddListener([this] { ++started; });
    }
    ~BombShooterTest() override { GlobalSettings::SetBombConfig(nullptr); }

    // Fills in just the point and leaves the other hit fields at their defaults, so a tap made
    // with it names a place and no object that was struck.
    static RaycastHit At(Vector3 point)
    {
        RaycastHit hit;
        hit.point = point;
        return hit;
    }
    // Converts at 60 frames a second, so 0.2 s is 12 frames. Rounding to nearest matters because a
    // float product a hair under a whole number would lose a frame if it were truncated.
    void RunSeconds(float seconds) { game.RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    Testing::HeadlessGame game;
    Transform* origin = nullptr; // made in the test's own scene
    std::unique_ptr<BombShooter> shooter;
    int hidden = 0;
    int performed = 0;
    int started = 0;
};

TEST_F(BombShooterTest, ABombGrowsInElasticallyAfterTheReloadAndTapsBeforeThatThrowNothing)
{
    shooter->Show();
    shooter->Shoot(At({0, 0, 6}));
    EXPECT_EQ(performed, 0) << "nothing waits yet";
    game.RunFrames(5);
    EXPECT_EQ(shooter->LastBall(), nullptr) << "ready 0.1 s after it was asked for";
    game.RunFrames(2);
    // Kept as a raw pointer across the throw. That holds because the test runs just 7 more frames
    // after letting go, and later uses the pointer for nothing but a comparison.
    GameObject* bomb = shooter->LastBall();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetTransform().Parent(), origin);
    EXPECT_LT(bomb->GetTransform().LocalScale().x, 0.2f);

    float largest = 0.0f;
    // The overshoot is brief, so the scale is sampled on each frame instead of once at the end. An
    // ease that rose steadily to its final value would pass the last check but fail the one on the
    // peak.
    for (int i = 0; i < 21; ++i)
    {
        game.RunFrames(1);
        largest = std::max(largest, bomb->GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, BombShooter::BallScale + 0.01f) << "the elastic ease overshoots";
    EXPECT_NEAR(bomb->GetTransform().LocalScale().x, BombShooter::BallScale, 1e-3f);

    shooter->Shoot(At({0, 0, 6}));
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(shooter->LastBall(), nullptr);
    EXPECT_EQ(bomb->GetTransform().Parent(), nullptr) << "let go of";
    EXPECT_FALSE(bomb->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(shooter->IsReloading());

    // Reloading: a second tap throws nothing.
    shooter->Shoot(At({0, 0, 6}));
    // The refused taps neither restart the reload nor queue a throw. The next bomb is ready 3 + 4
    // = 7 frames after the throw, the same as after Show; a restart at frame 3 would leave just 4
    // frames, less than the 6 that 0.1 s takes.
    game.RunFrames(3);
    shooter->Shoot(At({0, 0, 6}));
    EXPECT_EQ(performed, 1);
    game.RunFrames(4);
    ASSERT_NE(shooter->LastBall(), nullptr);
    EXPECT_NE(shooter->LastBall(), bomb);
    shooter->Shoot(At({0, 0, 6}));
    EXPECT_EQ(performed, 2);
    EXPECT_EQ(started, 0) << "bombs never raise ShotStarted";
    EXPECT_EQ(shooter->AmmoCount(), 0) << "infinite: nothing counted down";
}

TEST_F(BombShooterTest, HideRaisesHiddenAtOnceWhileTheWaitingBombShrinksAway)
{
    shooter->Show();
    // 36 frames cover the reload and the whole elastic growth, so the bomb starts shrinking from
    // its full scale and a smaller value later can come from nothing but hiding.
    RunSeconds(0.6f);
    Ref<GameObject> bomb(shooter->LastBall());
    ASSERT_TRUE(bomb);

    shooter->Hide();
    EXPECT_EQ(hidden, 1);
    // 6 frames are 0.1 s, half of the 0.2 s shrink; the 7 that follow make 13, one past the 12 it
    // needs.
    game.RunFrames(6);
    ASSERT_TRUE(bomb);
    const float halfway = bomb->GetTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, BombShooter::BallScale);
    EXPECT_EQ(shooter->LastBall(), bomb.Get()) << "still there while it shrinks";
    game.RunFrames(7);
    EXPECT_FALSE(bomb) << "gone after 0.2 s";
    EXPECT_EQ(shooter->LastBall(), nullptr);

    // Shown again, a new one is prepared.
    shooter->Show();
    RunSeconds(0.2f);
    EXPECT_NE(shooter->LastBall(), nullptr);
}

TEST_F(BombShooterTest, ShownAgainWhileABombWaitsItKeepsThatOne)
{
    shooter->Show();
    RunSeconds(0.2f);
    GameObject* bomb = shooter->LastBall();
    ASSERT_NE(bomb, nullptr);
    shooter->Show();
    RunSeconds(0.2f);
    EXPECT_EQ(shooter->LastBall(), bomb);
    // The child count catches a second bomb made beside the first, which the pointer check alone
    // would not notice.
    EXPECT_EQ(origin->ChildCount(), 1);
}

TEST_F(BombShooterTest, HidingDuringTheReloadCancelsIt)
{
    shooter->Show();
    // 2 frames are 0.033 s, well inside the 0.1 s reload. The half second after hiding would be
    // ample for a bomb to appear if the reload were still running.
    game.RunFrames(2);
    shooter->Hide();
    EXPECT_EQ(hidden, 1);
    RunSeconds(0.5f);
    EXPECT_EQ(shooter->LastBall(), nullptr);
    EXPECT_FALSE(shooter->IsReloading());
}

// The throw angle and launch speed together: a bomb thrown at a point comes down on it in the
// engine's physics world (no drag), whatever the direction and height; one too high above for
// its angle is thrown steeper instead.
TEST_F(BombShooterTest, AThrowComesDownOnTheTargetInThePhysicsWorld)
{
    struct Case
    {
        Vector3 target;
        float degrees; // the launch angle; 0 where it is not the table's
    };
    // Works out to about 22.83 degrees and is expected for the four targets at the origin's own
    // height, though they lie between 6 and about 14.1 units away. The angle therefore must not
    // change with distance; the launch speed has to make up the difference.
    const float level = 10.0f + 35.0f * 2.2f / 6.0f;
    const Case cases[] = {
        {{0, 5, 6}, level},  {{8, 5, 3}, level}, {{-10, 5, -7}, level},
        {{2, 5, 14}, level}, {{6, 4, 4}, 17.0f}, // 1 below
        {{0, 11, 2}, 0.0f},                      // 6 above but only 2 away: out of reach at 45
    };
    for (const Case& c : cases)
    {
        const Vector3 target = c.target;
        shooter->Show();
        RunSeconds(0.5f);
        GameObject* bomb = shooter->LastBall();
        ASSERT_NE(bomb, nullptr);
        // Read before the tap, since the throw direction and the expected launch vector are both
        // measured from where the bomb waited.
        const Vector3 start = bomb->GetTransform().Position();
        const Vector3 flat{target.x - start.x, 0, target.z - start.z};

        shooter->Shoot(At(target));
        Rigidbody* body = bomb->GetComponent<Rigidbody>();
        EXPECT_NEAR((bomb->GetTransform().Up() - body->Velocity().Normalized()).Magnitude(), 0.0f, 1e-3f)
            << "thrown along its up axis";
        // A case with 0 skips the angle check but still has to land on its target. At 45 degrees
        // the line of fire is just 2 up after 2 across, and gravity pulls the bomb below that
        // line, so a point 6 above needs a steeper throw.
        if (c.degrees > 0.0f)
        {
            // The flat direction and up are perpendicular unit vectors, so weighting them by
            // cosine and sine gives a unit vector that can be compared with the normalised
            // velocity. At 17 degrees that is about 0.956 along the ground and 0.292 up.
            const Vector3 launch = flat.Normalized() * std::cos(c.degrees * Mathf::Deg2Rad) +
                                   Vector3::Up() * std::sin(c.degrees * Mathf::Deg2Rad);
            EXPECT_NEAR((body->Velocity().Normalized() - launch).Magnitude(), 0.0f, 1e-3f) << target.y;
        }

        // Follow it until it comes down through the target's height.
        Vector3 previous = bomb->GetTransform().Position();
        Vector3 landing{};
        bool landed = false;
        // The cap of 600 frames, 10 s, turns a bomb that never comes down into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && !landed; ++frame)
        {
            game.RunFrames(1);
            const Vector3 now = bomb->GetTransform().Position();
            if (now.y < target.y && previous.y >= target.y && now.y < previous.y)
            {
                // Finds where between the two frames the target's height was crossed. Falling from
                // 5.1 to 4.9 past 5 gives t = 0.1 / 0.2 = 0.5, the midpoint. The divisor is above
                // zero because the condition requires a fall.
                const float t = (previous.y - target.y) / (previous.y - now.y);
                landing = previous + (now - previous) * t;
                landed = true;
            }
            previous = now;
        }
        ASSERT_TRUE(landed) << target.x << "," << target.y << "," << target.z;
        // The fixed step integrates the arc one step short at most: off by no more than one
        // step's horizontal travel.
        const float horizontalSpeed = Vector3{body->Velocity().x, 0, body->Velocity().z}.Magnitude();
        // Without drag the horizontal speed stays constant, so reading it after the landing gives
        // the same value as at launch. The extra 0.02 leaves room for rounding.
        const float oneStep = horizontalSpeed * Time::FixedDeltaTime() + 0.02f;
        const Vector3 miss{landing.x - target.x, 0, landing.z - target.z};
        EXPECT_LE(miss.Magnitude(), oneStep) << target.x << "," << target.y << "," << target.z;
        // The throw began a new reload, so another bomb may be waiting by now. Hiding and running
        // 18 frames outlasts the 12-frame shrink, and the next case starts with an empty origin.
        shooter->Hide();
        RunSeconds(0.3f);
    }
}

TEST_F(BombShooterTest, AThrownBombIsRemovedAfterItsLifetimeEvenIfItHitsNothing)
{
    shooter->Show();
    RunSeconds(0.2f);
    // A Ref reads as false once its object is destroyed, so it can be tested after the removal,
    // where a raw pointer would dangle. The two checks fall half a second before and half a second
    // after the lifetime ends.
    Ref<GameObject> bomb(shooter->LastBall());
    shooter->Shoot(At({0, 5, 6}));
    RunSeconds(BombShooter::ThrownLifetime - 0.5f);
    EXPECT_TRUE(bomb);
    RunSeconds(1.0f);
    EXPECT_FALSE(bomb);
}

TEST(BallShooterAlignment, KeepsTheOriginAtTheLowerEdgeOfTheViewAtItsDepth)
{
    Testing::HeadlessGame game;
    SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
    SceneManager::LoadSceneNow("Empty");
    Transform& holder = GameObject::Create("CameraHolder").GetTransform();
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetParent(&holder);
    cameraObject.GetTransform().SetLocalPosition({0, 10, -10});
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(60.0f);
    GameObject& originObject = GameObject::Create("BallsShooter");
    Transform& origin = originObject.GetTransform();
    origin.SetParent(&holder);
    origin.SetLocalPosition({1, 0, -6});
    auto& alignment = originObject.AddComponent<Game::Shooters::BallShooterAlignment>();
    alignment.SetCamera(&camera);

    game.RunFrames(1);
    // The origin is 4 in front of the camera (-6 against -10), and half of the 60 degree view is
    // 30. The lower edge there lies 4 * tan(30) = 2.309 below the camera, at 7.691, and the added
    // 2.5 gives about 10.191.
    const float expectedY = 2.5f + (10.0f - 4.0f * std::tan(30.0f * Mathf::Deg2Rad));
    EXPECT_NEAR(origin.LocalPosition().y, expectedY, 1e-4f);
    EXPECT_FLOAT_EQ(origin.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(origin.LocalPosition().z, -6.0f);
    // Tipped by half the cosine between the way to the camera and the holder's forward, in
    // radians-as-degrees: the camera is behind, so it leans forward.
    const Vector3 toCamera = (cameraObject.GetTransform().Position() - origin.Position()).Normalized();
    // About -0.969 here, as the camera is 4 behind the origin and nearly level with it. The
    // expected tilt is then 0.5 * 57.3 * 0.969, roughly 27.8 degrees about x.
    const float k = Vector3::Dot(toCamera, Vector3::Forward());
    const Quaternion expected = Quaternion::Euler(-0.5f * Mathf::Rad2Deg * k, 0.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(origin.LocalRotation(), expected), 0.01f);
}

} // namespace
