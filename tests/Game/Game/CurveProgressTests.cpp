/*
 * Checks how the turn or position of a camera rig becomes a progress value across the current
 * floor, and how the camera's movers, field of view and animation events behave. The fixture holds
 * one floor and one rig. A tracker test puts a bounds component on the floor and a tracker on the
 * rig, hands the tracker both the rig and the pattern, and then calls UpdateProgress by hand after
 * moving the rig. Fight rules read the same value through the global SceneLinks::CurveProgress, so
 * a tracker has to be published there before they see it.
 */
#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Render/Camera.h"
#include "Game/AroundTowerCurveProgress.h"
#include "Game/BetweenBuildingsCurveProgress.h"
#include "Game/Camera/CameraAnimationListener.h"
#include "Game/Camera/CameraMovement.h"
#include "Game/Camera/CameraRotation.h"
#include "Game/Camera/CameraScaler.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternBounds/StraightPatternBounds.h"
#include "Game/PatternController.h"
#include "Generic/GlobalEventDispatcher.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{

/// A tower floor at the origin whose path starts straight ahead (+z), and a rig on the tower's
/// axis looking back at it from there, as the level places them.
class TrackerTest : public ::testing::Test
{
  protected:
    TrackerTest()
    {
        chunk.GetTransform();
        // UpdateProgress skips a floor that is marked inactive, so the flag has to be off before a
        // test can measure anything.
        pattern.isInactivePattern = false;
        rig.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    }
    // The link is global and would otherwise outlive the rig that carries the tracker. The
    // destructor body runs before the members are destroyed, so the link is cleared while the game
    // still exists.
    ~TrackerTest() override { SceneLinks::CurveProgress.Reset(); }

    /// Turns the rig as the tower camera does: about its own up axis, negative degrees.
    void TurnRig(float degrees) { rig.GetTransform().Rotate(Vector3::Up(), -degrees, Space::Self); }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // objects below are created inside this game.
    Testing::HeadlessGame game;
    GameObject& chunk = GameObject::Create("Tower_Middle");
    Game::PatternController& pattern = chunk.AddComponent<Game::PatternController>();
    GameObject& rig = GameObject::Create("CameraRig");
};

TEST_F(TrackerTest, AroundTheTowerProgressIsTheTurnSinceTheFloorsStartAsAFractionOfACircle)
{
    chunk.AddComponent<Game::PatternBounds::RoundPatternBounds>();
    auto& tracker = rig.AddComponent<Game::AroundTowerCurveProgress>();
    tracker.SetCameraRig(&rig.GetTransform());
    tracker.SetCurrentPattern(&pattern);

    struct Case
    {
        float turned;
        float progress;
    };
    // The cases give total angles while TurnRig adds to the present one, so each step turns by the
    // difference: 10, then 80, then 180 degrees.
    float total = 0.0f;
    for (const Case c : {Case{10, 10.0f / 360}, Case{90, 0.25f}, Case{270, 0.75f}})
    {
        TurnRig(c.turned - total);
        total = c.turned;
        tracker.UpdateProgress();
        EXPECT_NEAR(tracker.PatternPercent(), c.progress, 1e-4f) << "after " << c.turned << " degrees";
    }

    // A transition reads 0 while the rig keeps turning, and the tracker measures nothing meanwhile.
    tracker.SetInTransition(true);
    // The rig now stands at 270 + 30 = 300 degrees.
    TurnRig(30);
    tracker.UpdateProgress();
    EXPECT_EQ(tracker.PatternPercent(), 0.0f);
    tracker.SetInTransition(false);
    // Ending the transition does not bring back the earlier 0.75. The value stays 0 until the next
    // UpdateProgress, which then includes the 30 degrees turned in the meantime.
    EXPECT_EQ(tracker.PatternPercent(), 0.0f);
    tracker.UpdateProgress();
    EXPECT_NEAR(tracker.PatternPercent(), 300.0f / 360, 1e-4f);

    // An inactive floor is not measured.
    pattern.isInactivePattern = true;
    TurnRig(20);
    tracker.UpdateProgress();
    // The rig stands at 320 degrees, but the last measured value is kept instead of dropping to 0.
    EXPECT_NEAR(tracker.PatternPercent(), 300.0f / 360, 1e-4f);
}

TEST_F(TrackerTest, BetweenBuildingsProgressIsClampedToTheBuildingsStretchOfStreet)
{
    auto& bounds = chunk.AddComponent<Game::PatternBounds::StraightPatternBounds>();
    // The stretch is 10 long and the start lies 0.2 along it, at -4 + 0.2 * 10 = -2. Progress
    // therefore runs over the 8 units from -2 to 6: x = 2 gives 4 / 8 = 0.5, while -10 and 30 are
    // clamped to 0 and 1.
    bounds.patternMinBound = -4;
    bounds.patternMaxBound = 6;
    bounds.patternStart = 0.2f; // world x -2
    auto& tracker = rig.AddComponent<Game::BetweenBuildingsCurveProgress>();
    tracker.SetCameraRig(&rig.GetTransform());
    tracker.SetCurrentPattern(&pattern);

    for (const auto& [x, progress] :
         std::vector<std::pair<float, float>>{{-10, 0}, {-2, 0}, {2, 0.5f}, {6, 1}, {30, 1}})
    {
        rig.GetTransform().SetPosition({x, 0, 0});
        tracker.UpdateProgress();
        EXPECT_NEAR(tracker.PatternPercent(), progress, 1e-5f) << "rig at x " << x;
    }
}

