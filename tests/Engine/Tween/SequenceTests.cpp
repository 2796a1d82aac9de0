/*
 * Drives sequences of tweens by hand-picked time steps and checks when children start, what values
 * they write and which callbacks fire. Tests build a timeline first and step it afterwards,
 * because a sequence that has started refuses more children. Results are read from captured
 * locals, transforms or the fixture's log, and the active count shows whether finished or killed
 * tweens have left the pool.
 */
#include "Engine/Core/Log.h"
#include "TweenFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using TweenTest = Engine::TweenTesting::TweenTest;

namespace
{
// GoogleTest builds a new fixture object for each test, so the log starts empty and the clock at
// zero.
class SequenceTest : public TweenTest
{
  protected:
    /// A linear 0 -> 1 value tween that logs "<name>@<time>" when it starts.
    Tween Child(const std::string& name, float duration)
    {
        // The callback copies the name, since it runs long after this call returns, and reads the
        // clock at the moment it fires. Four characters turn "0.250000" into "0.25", which holds
        // for times below 10.
        return Tweens::Float(0, 1, duration, [](float) {}).SetEase(Ease::Linear).OnStart([this, name] {
            log.push_back(name + "@" + std::to_string(now).substr(0, 4));
        });
    }
    void Advance(float dt)
    {
        // The clock moves before the tweens do, so a callback logs the time at the end of the
        // frame that reached it.
        now += dt;
        Step(dt);
    }

    std::vector<std::string> log;
    float now = 0.0f;
};
} // namespace

