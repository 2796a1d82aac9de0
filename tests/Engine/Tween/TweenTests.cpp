/*
 * Exercises single tweens end to end: start values, time bases, loops, callbacks, handles,
 * rotations, shakes and punches. A typical test creates a tween, configures it through chained
 * setters, advances it with chosen deltas and compares the value written. Linear easing is set
 * wherever a midpoint is checked, because the default ease would bend it. Tests that loop over
 * several cases mostly reset the tween system between them, and callbacks capture locals by
 * reference, so those locals must outlive the steps that fire them.
 */
#include "Engine/Core/Random.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "TweenFixture.h"

#include <string>
#include <vector>

using namespace Engine;
using Engine::TweenTesting::ExpectNear;
using Engine::TweenTesting::ExpectSameRotation;
using TweenTest = Engine::TweenTesting::TweenTest;

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsAfterTheDelay)
{
    Transform& t = MakeObject();
    // The start is read as 4 when the delay ends, so half way is 4 + (10 - 4) * 0.5 = 7. A start
    // read at creation would give 5, and one read after the first move 6.
    Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    t.SetLocalPosition({2, 0, 0}); // moved after creation, before the tween starts

    Step(0.25f);
    ExpectNear(t.LocalPosition(), {2, 0, 0});
    t.SetLocalPosition({4, 0, 0}); // still in the delay
    Step(0.25f);
    ExpectNear(t.LocalPosition(), {4, 0, 0});
    Step(0.5f);
    ExpectNear(t.LocalPosition(), {7, 0, 0});
}

TEST_F(TweenTest, GameTimeTweensUseTheScaledDeltaAndRealTimeOnesTheUnscaled)
{
    float game = 0.0f, real = 0.0f;
    Tweens::Float(0, 1, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetIgnoreTimeScale();

    // The two deltas differ so that a tween using the wrong clock shows up at once.
    Step(0.1f, 0.4f); // time scale 0.25
    EXPECT_FLOAT_EQ(game, 0.1f);
    EXPECT_FLOAT_EQ(real, 0.4f);
    Step(0.0f, 0.4f); // paused game
    EXPECT_FLOAT_EQ(game, 0.1f);
    EXPECT_FLOAT_EQ(real, 0.8f);
}

TEST_F(TweenTest, ManualTweensAdvanceOnlyThroughManualUpdate)
{
    float autoValue = 0.0f, manualValue = 0.0f;
    Tweens::Float(0, 1, 1.0f, [&](float v) { autoValue = v; }).SetEase(Ease::Linear);
    // The default applies to tweens created from here on; the one made above stays automatic.
    Tweens::SetDefaultUpdateMode(TweenUpdate::Manual);
    Tweens::Float(0, 1, 1.0f, [&](float v) { manualValue = v; }).SetEase(Ease::Linear);

    Tweens::AutoUpdate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(autoValue, 0.25f);
    EXPECT_FLOAT_EQ(manualValue, 0.0f);
    // A different delta from the automatic update, so a value advanced by the wrong call would not
    // match.
    Tweens::ManualUpdate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(autoValue, 0.25f);
    EXPECT_FLOAT_EQ(manualValue, 0.5f);
}

TEST_F(TweenTest, LoopTypesShapeEachLoop)
{
    struct Sample
    {
        float time;
        float x;
    };
    struct Case
    {
        LoopType type;
        // A negative count means endless.
        int loops;
        std::vector<Sample> samples; // cumulative time -> expected local x
        int stepCompletes;
    };
    // 0 -> 10 in 1 s, linear.
    const Case cases[] = {
        {LoopType::Restart, 3, {{0.5f, 5}, {1.25f, 2.5f}, {2.25f, 2.5f}, {3.0f, 10}}, 3},
        {LoopType::Yoyo, 3, {{0.5f, 5}, {1.25f, 7.5f}, {2.25f, 2.5f}, {3.0f, 10}}, 3},
        {LoopType::Yoyo, 2, {{1.75f, 2.5f}, {2.5f, 0}}, 2},
        {LoopType::Incremental, 3, {{0.5f, 5}, {1.25f, 12.5f}, {2.25f, 22.5f}, {3.0f, 30}}, 3},
        {LoopType::Yoyo, -1, {{1.25f, 7.5f}, {2.25f, 2.5f}, {9.25f, 7.5f}}, 9},
    };
    // At 1.25 s a quarter of the second loop has passed. Restart gives 2.5, Yoyo runs backward
    // from 10 to 7.5, and Incremental starts from 10 and reaches 12.5.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        Transform& t = MakeObject();
        int stepCompletes = 0;
        Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
            ++stepCompletes;
        });
        float now = 0.0f;
        for (const Sample& s : c.samples)
        {
            Step(s.time - now);
            now = s.time;
            EXPECT_NEAR(t.LocalPosition().x, s.x, 1e-4f) << "at " << s.time;
        }
        // The endless case jumps from 2.25 to 9.25 in one step, and every loop finished on the way
        // must still be reported: 9 in total.
        EXPECT_EQ(stepCompletes, c.stepCompletes);
        // Finite tweens have left the pool by their last sample, while the endless one is still
        // running.
        EXPECT_EQ(Tweens::IsTweening(&t), c.loops < 0);
        Tweens::Reset();
    }
}

