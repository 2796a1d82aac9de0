/*
 * Checks how an in-level tutorial starts, freezes the game, shows its message and is marked
 * complete, and then how content validation reports a badly configured one. The fixture builds a
 * small scene whose progress a test sets by hand; running frames lets the tutorial read it, and
 * the results show up as a time request, a message screen and a completion flag in Var. The
 * content test uses no scene: it writes a small content tree to a temporary folder and inspects
 * the errors that come back.
 */
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/CurveProgress.h"
#include "Game/PatternController.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Game/Timer.h"
#include "Game/Tutorials/Tutorial.h"
#include "Generic/TimeController.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/TutorialMessage.h"
#include "UI/UIPrefabMapping.h"
#include "Var.h"

#include <gtest/gtest.h>

using namespace Engine;
using Game::TutorialType;

namespace
{

/// Progress set by hand, as the fight's tracker would report it.
class HandProgress final : public Game::CurveProgress
{
    SPIRE_COMPONENT_BODY(HandProgress)

  public:
    // The value is a fraction: 0.3 is the 30% at which the fixture's trigger starts.
    void Set(float percent) { _patternPercent = percent; }

  protected:
    float GetPatternPercent() override { return _patternPercent; }
};

} // namespace

SPIRE_COMPONENT(HandProgress)

namespace
{

/// An active chunk holding an enemy-like target and a "TAP TO SHOOT" trigger at 30% progress, the
/// shipped message template, a camera looking at the chunk, and the scene's time controller.
class TutorialTest : public ::testing::Test
{
  protected:
    // The member initialisers have already created the objects and components by the time this
    // body runs, so it only adds the canvas and camera, sets values and parents, and fills the
    // static links.
    TutorialTest()
    {
        Orbik::Configure({});
        UI::ScreenManager::SetMapping(Resources::Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::ResourcePath));
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<RectTransform>();
        SceneLinks::Canvas = &canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<UI::ScreenManager>();
        cameraObject.GetTransform().SetPosition({0, 1, -10});
        SceneLinks::InitMainCamera(&cameraObject.AddComponent<Engine::Camera>());

        pattern.isInactivePattern = false;
        target.GetTransform().SetParent(&chunk.GetTransform());
        target.GetTransform().SetPosition(targetAt);
        target.AddComponent<Game::Ragdoll::KillableRagdoll>();
        trigger.GetTransform().SetParent(&chunk.GetTransform());
        tutorial.tutorialType = TutorialType::KillEnemy;
        tutorial.startProgress = 0.3f;
        tutorial.targetObject = &target;
        SceneLinks::CurveProgress = &progress;
        // One frame passes with the scene complete before a test body changes anything.
        game.RunFrames(1);
    }
    // Resets static state that would otherwise leak into the next test, including the HUD flag
    // that one test switches off. The body runs before the members are destroyed, so the progress
    // link is dropped while its object still exists.
    ~TutorialTest() override
    {
        SceneLinks::CurveProgress.Reset();
        UI::ScreenManager::SetMapping(nullptr);
        GlobalSettings::HudEnabled = true;
    }

    // Returns null when there is no screen manager, or when the message screen is absent or of
    // another type; the tests read null as "no message shown".
    UI::TutorialMessage* Message() const
    {
        UI::ScreenManager* screens = UI::ScreenManager::Instance();
        return screens ? dynamic_cast<UI::TutorialMessage*>(screens->TryGetScreen(UI::UIScreens::TutorialMessage))
                       : nullptr;
    }
    // Reads the requested scale, not the engine's current one, and falls back to 1, normal speed,
    // when nothing is requested.
    float Scale() { return time.CurrentRequest() ? time.CurrentRequest()->TimeScale : 1.0f; }

    // Members are initialised in this order, so the game comes before every created object, the
    // timer before the time controller, and each object before the component added to it.
    Testing::HeadlessGame game;
    Game::Timer timer;
    Generic::TimeController time;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    GameObject& chunk = GameObject::Create("Tutorial_Shoot");
    Game::PatternController& pattern = chunk.AddComponent<Game::PatternController>();
    GameObject& target = GameObject::Create("Enemy_1");
    // The camera stands at x 0, y 1, so this point lies to its right and a little above it.
    Vector3 targetAt{2.5f, 1.5f, 0};
    GameObject& trigger = GameObject::Create("Trigger");
    Game::Tutorial& tutorial = trigger.AddComponent<Game::Tutorial>();
    HandProgress& progress = GameObject::Create("Progress").AddComponent<HandProgress>();
};