TEST_F(TrackerTest, FightRulesSeeNoProgressWithoutAPublishedTrackerAndZeroDuringATransition)
{
    // Relies on no tracker being published yet, which is why the fixture resets the link after
    // each test.
    EXPECT_FALSE(Game::CurveProgress::CurrentChunkProgress().has_value());

    chunk.AddComponent<Game::PatternBounds::RoundPatternBounds>();
    auto& tracker = rig.AddComponent<Game::AroundTowerCurveProgress>();
    tracker.SetCameraRig(&rig.GetTransform());
    tracker.SetCurrentPattern(&pattern);
    SceneLinks::CurveProgress = &tracker;
    TurnRig(90);
    tracker.UpdateProgress();
    ASSERT_TRUE(Game::CurveProgress::CurrentChunkProgress().has_value());
    EXPECT_NEAR(*Game::CurveProgress::CurrentChunkProgress(), 0.25f, 1e-4f);
    tracker.SetInTransition(true);
    // An empty optional does not equal 0.0f, so this also proves that a transition still reports a
    // value, unlike the case with no tracker.
    EXPECT_EQ(Game::CurveProgress::CurrentChunkProgress(), 0.0f);
}

TEST_F(TrackerTest, TheTowerRigCirclesFromTheStartAndTheStreetRigOnlyMovesOnceTheLevelStarted)
{
    Game::Camera::CameraRotation tower(&rig.GetTransform());
    tower.SetMoveSpeed(20);
    const Vector3 before = rig.GetTransform().Forward();
    // Runs one frame so that the movers have a frame time of 1/60 s to step by. At 20 degrees per
    // second that makes a third of a degree.
    game.RunFrames(1);
    tower.UpdateBeforeStart();
    EXPECT_NEAR(Vector3::Angle(before, rig.GetTransform().Forward()), 20.0f / 60.0f, 1e-3f);
    // Along the circle at 10 units from the axis: 10 * 20 degrees per second, in units, however far
    // above the rig the target sits (the helicopter rides well above it).
    for (const float above : {0.0f, 18.0f})
        EXPECT_NEAR(tower.GetLinearSpeed(rig.GetTransform().Position() + Vector3{6, above, 8}),
                    10.0f * 20.0f * 2.0f * Mathf::PI / 360.0f, 1e-4f)
            << above;

    Game::Camera::CameraMovement street(&rig.GetTransform());
    street.SetMoveSpeed(3);
    const Vector3 at = rig.GetTransform().Position();
    street.UpdateBeforeStart();
    // Compared exactly: before the start the street rig must not move at all, whereas the tower
    // rig has already turned by this point.
    EXPECT_EQ(rig.GetTransform().Position(), at);
    street.UpdateAfterStart();
    // One step at 3 units per second for 1/60 s is 0.05 units.
    EXPECT_NEAR(Vector3::Distance(rig.GetTransform().Position(), at), 3.0f / 60.0f, 1e-4f);
    // On a straight street the target's place does not matter, so the linear speed is the move
    // speed itself.
    EXPECT_EQ(street.GetLinearSpeed({100, 0, 0}), 3.0f);
}

TEST(CameraScalerTest, RefitsTheVerticalFieldOfViewOnlyWhenTheAspectChanges)
{
    Testing::HeadlessGame game;
    GameObject& go = GameObject::Create("Main Camera");
    auto& camera = go.AddComponent<Engine::Camera>();
    camera.SetAspect(9.0f / 16.0f);
    auto& scaler = go.AddComponent<Game::Camera::CameraScaler>();
    scaler.horizontalFov = 40;
    game.RunFrames(1);
    EXPECT_NEAR(camera.FieldOfView(), Engine::Camera::HorizontalToVerticalFieldOfView(40, 9.0f / 16.0f), 1e-3f);

    camera.SetFieldOfView(50); // an unchanged aspect leaves the camera alone
    // A scaler that refitted on every frame would overwrite the 50 here.
    game.RunFrames(2);
    EXPECT_EQ(camera.FieldOfView(), 50.0f);

    // Going from 9:16 to 3:4 changes the aspect, so the scaler takes over again and replaces the
    // 50 set by hand.
    camera.SetAspect(3.0f / 4.0f);
    game.RunFrames(1);
    EXPECT_NEAR(camera.FieldOfView(), Engine::Camera::HorizontalToVerticalFieldOfView(40, 0.75f), 1e-3f);
}

TEST(CameraAnimationListenerTest, PutsEachAnimationEventOnTheBusWithItsId)
{
    Testing::HeadlessGame game;
    GameObject& go = GameObject::Create("Main Camera");
    go.AddComponent<Game::Camera::CameraAnimationListener>();
    std::vector<int> seen;
    struct Sink
    {
        std::vector<int>* seen;
        void On(const Game::Camera::CameraAnimationListener::Event& e) { seen->push_back(e.Type); }
    } sink{&seen};
    // The listener is bound to the address of the local sink, so the sink has to stay alive for as
    // long as the listener is registered.
    auto listener =
        Generic::GlobalEventDispatcher::Listener<Game::Camera::CameraAnimationListener::Event>::Bind(&sink, &Sink::On);
    Generic::GlobalEventDispatcher::Instance().AddListener(listener);

    AnimationEvent event;
    event.function = "OnAnimation";
    // Zero is sent as well as 3, so that an id of 0 is shown to be passed on like any other and
    // not taken for a missing one.
    event.intParameter = 0;
    EXPECT_EQ(AnimationEvents::Dispatch(go, event), 1);
    event.intParameter = 3;
    AnimationEvents::Dispatch(go, event);
    // The dispatcher is a shared instance that outlasts this test, so the listener must be taken
    // off before the sink goes out of scope.
    Generic::GlobalEventDispatcher::Instance().RemoveListener(listener);
    EXPECT_EQ(seen, (std::vector<int>{0, 3}));
}

} // namespace