TEST_F(TweenTest, LargeDeltaCompletesExactlyAtTheEndValueAfterEveryLoopInOrder)
{
    Transform& t = MakeObject("A", {0.3f, -1.0f, 2.0f});
    std::vector<std::string> log;
    Tween tween = Tweens::LocalMove(t, {1.1f, 2.3f, -7.7f}, 0.7f)
                      .SetEase(Ease::OutBack)
                      .SetLoops(3, LoopType::Incremental)
                      .OnStepComplete([&] { log.push_back("step"); })
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
    // Three loops of 0.7 s last 2.1 s, so this single step passes all of them and must still fire
    // each callback in order.
    Step(100.0f);
    const Vector3 p = t.LocalPosition();
    // Three increments of the change: start + 3 * (end - start).
    EXPECT_FLOAT_EQ(p.x, 0.3f + 3 * (1.1f - 0.3f));
    EXPECT_FLOAT_EQ(p.y, -1.0f + 3 * (2.3f + 1.0f));
    EXPECT_FLOAT_EQ(p.z, 2.0f + 3 * (-7.7f - 2.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());

    Transform& u = MakeObject("B", {0.3f, -1.0f, 2.0f});
    Tweens::LocalMove(u, {1.1f, 2.3f, -7.7f}, 0.7f).SetEase(Ease::OutElastic);
    // Stops part way first, so the end value has to replace an elastic one already written.
    Step(0.5f);
    Step(5.0f);
    // Exact comparison on purpose: start + (end - start) in floats can miss the requested end by a
    // rounding step.
    EXPECT_EQ(u.LocalPosition().x, 1.1f);
    EXPECT_EQ(u.LocalPosition().y, 2.3f);
    EXPECT_EQ(u.LocalPosition().z, -7.7f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged)
{
    float a = 0.0f, b = 0.0f;
    Tweens::Float(0, 1, 1.0f, [&](float v) { a = v; });
    Tweens::SetDefaultEase(Ease::InQuad);
    Tweens::Float(0, 1, 1.0f, [&](float v) { b = v; });
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad 0.5 * 0.5 = 0.25. The first tween
    // keeps the ease it was created with.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenTest, RelativeModeAddsTheGivenValueToTheStartValue)
{
    Transform& t = MakeObject("A", {5, 5, 5});
    t.SetLocalScale({2, 2, 2});
    Tweens::LocalMove(t, {1, 2, 3}, 1.0f).SetRelative();
    Tweens::Scale(t, 0.5f, 1.0f).SetRelative();
    float value = 0.0f;
    // In relative mode the second number is a change, not an end: 10 + 2 = 12.
    Tweens::Float(10, 2, 1.0f, [&](float v) { value = v; }).SetRelative();
    Step(2.0f);
    ExpectNear(t.LocalPosition(), {6, 7, 8});
    ExpectNear(t.LocalScale(), {2.5f, 2.5f, 2.5f});
    EXPECT_FLOAT_EQ(value, 12.0f);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesAlone)
{
    Transform& t = MakeObject("A", {1, 2, 3});
    // Both moves run on one transform at once, so writing back a whole stored position would undo
    // the other's work. The object has no parent, which makes world and local axes agree.
    Tweens::MoveX(t, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, 20, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // x goes from 1 to 10 and y from 2 to 20, so the midpoints are 5.5 and 11.
    ExpectNear(t.Position(), {5.5f, 11, 3});
    Step(0.5f);
    ExpectNear(t.Position(), {10, 20, 3});
}

TEST_F(TweenTest, KillLeavesTheValueAndKillWithCompleteJumpsToTheEnd)
{
    struct Case
    {
        bool complete;
        float expectedX;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {false, 2.5f, {"kill"}},
        {true, 10.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.complete);
        Transform& t = MakeObject();
        std::vector<std::string> log;
        Tween tween = Tweens::LocalMoveX(t, 10, 1.0f)
                          .SetEase(Ease::Linear)
                          .OnComplete([&] { log.push_back("complete"); })
                          .OnKill([&] { log.push_back("kill"); });
        Step(0.25f);
        // A quarter of the way x is 2.5; a plain kill leaves it there and skips the complete
        // callback.
        tween.Kill(c.complete);
        // Time goes on after the kill to show that nothing moves x or logs again.
        Step(1.0f);
        EXPECT_FLOAT_EQ(t.LocalPosition().x, c.expectedX);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, KillAndCompleteByTargetOrIdTouchOnlyMatchingTweens)
{
    Transform& a = MakeObject("A");
    Transform& b = MakeObject("B");
    // Its address serves as the id; the number stored in it plays no part.
    int owner = 0;
    float value = 0.0f;
    Tweens::LocalMoveX(a, 10, 1.0f);
    Tweens::Scale(a, 3.0f, 1.0f);
    Tweens::LocalMoveX(b, 10, 1.0f).SetEase(Ease::Linear);
    Tween byId = Tweens::Float(0, 4, 1.0f, [&](float v) { value = v; }).SetId(&owner);

    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&owner));
    // The return value is the number of tweens matched: the move and the scale of a.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    // Completing also removes the tween, so the later kill by the same id finds nothing.
    EXPECT_EQ(Tweens::Complete(&owner), 1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FALSE(byId.IsActive());
    EXPECT_EQ(Tweens::Kill(&owner), 0);

    Step(0.5f);
    // The tweens on a were killed before any step, so x keeps its initial 0.
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 5.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, TweensOfADestroyedObjectAreDroppedWithoutCallbacks)
{
    struct Case
    {
        const char* name;
        bool explicitTarget; // a value tween targeting the object instead of a transform tween
        bool immediate;
    };
    const Case cases[] = {
        {"transform tween, end-of-frame destroy", false, false},
        {"transform tween, immediate destroy", false, true},
        {"value tween with target, end-of-frame destroy", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Transform& t = MakeObject();
        GameObject* go = &t.GetGameObject();
        int callbacks = 0;
        // One counter is hooked to four events, including kill, so being dropped must not fire
        // even that one.
        auto count = [&] { ++callbacks; };
        Tween tween =
            c.explicitTarget ? Tweens::Float(0, 1, 1.0f, [](float) {}).SetTarget(go) : Tweens::LocalMoveX(t, 10, 1.0f);
        tween.OnUpdate(count).OnStepComplete(count).OnComplete(count).OnKill(count);
        Step(0.25f);
        // The step above already fired the update callback; counting starts again just before the
        // object is destroyed.
        callbacks = 0;

        if (c.immediate)
            SceneManager::DestroyImmediate(*go);
        else
        {
            Destroy(go);
            // Runs the end-of-frame work by hand, since no game loop does it here.
            SceneManager::EndOfFrame();
        }
        Step(0.25f);
        // Longer than the whole tween, so a survivor would complete and raise the counter.
        Step(10.0f);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        EXPECT_EQ(Tweens::Kill(go), 0);
    }
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringAnUpdate)
{
    std::vector<std::string> log;
    // Declared ahead of the delayed call, whose callback captures both handles by reference and
    // uses them when it fires.
    Tween later;
    Tween created;
    // Created first and expected to run first: at 0.5 s it kills a tween that the same update has
    // not reached yet.
    Tweens::DelayedCall(0.5f, [&] {
        log.push_back("first");
        later.Kill();
        created = Tweens::Float(0, 1, 1.0f, [&](float) { log.push_back("created update"); });
    });
    later = Tweens::Float(0, 1, 1.0f, [&](float) { log.push_back("later update"); });
    Tween self = Tweens::Float(0, 1, 1.0f, [](float) {});
    // Attached after creation because the callback needs the handle in order to kill its own
    // tween.
    self.OnUpdate([&] {
        log.push_back("self");
        self.Kill();
    });

    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self"})) << "killed tweens stop at once; new ones wait";
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(self.IsActive());
    ASSERT_TRUE(created.IsActive());
    log.clear();
    // The tween born in the previous update gets its first update here, after the log was emptied.
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"created update"}));
}

TEST_F(TweenTest, ACallbackMayKillEverythingOrRestartItsOwnTween)
{
    Tween a = Tweens::Float(0, 1, 1.0f, [](float) {});
    Tween b = Tweens::Float(0, 1, 1.0f, [](float) {});
    // The callback kills the tween that is being updated as well as one still waiting its turn.
    a.OnUpdate([] { Tweens::KillAll(); });
    Step(0.1f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    int completes = 0;
    float value = 0.0f;
    // Without auto-kill the tween stays alive after completing, so its handle can restart it and
    // still report completion.
    Tween again = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetAutoKill(false);
    again.OnComplete([&] {
        // The first two completions restart the tween and the third lets it rest.
        if (++completes < 3)
            again.Restart();
    });
    // Eight half-second steps give 4 s, more than the three 1 s runs need, so a fourth run would
    // show up in the count.
    for (int i = 0; i < 8; ++i)
        Step(0.5f);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(again.IsComplete());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PauseHoldsAndRestartReplaysFromTheCapturedStart)
{
    Transform& t = MakeObject("A", {1, 0, 0});
    Tween tween = Tweens::LocalMoveX(t, 5, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Half a second goes to the delay and half to the move: 1 + (5 - 1) * 0.5 = 3.
    Step(1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3.0f);
    tween.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // Replays from the stored start of 1. Reading the start again here would take the current 3.
    tween.Restart();
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f) << "back to the start value";
    Step(0.5f); // the delay again
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.0f);
    // Elapsed time leaves out the delay, so 0.75 s after the restart it reads 0.25.
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenFinishesTheCurrentLoop)
{
    Transform& t = MakeObject();
    int completes = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    Step(1.5f); // halfway back
    EXPECT_EQ(tween.CompletedLoops(), 1);
    // An endless tween has no last loop to jump to, so the current one is finished. That loop runs
    // backward here, which puts x at 0 and not 10.
    tween.Complete();
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, StaleHandlesDoNothingEvenWhenTheSlotIsReused)
{
    Tween old = Tweens::Float(0, 1, 1.0f, [](float) {});
    old.Kill();
    float value = 0.0f;
    Tween fresh = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    // These calls go through a dead handle. If they reached the new tween, the pause or the 5 s
    // delay would hold its value at 0, and the kill would end it.
    old.Pause();
    old.SetDelay(5.0f);
    old.Kill(true);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old);
    // A handle that was never given a tween behaves like a stale one.
    EXPECT_FALSE(Tween{}.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, DurationAndElapsedReportLoopsWithoutTheDelay)
{
    Tween tween = Tweens::Float(0, 1, 0.5f, [](float) {}).SetLoops(4).SetDelay(1.0f);
    // Four loops of 0.5 s make 2 s; passing false asks for one loop. The delay is in neither
    // figure.
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
    // With the delay used up, 0.75 s is one full loop plus 0.25 s of the second.
    Step(0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.25f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
}

TEST_F(TweenTest, DelayedCallsWaitInTheirOwnTimeBase)
{
    int game = 0, real = 0;
    Tweens::DelayedCall(1.0f, [&] { ++game; });
    // The final true puts this call on unscaled time.
    Tweens::DelayedCall(
        1.0f, [&] { ++real; }, true);
    Step(0.5f, 0.6f);
    EXPECT_EQ(game + real, 0);
    // Game time stands still while real time goes from 0.6 to 1.0, so one call fires and the other
    // stays at 0.5.
    Step(0.0f, 0.4f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    // Game time now reaches 1.0; the real-time call must not fire a second time.
    Step(0.5f, 0.5f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, GetterSetterTweensCoverVectorAndColourValues)
{
    Vector2 v2{1, 1};
    Color colour = Color::Black();
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{3, -1}, 1.0f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    v2 = {2, 2}; // read when the tween starts, not when it is created
    Step(0.5f);
    // Half way from (2, 2) to (3, -1). The value at creation, (1, 1), would have given 2 and 0.
    EXPECT_FLOAT_EQ(v2.x, 2.5f);
    EXPECT_FLOAT_EQ(v2.y, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.25f);
    // Alpha is tweened like the other channels: black starts opaque at 1 and the target is 0.
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
}

TEST_F(TweenTest, FastRotationTakesTheShortestPath)
{
    Transform& t = MakeObject();
    t.SetLocalEulerAngles({0, 10, 0});
    // From 10 to 350 the short way is 20 degrees backward through 0, so the midpoint is 0.
    // Interpolating the numbers would pass through 180.
    Tweens::Rotate(t, Vector3{0, 350, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(0, 0, 0));
    Step(0.5f);
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(0, 350, 0));

    Transform& q = MakeObject();
    const Quaternion target = Quaternion::Euler(40, 80, 10);
    Tweens::LocalRotate(q, target, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // With a quaternion target the path must match a spherical interpolation from the start.
    ExpectSameRotation(q.LocalRotation(), Quaternion::Slerp(Quaternion::Identity(), target, 0.5f));
    Step(0.5f);
    ExpectSameRotation(q.LocalRotation(), target);
}

TEST_F(TweenTest, FastBeyond360InterpolatesEulerAnglesLiterally)
{
    struct Case
    {
        RotateMode mode;
        float quarterYaw; // expected yaw after 1/8 of the way to 720
    };
    // An eighth of 720 is 90 degrees. In Fast mode 720 is the same orientation as the start, so
    // there is nothing to turn.
    const Case cases[] = {{RotateMode::FastBeyond360, 90.0f}, {RotateMode::Fast, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Transform& t = MakeObject();
        Tweens::LocalRotate(t, Vector3{0, 720, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(0.125f);
        ExpectSameRotation(t.LocalRotation(), Quaternion::Euler(0, c.quarterYaw, 0));
        // 450 degrees looks the same as 90, so the expected yaw of both modes is unchanged.
        Step(0.5f); // 5/8: 450 degrees
        ExpectSameRotation(t.LocalRotation(), Quaternion::Euler(0, c.quarterYaw, 0));
        Tweens::Reset();
    }
}

TEST_F(TweenTest, AxisAddModesTurnAboutWorldOrOwnAxes)
{
    // A tilted camera rig swung about world Y keeps its tilt relative to the horizon.
    const Quaternion tilt = Quaternion::Euler(30, 0, 0);
    Transform& rig = MakeObject("Rig");
    rig.SetRotation(tilt);
    // More than a full turn, so a path shortened to the nearest equal rotation would fail: half
    // way is 200 degrees, and the end at 400 looks like 40.
    Tweens::Rotate(rig, Vector3{0, 400, 0}, 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    Transform& own = MakeObject("Own");
    own.SetRotation(tilt);
    Tweens::Rotate(own, Vector3{0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);

    Step(0.5f);
    // The added turn goes on the left of the tilt for a world axis and on the right for the
    // object's own axis.
    ExpectSameRotation(rig.Rotation(), Quaternion::AngleAxis(200, Vector3::Up()) * tilt);
    ExpectSameRotation(own.Rotation(), tilt * Quaternion::AngleAxis(45, Vector3::Up()));
    Step(0.5f);
    ExpectSameRotation(rig.Rotation(), Quaternion::AngleAxis(40, Vector3::Up()) * tilt);
    ExpectSameRotation(own.Rotation(), tilt * Quaternion::AngleAxis(90, Vector3::Up()));
    // Shows that the two orders give different results at this tilt, so the checks above can tell
    // the modes apart.
    EXPECT_GT(Quaternion::Angle(Quaternion::AngleAxis(90, Vector3::Up()) * tilt, own.Rotation()), 1.0f)
        << "the two modes differ on a tilted object";
}

TEST_F(TweenTest, WorldAxisAddOnALocalRotationUnderATurnedParent)
{
    Transform& parent = MakeObject("Parent");
    // Turning the parent makes its y axis differ from the world's, so a turn about the wrong one
    // shows up in the child.
    parent.SetRotation(Quaternion::Euler(0, 0, 90));
    Transform& child = SceneManager::ActiveScene().CreateGameObject("Child", &parent).GetTransform();
    const Quaternion start = child.Rotation();
    Tweens::LocalRotate(child, Vector3{0, 60, 0}, 1.0f, RotateMode::WorldAxisAdd);
    Step(1.0f);
    // The added turn stands left of the starting world rotation, although the tween was created
    // through the local call.
    ExpectSameRotation(child.Rotation(), Quaternion::AngleAxis(60, Vector3::Up()) * start);
}

namespace
{
// Advances the whole duration in equal steps and records how far t is from start after each one.
// The steps go through the automatic update, so other tweens in that mode move along too.
std::vector<Vector3> SampleOffsets(Transform& t, Vector3 start, float duration, int samples)
{
    std::vector<Vector3> out;
    for (int i = 0; i < samples; ++i)
    {
        Tweens::AutoUpdate(duration / static_cast<float>(samples), duration / static_cast<float>(samples));
        out.push_back(t.LocalPosition() - start);
    }
    return out;
}
} // namespace

TEST_F(TweenTest, ShakesEndExactlyOnTheStartValue)
{
    Transform& t = MakeObject("A", {1.5f, -2.25f, 3.125f});
    t.SetLocalScale({2, 3, 4});
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    t.SetLocalRotation(rotation);
    // Read back from the transform, so the final comparison uses the rotation it really held.
    const Quaternion stored = t.LocalRotation();
    Tweens::ShakePosition(t, 0.8f, 2.0f);
    // The last argument turns fading off, so the return to the start cannot come from a shrinking
    // swing.
    Tweens::ShakeScale(t, 0.8f, Vector3{1, 0, 1}, 20, 45, false);
    Tweens::ShakeRotation(t, 0.8f, 30.0f);
    Step(0.3f);
    EXPECT_GT((t.LocalPosition() - Vector3{1.5f, -2.25f, 3.125f}).Magnitude(), 1e-3f) << "it does shake";
    Step(0.3f);
    // Three steps make 0.9 s, just past the 0.8 s duration.
    Step(0.3f);
    EXPECT_EQ(t.LocalPosition().x, 1.5f);
    EXPECT_EQ(t.LocalPosition().y, -2.25f);
    EXPECT_EQ(t.LocalPosition().z, 3.125f);
    EXPECT_EQ(t.LocalScale().x, 2.0f);
    EXPECT_EQ(t.LocalScale().y, 3.0f);
    EXPECT_EQ(t.LocalScale().z, 4.0f);
    ExpectSameRotation(t.LocalRotation(), stored, 1e-3f);
}

TEST_F(TweenTest, ShakeVibratoRandomnessAndFadeOutShapeTheOffsets)
{
    // Randomness 0: every shake swings along one line, reversing each time.
    Transform& t = MakeObject();
    Tweens::ShakePosition(t, 1.0f, 1.0f, 10, 0.0f, false);
    const std::vector<Vector3> straight = SampleOffsets(t, {}, 1.0f, 200);
    // An early offset, taken 0.055 s in, serves as the direction that the rest are measured
    // against.
    const Vector3 axis = straight[10].Normalized();
    int reversals = 0;
    float previous = 0.0f;
    for (const Vector3& o : straight)
    {
        EXPECT_LT(Vector3::Cross(o, axis).Magnitude(), 1e-3f) << "stays on one line";
        // Strength 1 on each of three axes bounds the offset by the length of (1, 1, 1), about
        // 1.73.
        EXPECT_LE(o.Magnitude(), (Vector3{1, 1, 1}.Magnitude() + 1e-4f));
        const float along = Vector3::Dot(o, axis);
        // A negative product means the offset changed sides since the last non-zero sample.
        if (along * previous < 0.0f)
            ++reversals;
        // Zero samples are skipped, or a swing passing exactly through the start would hide its
        // reversal.
        if (along != 0.0f)
            previous = along;
    }
    EXPECT_EQ(reversals, 8) << "10 shakes per second for 1 s: 9 extremes, 8 reversals between them";

    // Randomness 90: directions wander off the line.
    Transform& u = MakeObject();
    Tweens::ShakePosition(u, 1.0f, 1.0f, 10, 90.0f, false);
    const std::vector<Vector3> wandering = SampleOffsets(u, {}, 1.0f, 200);
    const Vector3 first = wandering[10].Normalized();
    float maxOff = 0.0f;
    // The cross product with a unit vector has the length of the distance from that line, so the
    // maximum shows how far the shake left it.
    for (const Vector3& o : wandering)
        maxOff = Mathf::Max(maxOff, Vector3::Cross(o, first).Magnitude());
    EXPECT_GT(maxOff, 0.05f);

    // Fading out: late shakes are weaker than early ones.
    Transform& f = MakeObject();
    Tweens::ShakePosition(f, 1.0f, Vector3{1, 0, 0}, 10, 0.0f, true);
    const std::vector<Vector3> fading = SampleOffsets(f, {}, 1.0f, 200);
    float early = 0.0f, late = 0.0f;
    // With 200 samples over the second, the first 50 cover the first quarter and the last 50 the
    // final one.
    for (int i = 0; i < 50; ++i)
        early = Mathf::Max(early, fading[static_cast<size_t>(i)].Magnitude());
    for (int i = 150; i < 200; ++i)
        late = Mathf::Max(late, fading[static_cast<size_t>(i)].Magnitude());
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(TweenTest, ShortShakesStillShakeTwice)
{
    Transform& t = MakeObject();
    // One shake per second over 0.2 s would give only a fifth of a shake, so this depends on a
    // minimum of two.
    Tweens::ShakePosition(t, 0.2f, 1.0f, 1, 0.0f, false);
    Step(0.1f);
    EXPECT_GT(t.LocalPosition().Magnitude(), 0.5f) << "the middle of two shakes is the single extreme";
}

TEST_F(TweenTest, ShakesRepeatFromTheSameSharedSeed)
{
    Transform& t = MakeObject();
    // Seeding just before the shake is created makes its random draws repeatable; the same seed is
    // set again before the second one.
    Random::InitState(1234);
    Tweens::ShakePosition(t, 0.5f, 1.0f);
    const std::vector<Vector3> a = SampleOffsets(t, {}, 0.5f, 20);
    const Random::State after = Random::GetState();
    Random::InitState(1234);
    // Without this check a shake that ignored the generator could also give two equal runs.
    EXPECT_NE(Random::GetState(), after) << "the shake drew from the shared generator";
    Tweens::ShakePosition(t, 0.5f, 1.0f);
    const std::vector<Vector3> b = SampleOffsets(t, {}, 0.5f, 20);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(TweenTest, PunchReachesThePunchThenSpringsBackToTheStart)
{
    struct Case
    {
        float elasticity;
        bool goesPastStart;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}})
    {
        SCOPED_TRACE(c.elasticity);
        Transform& t = MakeObject();
        t.SetLocalScale({1, 1, 1});
        Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1.0f, 4, c.elasticity);
        // Four swings over 1 s put the first peak at a quarter of a second, where the full punch
        // is added: 1 + 0.5 = 1.5. The z axis has no punch and stays at 1.
        Step(0.25f);
        ExpectNear(t.LocalScale(), {1.5f, 1.5f, 1});
        // Starts above any scale the punch reaches, so the first sample replaces it.
        float lowest = 10.0f;
        // Thirty steps of 0.025 s cover the remaining 0.75 s and catch the lowest point of the
        // spring back.
        for (int i = 0; i < 30; ++i)
        {
            Step(0.025f);
            lowest = Mathf::Min(lowest, t.LocalScale().x);
        }
        // Compares two truth values: full elasticity must dip below the starting scale, zero
        // elasticity must not. The 1e-3 margin keeps rounding from counting as a dip.
        EXPECT_EQ(lowest < 1.0f - 1e-3f, c.goesPastStart) << lowest;
        // Passes the end clearly, since the small steps may add up to slightly less than 1 s.
        Step(1.0f);
        EXPECT_EQ(t.LocalScale().x, 1.0f);
        EXPECT_EQ(t.LocalScale().z, 1.0f);
        Tweens::Reset();
    }
}