TEST_F(TutorialTest, AtItsProgressTheGameFreezesUnderTheMessageUntilATapReleasesIt)
{
    progress.Set(0.2f);
    game.RunFrames(2);
    EXPECT_FALSE(tutorial.Started());

    // Exactly the start value: reaching the threshold is enough, it need not be passed.
    progress.Set(0.3f);
    game.RunFrames(1);
    ASSERT_TRUE(tutorial.Started());
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->tutorialText->text, "TAP TO SHOOT");
    EXPECT_EQ(Scale(), 0.0f);
    // Scale falls back to 1 without a request, so the 0 seen above means there is a request to
    // dereference here.
    EXPECT_EQ(time.CurrentRequest()->Priority, Generic::TimeController::Priority::TutorialPause);

    // Off to the right and up of the centre: the anchor sits where the camera sees the target.
    const Vector3 viewport = SceneLinks::MainCamera->WorldToViewportPoint(targetAt);
    const Vector2 size = SceneLinks::Canvas->Size();
    const Vector2 anchored = Message()->tutorialPositionAnchor->anchoredPosition;
    EXPECT_GT(anchored.x, 0.0f);
    // Viewport coordinates run from 0 to 1 starting at a corner, while the anchor is measured from
    // the centre, hence the subtraction of half the size. On a width of 1000, a viewport x of 0.75
    // gives 750 - 500 = 250.
    EXPECT_NEAR(anchored.x, viewport.x * size.x - size.x * 0.5f, 0.01f);
    EXPECT_NEAR(anchored.y, viewport.y * size.y - size.y * 0.5f, 0.01f);

    game.RunFrames(3);
    EXPECT_NE(Message(), nullptr) << "frozen until the finger lifts";
    Input::InjectTap({540, 960});
    game.RunFrames(3);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(time.RequestCount(), 0);
    EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::KillEnemy));
}

TEST_F(TutorialTest, ATargetAlreadyGoneCompletesTheTutorialWithoutFreezing)
{
    // The target has to be gone before progress passes the start value, so a frame runs between
    // the two steps.
    Destroy(&target);
    game.RunFrames(1);
    progress.Set(0.5f);
    game.RunFrames(2);
    // Completion is recorded without the tutorial ever counting as started.
    EXPECT_FALSE(tutorial.Started());
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(time.RequestCount(), 0);
    EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::KillEnemy));
}

TEST_F(TutorialTest, NoTutorialRunsWithoutTheHudOrTwiceForAPlayer)
{
    GlobalSettings::HudEnabled = false;
    progress.Set(0.9f);
    game.RunFrames(2);
    EXPECT_FALSE(tutorial.Started());
    EXPECT_EQ(Scale(), 1.0f);

    GlobalSettings::HudEnabled = true;
    // Marked complete before the next frame, because progress is already past the start and the
    // HUD is back on; otherwise the tutorial would start here.
    Var::CompleteTutorial(TutorialType::KillEnemy);
    game.RunFrames(2);
    EXPECT_FALSE(tutorial.Started());
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(TutorialTest, InTransitionOrOnAnInactiveChunkTheTriggerWaits)
{
    progress.Set(0.9f);
    progress.SetInTransition(true);
    game.RunFrames(2);
    EXPECT_FALSE(tutorial.Started());
    // No frame runs between lifting the transition and deactivating the chunk, so one of the two
    // blocks the trigger in every frame up to here.
    progress.SetInTransition(false);
    pattern.isInactivePattern = true;
    progress.Set(0.9f);
    game.RunFrames(2);
    EXPECT_FALSE(tutorial.Started());
    pattern.isInactivePattern = false;
    // Waiting has not used up the trigger: one frame with both obstacles gone starts it.
    game.RunFrames(1);
    EXPECT_TRUE(tutorial.Started());
}

} // namespace

