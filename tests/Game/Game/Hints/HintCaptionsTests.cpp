// The floating captions: what shows for each hint, where, for how long, and from a fixed pool.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Game/GameHintCollector.h"
#include "Game/Hints/HintCaptions.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::GameHintCollector;
using Game::GameHintType;
using Game::Hints::HintCaptions;

namespace
{

// Each test starts with neither canvas nor camera and calls Publish for what it needs. Hints go in
// through GameHintCollector, and results are read back from HintCaptions.
class GameHints : public ::testing::Test
{
  protected:
    ~GameHints() override
    {
        // The links are global and point at objects owned by the game. This body runs before the
        // game member is destroyed, so the links never outlast their targets.
        SceneLinks::Canvas = nullptr;
        SceneLinks::InitMainCamera(nullptr);
    }

    /// A camera at the origin looking along +z and a full-screen canvas, published as the level does.
    void Publish(bool withCamera = true)
    {
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<RectTransform>();
        SceneLinks::Canvas = &canvasObject.AddComponent<Canvas>();
        if (!withCamera)
            return;
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        SceneLinks::InitMainCamera(&cameraObject.AddComponent<Engine::Camera>());
    }

    // Returns an empty list both when no caption object exists and when none is visible. A test
    // that cares about the difference asks HintCaptions::Find() itself.
    static std::vector<std::string> Visible()
    {
        std::vector<std::string> texts;
        if (const HintCaptions* captions = HintCaptions::Find())
            for (int i = 0; i < captions->VisibleCount(); ++i)
                texts.emplace_back(captions->VisibleText(i));
        return texts;
    }

    static void ShowEveryKind(Vector3 at)
    {
        // Kill is sent twice in a row so that a streak caption would also appear if the conditions
        // allowed one.
        for (GameHintType type : {GameHintType::HeadShot, GameHintType::Kill, GameHintType::Kill, GameHintType::Explode,
                                  GameHintType::Checkpoint, GameHintType::Hostage})
            GameHintCollector::ShowHint(type, at);
    }

    Testing::HeadlessGame game;
};

// The point lies on the camera's axis, so it projects to (0, 0), the centre of the canvas.
const Vector3 kAhead{0.0f, 0.0f, 10.0f};

} // namespace

TEST_F(GameHints, NothingShowsWithoutACanvasAndOnlyTheHostageWarningWithoutACamera)
{
    ShowEveryKind(kAhead);
    EXPECT_EQ(HintCaptions::Find(), nullptr) << "no canvas, no caption objects either";

    // Now there is a canvas but nothing to project a world point with. The hostage warning does
    // not depend on its point, so it alone still appears.
    Publish(false);
    ShowEveryKind(kAhead);
    game.RunFrames(1);
    EXPECT_EQ(Visible(), std::vector<std::string>{"Dont kill hostage"});
}

TEST_F(GameHints, EachHintShowsItsCaptionOverThePointAndAHeadShotKillStacksItsStreakAbove)
{
    Publish();
    GameHintCollector::ShowHint(GameHintType::HeadShot, kAhead);
    GameHintCollector::ShowHint(GameHintType::Kill, kAhead);
    ASSERT_EQ(Visible(), std::vector<std::string>{"Headshot"}) << "a lone kill adds nothing";
    const Vector2 first = HintCaptions::Find()->VisiblePosition(0);
    // Straight ahead projects onto the screen's centre; captions sit a little above the point.
    EXPECT_NEAR(first.x, 0.0f, 1.0f);
    EXPECT_GT(first.y, 0.0f);

    // Half a minute of frames would end everything, but 30 frames are short enough for the first
    // caption to be still visible and for the next kill to continue the streak.
    game.RunFrames(30);
    GameHintCollector::ShowHint(GameHintType::HeadShot, kAhead);
    GameHintCollector::ShowHint(GameHintType::Kill, kAhead);
    // The point is left of and below the camera's axis, so both of its canvas coordinates must
    // come out negative.
    GameHintCollector::ShowHint(GameHintType::Checkpoint, Vector3{-3.0f, -4.0f, 10.0f});
    GameHintCollector::ShowHint(GameHintType::Hostage, Vector3{});
    // The list runs in the order the captions were shown, and the indices below rely on that: 1 is
    // the second headshot, 2 the streak above it and 3 the checkpoint.
    EXPECT_EQ(Visible(),
              (std::vector<std::string>{"Headshot", "Headshot", "Double Kill", "Checkpoint", "Dont kill hostage"}));
    const HintCaptions& captions = *HintCaptions::Find();
    // Nothing covers another: each new caption over the same point goes higher.
    EXPECT_GT(captions.VisiblePosition(1).y, captions.VisiblePosition(0).y);
    EXPECT_GT(captions.VisiblePosition(2).y, captions.VisiblePosition(1).y);
    EXPECT_LT(captions.VisiblePosition(3).x, 0.0f);
    EXPECT_LT(captions.VisiblePosition(3).y, 0.0f);
}

