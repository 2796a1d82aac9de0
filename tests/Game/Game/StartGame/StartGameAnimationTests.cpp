/*
 * Exercises the opening camera sequence of a level: which floor it starts from, how the rig moves
 * there, and when the end callback fires. Each test builds a Level, optionally stores a checkpoint
 * in Var, and calls Start, which applies the checkpoint to the floors at once. Running the
 * headless game then advances the animation. The sequence and the checkpoint live in static state,
 * so Level's destructor ends the one and resets the other.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Game/Configs/LevelFeaturesSettings.h"
#include "Game/PatternBounds/StraightPatternBounds.h"
#include "Game/PatternController.h"
#include "Game/StartGame/CustomGameLogic.h"
#include "Game/StartGame/StartGameAnimation.h"
#include "Generic/GlobalEventDispatcher.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using Game::PatternController;
using Game::StartGame::CustomGameLogic;
using Game::StartGame::StartGameAnimation;

namespace
{

/// Five floors stacked 4 units apart (list index 0 at the top, played last) and a rig at the
/// tower's foot, as a fresh level has them.
struct Level
{
    Level()
    {
        for (int i = 0; i < 5; ++i)
        {
            GameObject& go = GameObject::Create("Floor" + std::to_string(i));
            // Index 0 sits at height 16 and index 4 at height 0.
            go.GetTransform().SetPosition({0, 4.0f * static_cast<float>(4 - i), 0});
            patterns.push_back(&go.AddComponent<PatternController>());
        }
        game.RunFrames(1);
    }
    // The sequence is ended before the members go, because it works on the rig and its callback
    // points to this Level. EndGame therefore also has to cope with a sequence that has finished
    // or was already ended.
    ~Level()
    {
        CustomGameLogic::EndGame();
        Var::ResetStartFromChunk();
    }

    void Start(Game::GameMode mode, std::optional<float> rotateTo = std::nullopt)
    {
        CustomGameLogic::StartLevelAnimation(mode, patterns, &rig.GetTransform(), features, 1.5f, rotateTo,
                                             [this] { ++ended; });
    }
    std::vector<bool> Finished() const
    {
        std::vector<bool> out;
        for (const PatternController* p : patterns)
            out.push_back(p->IsFinished());
        return out;
    }

    // A copy would share the rig, while the pending callback would still count in the original.
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    Testing::HeadlessGame game;
    std::vector<PatternController*> patterns;
    GameObject& rig = GameObject::Create("CameraRig");
    Game::Configs::LevelFeaturesSettings features;
    int ended = 0;
};

// Checkpoints count from the bottom, so the starting index is 5 minus the checkpoint. Checkpoint 3
// starts index 2 and finishes 3 and 4; checkpoint 9 is clamped to 5 and starts index 0; checkpoint
// 1 starts index 4 with nothing below it to finish.
TEST(StartSequence, TheCheckpointFinishesTheChunksBelowItAndActivatesTheNextOne)
{
    struct Case
    {
        int checkpoint;
        std::vector<bool> finished;
        int started;
    };
    for (const Case& c : {Case{3, {false, false, false, true, true}, 2}, Case{9, {false, true, true, true, true}, 0},
                          Case{1, {false, false, false, false, false}, 4}})
    {
        SCOPED_TRACE("checkpoint " + std::to_string(c.checkpoint));
        // A new level for each case keeps finished floors and the stored checkpoint from leaking
        // into the next one.
        Level fresh;
        Var::SetStartFromChunk(c.checkpoint);
        fresh.Start(Game::GameMode::AroundTower);
        EXPECT_EQ(fresh.Finished(), c.finished);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(fresh.patterns[static_cast<size_t>(i)]->isInactivePattern, i != c.started) << "chunk " << i;
        EXPECT_EQ(Var::StartFromChunk(), std::min(c.checkpoint, 5)) << "a checkpoint past the level is clamped";
    }
}

TEST(StartSequence, AroundTheTowerTheRigTurnsOnceAndArrivesAtTheStartingFloorsHeightThenEnds)
{
    Level level;
    Var::SetStartFromChunk(1); // the bottom floor, list index 4, at height 0
    level.rig.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    int triggered = 0;
    struct Sink
    {
        int* count;
        void On(const Game::StartGame::StartGameAnimationTriggeredEvent&) { ++*count; }
    } sink{&triggered};
    // Registered before Start, since the event is raised inside that call. It is removed straight
    // after because the dispatcher is a singleton and the sink is a local.
    Generic::GlobalEventDispatcher::Instance().AddListener(&sink, &Sink::On);
    level.Start(Game::GameMode::AroundTower);
    Generic::GlobalEventDispatcher::Instance().RemoveListener(&sink, &Sink::On);
    EXPECT_EQ(triggered, 1);

    // Half-way through the turn (0.5 s wait, then half of 1.5 s) the rig faces the other way.
    level.game.RunSeconds(0.5 + 0.75);
    // Half of a full turn added to 30 degrees gives 210. The wide tolerance allows for the rig
    // still moving when the frames stop.
    EXPECT_NEAR(Quaternion::Angle(level.rig.GetTransform().Rotation(), Quaternion::Euler(0, 210, 0)), 0.0f, 3.0f);
    EXPECT_EQ(level.ended, 0);
    // This brings the total to 2.05 s, just past the 0.5 s wait plus the 1.5 s turn.
    level.game.RunSeconds(0.8);
    EXPECT_EQ(level.ended, 1);
    EXPECT_NEAR(Quaternion::Angle(level.rig.GetTransform().Rotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.1f);
    EXPECT_NEAR(Vector3::Distance(level.rig.GetTransform().LocalPosition(), {0, 0 + 1.5f, 0}), 0.0f, 1e-3f);
}

TEST(StartSequence, ATargetRotationEndsFacingTheStartingChunk)
{
    Level level;
    level.rig.GetTransform().SetRotation(Quaternion::Euler(0, 40, 0));
    level.Start(Game::GameMode::AroundTower, 90.0f);
    level.game.RunSeconds(2.1);
    ASSERT_EQ(level.ended, 1);
    // 360 - 40 - 90 added to 40 degrees.
    EXPECT_NEAR(Quaternion::Angle(level.rig.GetTransform().Rotation(), Quaternion::Euler(0, 270, 0)), 0.0f, 0.1f);
}

TEST(StartSequence, BetweenBuildingsTheRigSlidesToTheStartingBuildingsStartWithoutTurning)
{
    Level level;
    // 5 - 2 = 3, so the bounds must be added to that floor.
    Var::SetStartFromChunk(2); // list index 3, at height 4
    auto& bounds = level.patterns[3]->GetGameObject().AddComponent<Game::PatternBounds::StraightPatternBounds>();
    bounds.patternMinBound = 10;
    bounds.patternMaxBound = 20;
    bounds.patternStart = 0.5f;
    level.features = {};
    level.Start(Game::GameMode::BetweenBuildings);
    level.game.RunSeconds(2.1);
    ASSERT_EQ(level.ended, 1);
    // A start of 0.5 between bounds 10 and 20 gives x = 15, and the rig rests 1.5 above the
    // floor's height of 4.
    EXPECT_NEAR(Vector3::Distance(level.rig.GetTransform().LocalPosition(), {15, 4 + 1.5f, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(level.rig.GetTransform().Rotation(), Quaternion::Identity()), 0.0f, 0.1f);
}

TEST(StartSequence, EndingTheGameStopsASequenceStillRunning)
{
    Level level;
    level.Start(Game::GameMode::AroundTower);
    // Stops after the 0.5 s wait, part-way through the movement.
    level.game.RunSeconds(1.0);
    CustomGameLogic::EndGame();
    const Vector3 at = level.rig.GetTransform().LocalPosition();
    // Now 2.5 s in total, later than a normal end at 2 s, so a zero count proves that ending the
    // game drops the callback instead of firing it early.
    level.game.RunSeconds(1.5);
    EXPECT_EQ(level.ended, 0);
    EXPECT_EQ(level.rig.GetTransform().LocalPosition(), at);
}

} // namespace