namespace
{

TEST_F(TutorialTest, TheWordsStayOnScreenForATargetAtTheEdgeWhileTheRingStaysOnIt)
{
    target.GetTransform().SetPosition({5.5f, 1.5f, 0}); // near the right edge of the view
    progress.Set(0.5f);
    game.RunFrames(1);
    ASSERT_NE(Message(), nullptr);
    // Anchored positions count from the centre, so the right edge of the screen is at plus half
    // the width.
    const float half = SceneLinks::Canvas->Size().x * 0.5f;
    const float ring = Message()->tutorialPositionAnchor->anchoredPosition.x;
    auto* text = Message()->tutorialText.Get();
    // The text's offset is relative to the ring, so the sum is the centre of the words. With a
    // half width of 540, a ring at 400 and words 400 wide, that centre may be at most 340, an
    // offset of -60.
    const float words = ring + text->GetComponent<RectTransform>()->anchoredPosition.x;
    EXPECT_GT(ring + 0.0f, half * 0.5f) << "the target is off to the right";
    EXPECT_LE(words + text->PreferredWidth() * 0.5f, half) << "the words end inside the screen";
}

TEST_F(TutorialTest, LeavingTheLevelDuringATutorialUnfreezesButShowsItAgainNextTime)
{
    progress.Set(0.5f);
    game.RunFrames(1);
    ASSERT_TRUE(tutorial.Started());
    // Destroying the trigger stands in for leaving the level. Its time request must go with it, or
    // the game would stay frozen, yet the tutorial is not marked complete.
    Destroy(&trigger);
    game.RunFrames(1);
    EXPECT_EQ(time.RequestCount(), 0);
    EXPECT_FALSE(Var::IsTutorialComplete(TutorialType::KillEnemy));
}

} // namespace

#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentValidator.h"

#include <filesystem>
#include <fstream>

namespace
{

TEST(TutorialContent, ATriggerWithoutTargetOrAimedAtTheWrongKindIsNamedByFileAndField)
{
    struct Case
    {
        // JSON for one component, spliced into the Trigger object of the chunk written below.
        const char* tutorial;
        const char* problem; // empty: valid
    };
    // Type 0 accepts the Guard, which has a KillableRagdoll, and type 1 the Barrel, which has an
    // Explosive. The last two cases swap them, so the target exists but is of the wrong kind.
    const Case cases[] = {
        {R"({"type": "Tutorial", "tutorialType": 0, "targetObject": "@Guard"})", ""},
        {R"({"type": "Tutorial", "tutorialType": 1, "targetObject": "@Barrel"})", ""},
        {R"({"type": "Tutorial", "tutorialType": 0})", "needs a target"},
        {R"({"type": "Tutorial", "tutorialType": 0, "targetObject": "@Nobody"})", "no object 'Nobody'"},
        {R"({"type": "Tutorial", "tutorialType": 0, "targetObject": "@Barrel"})", "not a character to shoot"},
        {R"({"type": "Tutorial", "tutorialType": 1, "targetObject": "@Guard"})", "not an explosive"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tutorial);
        // A fresh folder for each case, so no file from an earlier one can affect the result.
        Testing::TempDir dir;
        for (const char* folder : {"Chunks", "Configs", "Prefabs"})
            std::filesystem::create_directories(dir.Path() / folder);
        // A pool that can spawn the barrel's blast and fire, so only the tutorial is in question.
        std::ofstream(dir.Path() / "Prefabs/Blast.json") << R"({"components": [{"type": "PoolItemTime"}]})";
        std::ofstream(dir.Path() / "Configs/PoolConfig.json") << R"({"_poolItemInfos": [
            {"_type": "BarrelExplosion", "_prefab": "asset:Prefabs/Blast"},
            {"_type": "FireOnFloor", "_prefab": "asset:Prefabs/Blast"}]})";
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // fully written before validation reads them.
        std::ofstream(dir.Path() / "Chunks/Lesson.json") << R"({"name": "Lesson", "children": [
            {"name": "Guard", "components": [{"type": "KillableRagdoll"}]},
            {"name": "Barrel", "layer": 16, "components": [{"type": "Explosive"}]},
            {"name": "Trigger", "components": [)" << c.tutorial
                                                         << "]}]}";
        const std::vector<Engine::ContentError> errors =
            Engine::ValidateContent(dir.Path(), Engine::ValidationScope::PartialTree);
        if (std::string(c.problem).empty())
        {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].what());
            continue;
        }
        // Fatal on purpose: the lines below index the first error. A failure ends the whole test,
        // and the scoped trace tells which case it was.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "Chunks/Lesson.json");
        EXPECT_NE(errors[0].field.find("targetObject"), std::string::npos) << errors[0].field;
        EXPECT_NE(errors[0].problem.find(c.problem), std::string::npos) << errors[0].problem;
    }
}

} // namespace