TEST_F(GameHints, PointsOffScreenAreKeptOnItAndPointsBehindTheCameraShowNothing)
{
    Publish();
    GameHintCollector::ShowHint(GameHintType::Checkpoint, Vector3{-500.0f, 300.0f, 10.0f});
    // This point is on the axis but behind the camera. Dividing by its negative depth would still
    // land on the screen's centre, so it has to be rejected by its depth.
    GameHintCollector::ShowHint(GameHintType::HeadShot, Vector3{0.0f, 0.0f, -10.0f});
    ASSERT_EQ(Visible(), std::vector<std::string>{"Checkpoint"});
    const Vector2 at = HintCaptions::Find()->VisiblePosition(0);
    // A 1080x1920 screen at scale 1: the caption's middle stays well inside.
    EXPECT_GT(at.x, -540.0f + 200.0f);
    // Canvas coordinates run from the centre, so the edges are at 540 and 960. The caption must
    // stay right of -340 and below 760, which leaves 200 units for its text.
    EXPECT_LT(at.y, 960.0f - 200.0f);
}

TEST_F(GameHints, AChainOfExplosionsIsOneCaptionAndALaterOneIsAnother)
{
    Publish();
    // The points differ from one explosion to the next, yet they share a caption, because each
    // comes only five frames after the one before.
    for (int i = 0; i < 4; ++i)
    {
        GameHintCollector::ShowHint(GameHintType::Explode, Vector3{static_cast<float>(i), 0.0f, 10.0f});
        game.RunFrames(5);
    }
    EXPECT_EQ(Visible(), std::vector<std::string>{"Boom"});
    // With the five frames that ended the loop, 25 frames have passed since the last explosion.
    // That is enough to start a new caption while the old one is still showing.
    game.RunFrames(20);
    GameHintCollector::ShowHint(GameHintType::Explode, kAhead);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Boom", "Boom"}));
}

TEST_F(GameHints, CaptionsFadeOutAndTheFixedPoolIsReusedWithoutNewObjects)
{
    Publish();
    GameHintCollector::ShowHint(GameHintType::HeadShot, kAhead);
    game.RunFrames(1);
    // Counted after the first hint, so the pool's own objects are already in the baseline and any
    // growth later means a caption was created outside it.
    const int liveObjects = Object::LiveCount();
    const HintCaptions& captions = *HintCaptions::Find();
    EXPECT_EQ(captions.CaptionObjects(), HintCaptions::kPoolSize);

    // Far more captions than the pool holds, some of them at once.
    for (int i = 0; i < 6 * HintCaptions::kPoolSize; ++i)
    {
        // The remainder cycles through 0 to 4, so x runs from -2 to 2 and the captions spread over
        // several places.
        GameHintCollector::ShowHint(GameHintType::HeadShot, Vector3{static_cast<float>(i % 5) - 2.0f, 0.0f, 10.0f});
        GameHintCollector::ShowHint(GameHintType::Kill, kAhead);
        game.RunFrames(3);
    }
    // The same address shows that the component was kept, not replaced by a new one with a new
    // pool.
    EXPECT_EQ(HintCaptions::Find(), &captions);
    EXPECT_EQ(captions.CaptionObjects(), HintCaptions::kPoolSize);
    EXPECT_EQ(captions.VisibleCount(), HintCaptions::kPoolSize) << "the oldest caption gives way to the newest";
    EXPECT_EQ(Object::LiveCount(), liveObjects);

    // Three seconds outlast a caption's life. The objects stay in the pool, and only their
    // visibility ends.
    game.RunSeconds(3.0);
    EXPECT_EQ(captions.VisibleCount(), 0);
}
