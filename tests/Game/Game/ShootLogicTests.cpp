/*
 * Follows a tap from the screen to the hit handed to a shooter. ShootLogic drops taps outside its
 * area or during a kill camera, casts a ray through the tap, and lets a ring of probes look for a
 * nearby enemy or explosive before it settles on the geometry or the sky. The fixture supplies a
 * camera, a tap area covering the screen and a recording shooter, and restores the static
 * kill-camera and HUD flags afterwards. The last tests feed injected input through
 * TouchController, with LateShot firing once in the late step.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/Camera.h"
#include "Game/Camera/KillCameraAnimator.h"
#include "Game/Camera/KillEnemyCameraAnimator.h"
#include "Game/Layers.h"
#include "Game/ShootLogic.h"
#include "Game/Shooters/Shooter.h"
#include "Game/TouchController.h"
#include "Game/Tutorials/HostageTutorial.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"
#include "TapTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::Layers;
using Game::ShootLogic;

namespace
{

/// Notes every hit it is asked to shoot at.
class ShotRecordingShooter final : public Game::Shooters::Shooter
{
  public:
    ShotRecordingShooter() : Shooter(Game::Shooters::ShooterInitializer{}) {}
    // Records the hit first and then runs the base shot, so the real shooter code also has to cope
    // with each hit, including one without a collider.
    void Shoot(const RaycastHit& hitInfo) override
    {
        hits.push_back(hitInfo);
        Shooter::Shoot(hitInfo);
    }
    std::vector<RaycastHit> hits;
};

// The middle of the 1080x1920 screen. With the camera at the origin looking along +z, this tap
// looks straight down the z axis.
constexpr Vector3 kCentre{540, 960, 0};
constexpr float kRadius = 0.05f;
// The whole 1080x1920 screen.
constexpr Vector4 kWholeScreen{0.5f, 0.5f, 0.9f, 0.9f};

// Scenes start without colliders, so each test adds just the geometry its tap should meet.
class ShootLogicTest : public ::testing::Test
{
  protected:
    ShootLogicTest()
    {
        // Looks along +z from the origin.
        cameraObject.GetTransform().SetPosition(Vector3::Zero());
        // ShootLogic is given only the area and the radius, so the camera has to be published
        // through the scene links.
        SceneLinks::InitMainCamera(&camera);
    }
    // These flags are static and would otherwise block or change shots in later tests, even when a
    // test stops early at a failed assertion.
    ~ShootLogicTest() override
    {
        Game::Camera::KillEnemyCameraAnimator::SetIsAnimation(false);
        Game::Camera::KillCameraAnimator::SetIsAnimation(false);
        GlobalSettings::HudEnabled = true;
    }

    // The size is the full extent, so a box of depth 1 at z = 30 has its near face at 29.5.
    static Collider& Box(const std::string& name, int layer, Vector3 position, Vector3 size)
    {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    static Collider& Sphere(const std::string& name, int layer, Vector3 position, float radius)
    {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    /// A hard wall across the whole view, its near face at z = 29.5.
    static Collider& Backdrop() { return Box("Backdrop", Layers::Hard, {0, 0, 30}, {200, 200, 1}); }

    void Shoot(Vector3 position = kCentre) { logic.ShootPositionWithShooter(position, &shooter); }

    // Comes first because the members below create objects in the running game as they are
    // initialised.
    Testing::HeadlessGame game;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    // Extents are fractions of the width: 0.5 * 1080 = 540 reaches both sides, and 0.9 * 1080 =
    // 972 covers the 960 above and below the centre.
    ShootLogic logic{kWholeScreen, kRadius};
    ShotRecordingShooter shooter;
};

} // namespace

TEST_F(ShootLogicTest, ProbesAreAnOuterRingAtTheRadiusAndAnInnerRingAtHalfOfItBetweenThem)
{
    // Entries 0 to 7 are the outer ring and 8 to 15 the inner one. This order matters, because it
    // decides ties between probes.
    const auto& offsets = logic.Offsets();
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const float outer = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
        // The half step turns the inner ring by 22.5 degrees. For i = 0 the outer probe is (0.05,
        // 0) and the inner one about (0.0231, 0.0096).
        const float inner = (static_cast<float>(i) + 0.5f) * 45.0f * Mathf::Deg2Rad;
        EXPECT_NEAR(offsets[static_cast<size_t>(i)].x, kRadius * Mathf::Cos(outer), 1e-6f);
        EXPECT_NEAR(offsets[static_cast<size_t>(i)].y, kRadius * Mathf::Sin(outer), 1e-6f);
        EXPECT_NEAR(offsets[static_cast<size_t>(i + 8)].x, 0.5f * kRadius * Mathf::Cos(inner), 1e-6f);
        EXPECT_NEAR(offsets[static_cast<size_t>(i + 8)].y, 0.5f * kRadius * Mathf::Sin(inner), 1e-6f);
    }
}

TEST_F(ShootLogicTest, OnlyTapsInsideTheTapAreaShoot)
{
    // Extents as fractions of the width (1080): x 270..864 (0.25 left, 0.3 right), y 960-432..960+216.
    ShootLogic area{{0.25f, 0.3f, 0.4f, 0.2f}, kRadius};
    struct Case
    {
        const char* name;
        Vector3 at;
        bool shoots;
    };
    // Each edge is tested on the limit and one pixel outside it, which fixes the limits as
    // inclusive: 540 - 0.25 * 1080 = 270 shoots and 269 does not.
    const Case cases[] = {
        {"centre", kCentre, true},
        {"left edge", {270, 960, 0}, true},
        {"left of it", {269, 960, 0}, false},
        {"right edge", {864, 960, 0}, true},
        {"right of it", {865, 960, 0}, false},
        {"bottom edge", {540, 528, 0}, true},
        {"below it", {540, 527, 0}, false},
        {"top edge", {540, 1176, 0}, true},
        {"above it", {540, 1177, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        shooter.hits.clear();
        area.ShootPositionWithShooter(c.at, &shooter);
        // Nothing stands in the scene, yet a tap inside the area still counts, since a tap at the
        // sky also shoots.
        EXPECT_EQ(shooter.hits.size(), c.shoots ? 1u : 0u);
    }
}

TEST_F(ShootLogicTest, NoShotWhileEitherKillCameraPlays)
{
    Backdrop();
    // Each flag is raised alone, so each must be enough to block the shot by itself.
    for (auto* setPlaying :
         {&Game::Camera::KillEnemyCameraAnimator::SetIsAnimation, &Game::Camera::KillCameraAnimator::SetIsAnimation})
    {
        shooter.hits.clear();
        setPlaying(true);
        Shoot();
        EXPECT_TRUE(shooter.hits.empty());
        setPlaying(false);
        // The same tap shoots once the flag is down, which shows that the flag alone held it back.
        Shoot();
        EXPECT_EQ(shooter.hits.size(), 1u);
    }
}

TEST_F(ShootLogicTest, AimAssistTakesATargetBesideTheRayOnlyWhenNothingHardHidesIt)
{
    // The probe ring reaches 0.5 units sideways at 10 units ahead; the target's near side is 0.2
    // units beside the tap ray, so the ray itself misses it.
    struct Case
    {
        const char* name;
        int layer;
        Vector3 target;
        bool pillar;
        bool hitsTarget;
    };
    // At 10 units the probes reach 0.5 sideways. A target at 0.4 with radius 0.2 starts at 0.2 and
    // is found; one at 1.5 starts at 1.3 and is not. The hostage stands as near as the enemy but
    // gets no aim assist.
    const Case cases[] = {
        {"enemy on the ray", Layers::Enemy, {0, 0, 10}, false, true},
        {"enemy beside the ray", Layers::Enemy, {0.4f, 0, 10}, false, true},
        {"explosive beside the ray", Layers::Explosive, {0, -0.4f, 10}, false, true},
        {"enemy beside the ray behind a pillar", Layers::Enemy, {0.4f, 0, 10}, true, false},
        {"enemy too far beside the ray", Layers::Enemy, {1.5f, 0, 10}, false, false},
        {"hostage beside the ray", Layers::Hostage, {0.4f, 0, 10}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider& backdrop = Backdrop();
        Collider& target = Sphere("Target", c.layer, c.target, 0.2f);
        // Covers x 0.1..0.9 at 8 units: every probe toward the target, never the tap ray.
        Collider* pillar = c.pillar ? &Box("Pillar", Layers::Hard, {0.5f, 0, 8}, {0.8f, 2, 0.2f}) : nullptr;
        shooter.hits.clear();
        Shoot();
        ASSERT_EQ(shooter.hits.size(), 1u);
        const RaycastHit& hit = shooter.hits[0];
        if (c.hitsTarget)
        {
            EXPECT_EQ(hit.collider, &target);
            // The hit lies on the near side of the target, so it is closer than the target's
            // centre.
            EXPECT_LT(hit.distance, 10.0f);
        }
        else
        {
            EXPECT_EQ(hit.collider, &backdrop) << "the geometry behind the tap";
            EXPECT_NEAR(hit.point.z, 29.5f, 1e-3f);
        }
        // The pillar is null in the cases without one.
        for (Collider* collider : {&backdrop, &target, pillar})
            if (collider)
                Engine::Destroy(&collider->GetGameObject());
        // A frame runs so that the destroyed objects are gone before the next case builds its own.
        game.RunFrames(1);
    }
}

TEST_F(ShootLogicTest, NearestProbeHitWinsAndATieGoesToTheEarlierProbe)
{
    Backdrop();
    const Ray ray = camera.ScreenPointToRay(kCentre);
    // For a ray along +z this product is (-1, 0, 0), so a positive x offset leans towards negative
    // world x.
    const Vector3 right = Vector3::Cross(ray.direction, Vector3::Up());
    auto probe = [&](int i) {
        const Vector2 o = logic.Offsets()[static_cast<size_t>(i)];
        // Turns a screen offset into a direction by tilting the tap ray, so that enemies can be
        // placed exactly on a chosen probe.
        return (ray.direction + Vector3::Up() * o.y + right * o.x).Normalized();
    };
    constexpr float r = 0.05f;
    // A small enemy whose surface the probe meets `distance` units out.
    auto enemyOn = [&](const char* name, int i, float distance) -> Collider& {
        return Sphere(name, Layers::Enemy, ray.origin + probe(i) * (distance + r), r);
    };

    // In probe order the distances are 12, 10 and 11: probe 5 has to replace probe 1, and probe 11
    // must not replace probe 5.
    Collider& far = enemyOn("Far", 1, 12.0f);
    Collider& near = enemyOn("Near", 5, 10.0f);
    enemyOn("Middle", 11, 11.0f);
    Shoot();
    ASSERT_EQ(shooter.hits.size(), 1u);
    EXPECT_EQ(shooter.hits[0].collider, &near) << "a later probe wins when strictly nearer";
    // With this one gone, the remaining enemies at 11 and 12 lie behind the pair placed at 9, so
    // only the tie decides the next shot.
    Engine::Destroy(&near.GetGameObject());
    game.RunFrames(1);

    // Probes 0 and 4 point left and right of the ray alike: exact mirror images.
    ASSERT_NEAR(ray.origin.x, 0.0f, 1e-6f);
    const Vector3 c0 = ray.origin + probe(0) * (9.0f + r);
    Collider& first = Sphere("First", Layers::Enemy, c0, r);
    Sphere("Second", Layers::Enemy, {-c0.x, c0.y, c0.z}, r);
    RaycastHit a, b;
    // Casts both probes directly to prove the setup: two different enemies at equal distances.
    // Otherwise the last shot would not test a tie.
    ASSERT_TRUE(Physics::Raycast(ray.origin, probe(0), a, 40.0f, Game::LayerMaskCustom::Enemy));
    ASSERT_TRUE(Physics::Raycast(ray.origin, probe(4), b, 40.0f, Game::LayerMaskCustom::Enemy));
    ASSERT_NE(a.collider, b.collider);
    // Compared without tolerance, because the smallest difference would let the nearer probe win
    // on distance instead of order.
    ASSERT_EQ(a.distance, b.distance) << "the two probes must tie exactly";
    shooter.hits.clear();
    Shoot();
    ASSERT_EQ(shooter.hits.size(), 1u);
    EXPECT_EQ(shooter.hits[0].collider, &first);
    EXPECT_NE(shooter.hits[0].collider, &far);
}

TEST_F(ShootLogicTest, TapAtTheSkyAimsThreeUnitsBeyondTheCamerasDistanceFromTheTowerAxis)
{
    cameraObject.GetTransform().SetPosition({3, 5, -4});
    // Tilts the view upwards and to the side, so the result cannot come from a ray that happens to
    // follow an axis.
    cameraObject.GetTransform().SetEulerAngles({-20, 30, 0});
    const Vector3 tap{700, 1300, 0};
    Shoot(tap);
    ASSERT_EQ(shooter.hits.size(), 1u);
    const RaycastHit& hit = shooter.hits[0];
    const Vector3 direction = camera.ScreenPointToRay(tap).direction;
    // |(3, -4)| + 3.
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);
    // The point lies 8 units from the camera along the tap ray. The camera's height of 5 plays no
    // part in that distance.
    EXPECT_EQ(hit.point, Vector3(3, 5, -4) + direction * 8.0f);
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(ShootLogicTest, AimAssistLooksAsFarAsTheFarthestProbeReachesPastTheEdgeOfTheTappedGeometry)
{
    // The post is 0.1 wide to each side with its face at z = 4.9. Outer probes are up to 0.245
    // sideways there, so some pass it and reach the backdrop.
    Collider& post = Box("Post", Layers::Hard, {0, 0, 5}, {0.2f, 2, 0.2f});
    Backdrop();
    // Without an enemy the shot goes to the post the tap ray meets.
    Shoot();
    ASSERT_EQ(shooter.hits.size(), 1u);
    EXPECT_EQ(shooter.hits[0].collider, &post);
    EXPECT_NEAR(shooter.hits[0].point.z, 4.9f, 1e-3f) << "the point stays where the tap ray hit";
    // Point and distance come from different rays here, so the distance must not be read as the
    // length to the point.
    EXPECT_GT(shooter.hits[0].distance, 29.0f) << "the distance is the farthest probe's";

    // An enemy beside the post, farther than it: found because the probes reach past the post.
    Collider& enemy = Sphere("Enemy", Layers::Enemy, {0.4f, 0, 10}, 0.2f);
    shooter.hits.clear();
    Shoot();
    ASSERT_EQ(shooter.hits.size(), 1u);
    EXPECT_EQ(shooter.hits[0].collider, &enemy);
}

TEST_F(ShootLogicTest, HostageTutorialTakesTheFirstTapAtAHostageOnly)
{
    struct Case
    {
        const char* name;
        bool hud;
        // The running total of shots expected after each tap; 0 first means that the tutorial took
        // that tap.
        std::vector<size_t> shotsAfterEachTap;
    };
    // Without the HUD first: it must leave the tutorial not done for the second case.
    const Case cases[] = {
        {"without the HUD every tap shoots", false, {1, 2}},
        {"first tap taken, later ones shoot", true, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GlobalSettings::HudEnabled = c.hud;
        Collider& backdrop = Backdrop();
        // The tutorial sits on the hostage's root; the collider on a child.
        GameObject& hostage = GameObject::Create("Hostage");
        // The tap meets the collider on the child, so the tutorial has to be found from there on a
        // parent object.
        hostage.AddComponent<Game::HostageTutorial>();
        GameObject& body = GameObject::Create("Body", &hostage.GetTransform());
        body.SetLayer(Layers::Hostage);
        body.GetTransform().SetPosition({0, 0, 10});
        body.AddComponent<SphereCollider>().SetRadius(0.3f);

        shooter.hits.clear();
        // The same tap is repeated, so the only thing that changes between rounds is whether the
        // tutorial has been done.
        for (size_t expected : c.shotsAfterEachTap)
        {
            Shoot();
            EXPECT_EQ(shooter.hits.size(), expected);
        }
        // Restored inside the loop so that the clean-up and the next case start with the usual
        // setting.
        GlobalSettings::HudEnabled = true;
        // Destroying the root takes the child with the collider along.
        Engine::Destroy(&hostage);
        Engine::Destroy(&backdrop.GetGameObject());
        game.RunFrames(1);
    }
}

TEST_F(ShootLogicTest, TapBesideAHostageIsNotTakenByItsTutorial)
{
    Collider& backdrop = Backdrop();
    GameObject& hostage = GameObject::Create("Hostage");
    hostage.AddComponent<Game::HostageTutorial>();
    hostage.SetLayer(Layers::Hostage);
    // The hostage's near side is 1.2 units from the tap ray, well outside the 0.5 that the probes
    // reach at this depth.
    hostage.GetTransform().SetPosition({1.5f, 0, 10});
    hostage.AddComponent<SphereCollider>().SetRadius(0.3f);
    Shoot();
    ASSERT_EQ(shooter.hits.size(), 1u);
    EXPECT_EQ(shooter.hits[0].collider, &backdrop);
}

namespace
{
/// Stands in for the game controller: keeps the last touch begin of the frame and shoots it in
/// the late step.
class LateShot : public Component
{
  public:
    // Shoots at most once a frame, however many taps arrived. The flag is cleared before the shot
    // so that one tap is not fired again in the next frame.
    void LateUpdate() override
    {
        if (!pending)
            return;
        pending = false;
        logic->ShootPositionWithShooter(position, shooter);
    }
    // Both pointers are borrowed from the fixture and have to be set before the first tap arrives.
    ShootLogic* logic = nullptr;
    Game::Shooters::Shooter* shooter = nullptr;
    Vector3 position{};
    bool pending = false;
};

// The parameter chooses the input path: true for touches, false for the mouse.
class TapToShotTest : public ShootLogicTest, public ::testing::WithParamInterface<bool>
{
  protected:
    void Start(bool isMobile)
    {
        // Created here and not as a plain member, because the path is only known from the test
        // parameter.
        touch = std::make_unique<Game::TouchController>(isMobile);
        GameObject& go = GameObject::Create("Input");
        go.AddComponent<TapTesting::TouchRecorder>().Init(*touch);
        late = &go.AddComponent<LateShot>();
        late->logic = &logic;
        late->shooter = &shooter;
        // Only stores the tap. A later touch in the same frame overwrites the position, so the
        // last one wins.
        touch->OnTouchBegin.AddListener([this](Vector3 p) {
            late->position = p;
            late->pending = true;
        });
    }
    std::unique_ptr<Game::TouchController> touch;
    LateShot* late = nullptr;
};

// Gives the two runs readable names in the test output instead of indices.
std::string ShotPathName(const ::testing::TestParamInfo<bool>& param)
{
    return param.param ? "Touches" : "Mouse";
}
} // namespace

INSTANTIATE_TEST_SUITE_P(BothPaths, TapToShotTest, ::testing::Bool(), ShotPathName);

TEST_F(ShootLogicTest, TwoTapsInOneFrameGiveOneShotAtTheLastTap)
{
    Backdrop();
    Game::TouchController touch(true);
    GameObject& go = GameObject::Create("Input");
    go.AddComponent<TapTesting::TouchRecorder>().Init(touch);
    auto& late = go.AddComponent<LateShot>();
    late.logic = &logic;
    late.shooter = &shooter;
    // Same wiring as in TapToShotTest, but built locally because this test runs on the touch path
    // only.
    touch.OnTouchBegin.AddListener([&late](Vector3 p) {
        late.position = p;
        late.pending = true;
    });
    // One enemy under each tap.
    const Vector3 leftTap{300, 960, 0};
    const Vector3 rightTap{800, 960, 0};
    // Puts an enemy on the ray through the tap, so the collider that was hit tells which tap was
    // used.
    auto enemyUnder = [&](const char* name, Vector3 tap) -> Collider& {
        const Ray ray = camera.ScreenPointToRay(tap);
        return Sphere(name, Layers::Enemy, ray.GetPoint(10.0f), 0.3f);
    };
    enemyUnder("Left", leftTap);
    Collider& right = enemyUnder("Right", rightTap);

    // Both taps are queued before any frame runs, so they arrive together.
    Input::InjectTap({leftTap.x, leftTap.y});
    Input::InjectTap({rightTap.x, rightTap.y});
    // Runs past the first frame so that a delayed second shot would be counted too.
    game.RunFrames(3);
    ASSERT_EQ(shooter.hits.size(), 1u);
    EXPECT_EQ(shooter.hits[0].collider, &right);
}

TEST_P(TapToShotTest, TapOnAUiControlNeverShoots)
{
    Backdrop();
    Start(GetParam());
    TapTesting::MakeTapButton();
    Input::InjectTap(TapTesting::kOnButton);
    game.RunFrames(3);
    EXPECT_TRUE(shooter.hits.empty());

    // A tap away from the button does shoot, which shows that the button and not broken wiring
    // stopped the first one.
    Input::InjectTap({540, 600});
    game.RunFrames(3);
    EXPECT_EQ(shooter.hits.size(), 1u);
}