TEST_F(SequenceTest, AppendJoinInsertPrependAndIntervalsPlaceChildrenOnTheTimeline)
{
    Sequence seq = Tweens::NewSequence();
    // Before the prepend, A covers 0 to 1, B starts at 1.5 with C beside it, and D starts at 0.25.
    // Prepending E moves all of them by 0.5: A to 0.5, D to 0.75, B and C to 2.0. B then ends at
    // 3.0, where the end callback sits. The callback at 1.0 is inserted after the prepend and so
    // is not shifted.
    seq.Append(Child("A", 1.0f))
        .AppendInterval(0.5f)
        .Append(Child("B", 1.0f))
        .Join(Child("C", 0.5f))
        .Insert(0.25f, Child("D", 0.5f))
        .Prepend(Child("E", 0.5f))
        .AppendCallback([this] { log.push_back("end@" + std::to_string(now).substr(0, 4)); })
        .InsertCallback(1.0f, [this] { log.push_back("cb@" + std::to_string(now).substr(0, 4)); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    // Steps of 0.25 are exact in binary, so the clock meets the start times without rounding. E
    // begins at 0 but is logged at 0.25, the first frame that runs.
    while (now < 3.5f)
        Advance(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"E@0.25", "A@0.50", "D@0.75", "cb@1.00", "B@2.00", "C@2.00", "end@3.00"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, ChildrenAreDrivenOnlyByTheSequence)
{
    float value = 0.0f;
    Tween child = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Sequence seq = Tweens::NewSequence();
    seq.Append(child);
    // The child keeps its own place in the pool, so it is counted beside its sequence.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f) << "advanced once, not by both the pool and the sequence";
    seq.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    seq.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive()) << "children go with their sequence";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, PassingSeveralChildrenAtOnceCompletesEachInOrder)
{
    const std::vector<std::string> expected{"A done", "cb1", "B done", "cb2", "seq done"};
    // Three ways to run past the remaining children in one go: a large step, completing, and
    // killing with completion. Each must produce the same event list.
    const std::function<void(Sequence&)> finishers[] = {
        [](Sequence&) { Step(10.0f); },
        [](Sequence& s) { s.Complete(); },
        [](Sequence& s) { s.Kill(true); },
    };
    for (const auto& finish : finishers)
    {
        Transform& t = MakeObject();
        std::vector<std::string> events;
        Sequence seq = Tweens::NewSequence();
        // The second move is relative, so it must read its start after the first has ended: 5 + 1
        // = 6. Had it read x when it was created, it would end at 1.
        seq.Append(Tweens::LocalMoveX(t, 5, 0.5f).OnComplete([&] { events.push_back("A done"); }))
            .AppendCallback([&] { events.push_back("cb1"); })
            .Append(Tweens::LocalMoveX(t, 1, 0.5f).SetRelative().OnComplete([&] { events.push_back("B done"); }))
            .AppendCallback([&] { events.push_back("cb2"); })
            .OnComplete([&] { events.push_back("seq done"); });
        // Leaves the first move part way, so the finisher acts on a sequence that is already
        // running.
        Step(0.1f);
        finish(seq);
        // Gives any leftover tween a chance to fire again, which would add events to the list.
        Step(10.0f);
        EXPECT_EQ(events, expected);
        EXPECT_FLOAT_EQ(t.LocalPosition().x, 6.0f) << "the second move read its start when it was reached";
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        Tweens::Reset();
    }
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent)
{
    Transform& t = MakeObject();
    int innerCompletes = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 2, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { ++innerCompletes; });
    Sequence outer = Tweens::NewSequence();
    // The inner sequence fills 0.5 to 2.5 of the outer timeline and the y move 2.5 to 3.5. At time
    // 2.0 the inner one is 1.5 s in: its first move has added 1 and its second half of the way to
    // 2, giving x = 1.5.
    outer.AppendInterval(0.5f).Append(inner).Append(Tweens::LocalMoveY(t, 3, 1.0f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 3.5f);

    Step(1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 1.5f);
    EXPECT_EQ(innerCompletes, 1);
    Step(1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 3.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, SequencesLoopByRestartingOrPlayingBackward)
{
    struct Sample
    {
        float time;
        float x;
        int callbacks;
    };
    struct Case
    {
        LoopType type;
        std::vector<Sample> samples;
    };
    // One linear 0 -> 10 move over 1 s with a callback at 0.5 s, two loops.
    const Case cases[] = {
        {LoopType::Restart, {{0.75f, 7.5f, 1}, {1.25f, 2.5f, 1}, {1.75f, 7.5f, 2}, {2.0f, 10.0f, 2}}},
        {LoopType::Yoyo, {{0.75f, 7.5f, 1}, {1.25f, 7.5f, 1}, {1.75f, 2.5f, 2}, {2.0f, 0.0f, 2}}},
    };
    // On the backward pass of the yoyo case the callback is met again at time 1.5, since 0.5 s
    // from the end is also 0.5 s from the start. Both loop types therefore count 1 at 1.25 and 2
    // at 1.75.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform& t = MakeObject();
        int callbacks = 0, steps = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        float time = 0.0f;
        for (const Sample& s : c.samples)
        {
            // Samples hold absolute times, so each step is the difference. Going from 0.75 to 1.25
            // crosses the loop boundary inside one step.
            Step(s.time - time);
            time = s.time;
            EXPECT_NEAR(t.LocalPosition().x, s.x, 1e-4f) << "at " << s.time;
            EXPECT_EQ(callbacks, s.callbacks) << "at " << s.time;
        }
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(seq.IsActive());
        Tweens::Reset();
    }
}

TEST_F(SequenceTest, AnEndlessYoyoSequenceKeepsBouncing)
{
    Transform& t = MakeObject();
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 4, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(t, 4, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // One pass takes 2 s. Time 2.5 is 0.5 s into the backward pass, where the children play in
    // reverse order: y returns first, then x.
    Step(2.5f); // half way back down y
    EXPECT_NEAR(t.LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-4f);
    Step(1.0f); // half way back along x
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-4f);
    Step(2.0f); // forward again: x done, y half way
    EXPECT_NEAR(t.LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-4f);
    // The clock stands at 5.5 s, which is 2.75 passes, so two are complete.
    EXPECT_EQ(seq.CompletedLoops(), 2);
}

TEST_F(SequenceTest, AChildWhoseTargetDiesIsDroppedSilentlyAndTheRestPlays)
{
    Transform& a = MakeObject("A");
    Transform& b = MakeObject("B");
    int aCallbacks = 0;
    bool done = false;
    Sequence seq = Tweens::NewSequence();
    // Both callbacks feed one counter, so either of them firing for the dead target fails the
    // test.
    seq.Append(Tweens::LocalMoveX(a, 5, 1.0f).OnComplete([&] { ++aCallbacks; }).OnKill([&] { ++aCallbacks; }))
        .Append(Tweens::LocalMoveX(b, 5, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { done = true; });
    Step(0.5f);
    SceneManager::DestroyImmediate(a.GetGameObject());
    // The dropped child still holds its second on the timeline. At 1.5 s the move of b is half
    // done, at 2.5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 2.5f);
    Step(1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(aCallbacks, 0);
}

TEST_F(SequenceTest, CallbacksInsideASequenceMayKillIt)
{
    float value = 0.0f;
    Sequence seq = Tweens::NewSequence();
    // The 2 s step covers the callback at 0.5 and the whole value tween after it. The kill must
    // take effect within that same step, or the setter would write to value.
    seq.AppendInterval(0.5f).AppendCallback([&] { seq.Kill(); }).Append(Tweens::Float(0, 1, 1.0f, [&](float v) {
        value = v;
    }));
    Step(2.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, RefusesChildrenThatAlreadyRunOrBelongElsewhere)
{
    LogCapture capture;
    Tween running = Tweens::Float(0, 1, 1.0f, [](float) {});
    // One step makes the tween a running one, which is what the sequence must refuse.
    Step(0.1f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(running);
    EXPECT_TRUE(capture.Contains("sequence", LogLevel::Error));
    EXPECT_TRUE(running.IsPlaying()) << "left to the pool";

    // Cleared before each case, so an earlier error cannot satisfy a later check.
    capture.Clear();
    Tween child = Tweens::Float(0, 1, 1.0f, [](float) {});
    seq.Append(child);
    Sequence other = Tweens::NewSequence();
    other.Append(child);
    EXPECT_TRUE(capture.Contains("sequence", LogLevel::Error));

    capture.Clear();
    Step(0.1f);
    seq.Append(Tweens::Float(0, 1, 1.0f, [](float) {}));
    EXPECT_TRUE(capture.Contains("sequence", LogLevel::Error)) << "a started sequence is closed";
    // Just the one accepted child counts; the refused ones add no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}
