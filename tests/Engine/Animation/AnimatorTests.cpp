/*
 * Runs animators from JSON controllers and checks state changes, timing, events and the values
 * written to the object. Most tests build an object with Make and call Step directly, which gives
 * exact control over time; the pause test runs whole game frames instead, because it depends on
 * the time scale. Setters change parameters, a later Step evaluates the transitions, and the pose
 * and events follow from the state's normalized time. Event handlers are registered once at file
 * scope and found by function name on the animator's object.
 */
#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"
#include "Support/HeadlessGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

/// Records the animation events it receives.
class EventRecorder : public Component
{
  public:
    void OnTick(const AnimationEvent& e) { ticks.push_back(e.intParameter); }
    void OnShown(const AnimationEvent& e) { shown.emplace_back(e.stringParameter); }
    std::vector<int> ticks;
    std::vector<std::string> shown;
};
// Adds nothing and registers nothing of its own, so an event can only reach it through the
// handlers registered for its base class.
class DerivedRecorder final : public EventRecorder
{
};
} // namespace

// The function names in the JSON events must match the names registered here. The registrations
// stand outside the unnamed namespace, while the class they name is inside it.
SPIRE_ANIMATION_EVENT(EventRecorder, OnTick)
SPIRE_ANIMATION_EVENT(EventRecorder, OnShown)

namespace
{
class AnimatorTest : public ::testing::Test
{
  protected:
    // The height matters to the position test: a centred rect has its centre at 1920 / 2 = 960.
    void SetUp() override { UiSystem::SetScreenSize({1080, 1920}); }

    /// An animator on a UI object under a canvas, playing `json`.
    Animator& Make(const std::string& json, const std::string& name = "Animated")
    {
        // The canvas is created on the first call and shared by later animators of the same test,
        // so several calls to Make give siblings under one parent.
        if (!canvas)
        {
            GameObject& c = GameObject::Create("Canvas");
            c.AddComponent<RectTransform>();
            canvas = &c.AddComponent<Canvas>();
        }
        GameObject& go = GameObject::Create(name, &canvas->GetTransform());
        go.AddComponent<RectTransform>();
        go.AddComponent<Image>();
        Animator& animator = go.AddComponent<Animator>();
        // Setting the controller already enters the default state, so tests can read the current
        // state and first pose before any Step.
        animator.SetController(AnimatorController::Parse(json));
        return animator;
    }

    // Advances in whole frames of 1/60 s. The count is rounded rather than cut off, since a
    // quotient such as 0.7 / kFrame may come out just under 42 and truncation would then lose a
    // frame.
    static void StepFor(Animator& animator, float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            animator.Step(kFrame);
    }

    Testing::HeadlessGame game;
    Canvas* canvas = nullptr;
};

// A ring of three states whose transitions share one trigger, so a trigger that was not consumed
// would carry the animator on by more than one state. Only A to B has a duration; the other two
// switch within a single step.
const char* kChain = R"({
  "parameters": [{"name": "go", "type": "Trigger"}],
  "layers": [{"states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "go"}], "duration": 0.5},
      {"from": "B", "to": "C", "conditions": [{"parameter": "go"}]},
      {"from": "C", "to": "A", "conditions": [{"parameter": "go"}]}]}]})";
} // namespace

TEST_F(AnimatorTest, ATriggerSetDuringATransitionWaitsAndIsThenConsumedOnce)
{
    Animator& a = Make(kChain);
    EXPECT_TRUE(a.CurrentStateIs("A"));
    a.SetTrigger("go");
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.NextStateName(), "B");
    EXPECT_FALSE(a.GetBool("go")) << "taking the transition consumed the trigger";

    a.SetTrigger("go");
    // The step that takes a transition does not advance it, so 0.2 s of the 0.5 s have passed
    // here. The step of 0.3 s below completes it.
    a.Step(0.2f);
    EXPECT_TRUE(a.CurrentStateIs("A")) << "the source plays on until the transition ends";
    EXPECT_TRUE(a.GetBool("go")) << "nothing evaluates triggers during a transition";
    a.Step(0.3f);
    EXPECT_TRUE(a.CurrentStateIs("B"));
    EXPECT_FALSE(a.IsInTransition());

    // The trigger set during the transition is still pending, so the first step after arriving in
    // B takes it on to C.
    a.Step(0.1f);
    EXPECT_TRUE(a.CurrentStateIs("C"));
    EXPECT_FALSE(a.GetBool("go"));
    StepFor(a, 1.0f);
    EXPECT_TRUE(a.CurrentStateIs("C")) << "consumed once: it did not go on around to A";

    // Resetting before the next step withdraws the trigger, as setting it only marks the parameter
    // and moves nothing by itself.
    a.SetTrigger("go");
    a.ResetTrigger("go");
    StepFor(a, 0.5f);
    EXPECT_TRUE(a.CurrentStateIs("C"));
}

TEST_F(AnimatorTest, AnExitTimeTransitionMovesOnAfterTheLengthScaledBySpeed)
{
    struct Case
    {
        float length, stateSpeed, animatorSpeed;
        int frames; // at 60 frames a second
    };
    // The expected count is length / (stateSpeed * animatorSpeed) * 60. For the fourth case that
    // is 2 / (0.5 * 2) = 2 s, or 120 frames. The transition gives no exitTime, so it leaves at the
    // end of the pass.
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 60},
                          {1.0f, 2.0f, 1.0f, 30},
                          {0.5f, 1.0f, 0.5f, 60},
                          {2.0f, 0.5f, 2.0f, 120},
                          {0.25f, 1.0f, 1.0f, 15}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.length << " s at " << c.stateSpeed << " x " << c.animatorSpeed);
        Animator& a =
            Make(R"({"layers": [{"states": [{"name": "In", "length": )" + std::to_string(c.length) + R"(, "speed": )" +
                 std::to_string(c.stateSpeed) +
                 R"(}, {"name": "Idle"}], "transitions": [{"from": "In", "to": "Idle", "hasExitTime": true}]}]})");
        a.speed = c.animatorSpeed;
        int frames = 0;
        // The cap ends the loop if the state is never left, so the test fails on the count instead
        // of hanging.
        while (a.CurrentStateIs("In") && frames < 1000)
        {
            a.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }

    // A looping state leaves at its exit point of the pass in which the condition holds.
    Animator& loop = Make(R"({"parameters": [{"name": "stop", "type": "Bool"}],
        "layers": [{"states": [{"name": "Pump", "length": 1, "loop": true}, {"name": "Still"}],
        "transitions": [{"from": "Pump", "to": "Still", "hasExitTime": true, "exitTime": 0.5,
                         "conditions": [{"parameter": "stop"}]}]}]})");
    // At 0.7 s the exit point at 0.5 is already behind. After another 0.7 s the state is at 1.4,
    // still short of the next exit point, and the last 0.15 s brings it to 1.55.
    StepFor(loop, 0.7f);
    loop.SetBool("stop", true);
    StepFor(loop, 0.7f);
    EXPECT_TRUE(loop.CurrentStateIs("Pump")) << "waits for the next pass's exit point at 1.5";
    StepFor(loop, 0.15f);
    EXPECT_TRUE(loop.CurrentStateIs("Still"));
}

TEST_F(AnimatorTest, OnAPausedGameOnlyRealTimeAnimatorsRunOn)
{
    const std::string json = R"({"layers": [{"states": [{"name": "In", "length": 0.5}, {"name": "Idle"}],
        "transitions": [{"from": "In", "to": "Idle", "hasExitTime": true}]}]})";
    Animator& gameTime = Make(json, "GameTime");
    Animator& realTime = Make(json, "RealTime");
    realTime.updateMode = AnimatorUpdateMode::UnscaledTime;
    // One frame at normal time scale moves both animators by 1/60 s. Against a length of 0.5 s
    // that is a normalized time of 1/30, the value the paused animator must still show a second
    // later.
    game.RunFrames(1);
    Time::SetTimeScale(0.0f);
    game.RunSeconds(1.0);
    EXPECT_TRUE(gameTime.CurrentStateIs("In"));
    EXPECT_NEAR(gameTime.CurrentStateNormalizedTime(), 1.0f / 30.0f, 1e-4f) << "only the unpaused first frame";
    EXPECT_TRUE(realTime.CurrentStateIs("Idle"));
    Time::SetTimeScale(1.0f);
    // Half a second is enough to finish the 0.5 s state, since the first frame already counted
    // towards it.
    game.RunSeconds(0.5);
    EXPECT_TRUE(gameTime.CurrentStateIs("Idle"));

    // Disabled animators do not run at all.
    gameTime.Play("In");
    // Playing "In" first puts the animator in a state it would leave after 0.5 s, so a full second
    // without change shows that it did not run.
    gameTime.SetEnabled(false);
    game.RunSeconds(1.0);
    EXPECT_TRUE(gameTime.CurrentStateIs("In"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassOnTheObjectsHandlers)
{
    Animator& a = Make(R"({"layers": [{"states": [
        {"name": "Loop", "length": 0.5, "loop": true,
         "events": [{"time": 0, "function": "OnTick", "intParameter": 0}, {"time": 0.5, "function": "OnTick", "intParameter": 1}]},
        {"name": "Once", "length": 0.5, "events": [{"time": 1, "function": "OnShown", "stringParameter": "done"}]}]}]})");
    // The recorder is added after the controller was set, so handlers have to be found on
    // components that arrive later.
    auto& recorder = a.GetGameObject().AddComponent<EventRecorder>();
    StepFor(a, 55 * kFrame);
    // 0.92 s of a 0.5 s loop: two starts (0, 0.5 s) and two middles (0.25, 0.75 s).
    EXPECT_EQ(recorder.ticks, (std::vector<int>{0, 1, 0, 1}));

    recorder.ticks.clear();
    // The jump runs from about 0.92 s to 2.42 s and crosses the middles at 1.25, 1.75 and 2.25 s.
    // An event must fire for each pass crossed, not once per step.
    a.Step(1.5f); // one long frame crosses three passes' middles
    EXPECT_EQ(std::count(recorder.ticks.begin(), recorder.ticks.end(), 1), 3);

    a.Play("Once");
    // Two seconds are four times the state's length. It does not loop, so its end event at time 1
    // must not repeat while the state stays there.
    StepFor(a, 2.0f);
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{"done"})) << "the end of a state that stays there fires once";

    // Handlers registered for a base class run on derived components; without any, one warning.
    Animator& b =
        Make(R"({"layers": [{"states": [{"name": "S", "events": [{"time": 0.5, "function": "OnTick", "intParameter": 7},
        {"time": 0.6, "function": "NobodyListens"}]}]}]})",
             "B");
    auto& derived = b.GetGameObject().AddComponent<DerivedRecorder>();
    LogCapture log;
    StepFor(b, 1.0f);
    // The second run passes both events again. The handler is called a second time, while the
    // missing handler must not produce a second warning.
    b.Play("S");
    StepFor(b, 1.0f);
    EXPECT_EQ(derived.ticks, (std::vector<int>{7, 7}));
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.text.find("NobodyListens") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, ChannelsPopInIdleDisappearAndHoldFinished)
{
    Animator& a = Make(R"({"parameters": [{"name": "Disappear"}],
      "layers": [{"defaultState": "PopUpIn", "states": [
        {"name": "PopUpIn", "length": 0.4, "channels": [
            {"property": "scale", "from": 0.6, "to": 1, "ease": "OutBack"},
            {"property": "alpha", "from": 0, "to": 1}]},
        {"name": "PopUpIdle", "loop": true},
        {"name": "Disappear", "length": 0.3, "channels": [
            {"property": "scale", "from": 1, "to": 0.6, "ease": "InBack"},
            {"property": "alpha", "from": 1, "to": 0}]},
        {"name": "Finished", "channels": [{"property": "alpha", "value": 0}]}],
      "transitions": [
        {"from": "PopUpIn", "to": "PopUpIdle", "hasExitTime": true},
        {"from": "Any", "to": "Disappear", "conditions": [{"parameter": "Disappear"}]},
        {"from": "Disappear", "to": "Finished", "hasExitTime": true}]}]})");
    // Scale lives on the Transform and alpha on a CanvasGroup. Make adds no CanvasGroup, so the
    // one found here came with the alpha channel.
    Transform& t = a.GetTransform();
    CanvasGroup* group = a.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << "an alpha channel brings its CanvasGroup";
    // The first pose shows as soon as it is enabled.
    EXPECT_NEAR(t.LocalScale().x, 0.6f, 1e-5f);
    EXPECT_NEAR(group->AnimatedAlpha(), 0.0f, 1e-5f);

    // 0.2 s of 0.4 s is a normalized time of 0.5. The scale goes from 0.6 to 1, so the eased half
    // is applied to a span of 0.4; alpha names no ease and is linear. One scale number is uniform,
    // so z follows x.
    StepFor(a, 0.2f);
    EXPECT_NEAR(t.LocalScale().x, 0.6f + 0.4f * EaseValue(Ease::OutBack, 0.5f), 1e-4f);
    EXPECT_NEAR(t.LocalScale().z, 0.6f + 0.4f * EaseValue(Ease::OutBack, 0.5f), 1e-4f);
    EXPECT_NEAR(group->AnimatedAlpha(), 0.5f, 1e-4f);
    // Now 0.45 s have passed, beyond the 0.4 s length. The idle state has no channels, and scale
    // and alpha must still read 1.
    StepFor(a, 0.25f);
    EXPECT_TRUE(a.CurrentStateIs("PopUpIdle"));
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(group->AnimatedAlpha(), 1.0f, 1e-5f);

    a.SetTrigger("Disappear");
    StepFor(a, 0.15f);
    EXPECT_TRUE(a.CurrentStateIs("Disappear"));
    // Together with the previous 0.15 s this passes the 0.3 s length. Finished then holds alpha at
    // 0 with a constant channel for as long as it is current.
    StepFor(a, 0.2f);
    EXPECT_TRUE(a.CurrentStateIs("Finished"));
    EXPECT_NEAR(group->AnimatedAlpha(), 0.0f, 1e-5f);
    StepFor(a, 1.0f);
    EXPECT_TRUE(a.CurrentStateIs("Finished"));
    EXPECT_NEAR(group->EffectiveAlpha(), 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, ChannelsPulseOffsetAndBlendWithoutDrifting)
{
    Animator& a = Make(R"({"parameters": [{"name": "fade", "type": "Bool"}],
      "layers": [{"states": [
        {"name": "Pump", "length": 0.6, "loop": true, "channels": [
            {"property": "scale", "keys": [[0, 1], [0.5, 1.1, "InOutSine"], [1, 1, "InOutSine"]]},
            {"property": "position", "value": [0, 100]}]},
        {"name": "Gone", "channels": [{"property": "alpha", "value": 0}]}],
      "transitions": [{"from": "Pump", "to": "Gone", "duration": 0.2, "conditions": [{"parameter": "fade"}]}]}]})");
    RectTransform* rect = a.GetComponent<RectTransform>();
    rect->sizeDelta = {200, 100};
    // 0.15 s of 0.6 s is a normalized time of 0.25, halfway between the keys at 0 and 0.5, hence
    // the ease at 0.5 over a span of 0.1.
    StepFor(a, 0.15f);
    EXPECT_NEAR(a.GetTransform().LocalScale().x, 1.0f + 0.1f * EaseValue(Ease::InOutSine, 0.5f), 1e-4f);
    // 0.9 s in total is 1.5 passes, so the loop stands on its middle key of 1.1.
    StepFor(a, 0.75f); // 1.5 passes
    EXPECT_NEAR(a.GetTransform().LocalScale().x, 1.1f, 1e-4f);

    // A UI position channel offsets the drawn rect, not the authored anchored position.
    UiSystem::LayoutAll();
    EXPECT_NEAR(rect->ScreenRect().Center().y, 960.0f + 100.0f, 0.01f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
    // Stepping and laying out repeatedly would show an offset fed back into the anchored position,
    // as it would then grow by 100 each round.
    for (int i = 0; i < 5; ++i)
    {
        a.Step(kFrame);
        UiSystem::LayoutAll();
    }
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0)) << "the offset does not leak into the layout";

    // Someone else scales the object: that becomes the base the pulse multiplies.
    const float before = a.GetTransform().LocalScale().x;
    a.GetTransform().SetLocalScale({2, 2, 1});
    const float baseX = 2.0f / before;
    a.Step(kFrame);
    const float pulse = a.GetTransform().LocalScale().y / (2.0f / before);
    EXPECT_NEAR(a.GetTransform().LocalScale().x / baseX, pulse, 1e-4f);

    // A cross-fade blends the two states' values.
    a.SetBool("fade", true);
    // This step only takes the transition. The next one covers 0.1 s of its 0.2 s, so the blend is
    // exactly half. Pump has no alpha channel and counts as fully opaque, which gives 0.5 between
    // 1 and 0.
    a.Step(kFrame);
    a.Step(0.1f);
    CanvasGroup* group = a.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_NEAR(group->AnimatedAlpha(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ConditionsCompareParametersByMode)
{
    struct Case
    {
        const char* type;
        const char* mode;
        // Written into the JSON even for Bool rows, whose modes If and IfNot look only at the
        // value.
        float threshold;
        const char* setter; // which value to set
        float value;
        bool passes;
    };
    // Greater is strict, which the rows with a value equal to the threshold pin down for both
    // number types.
    const Case cases[] = {
        {"Int", "Greater", 2, "int", 3, true},
        {"Int", "Greater", 2, "int", 2, false},
        {"Int", "Less", 2, "int", 1, true},
        {"Int", "Equals", 2, "int", 2, true},
        {"Int", "Equals", 2, "int", 3, false},
        {"Int", "NotEqual", 2, "int", 3, true},
        {"Float", "Greater", 0.5f, "float", 0.6f, true},
        {"Float", "Greater", 0.5f, "float", 0.5f, false},
        {"Float", "Less", 0.5f, "float", 0.4f, true},
        {"Bool", "If", 0, "bool", 1, true},
        {"Bool", "IfNot", 0, "bool", 0, true},
        {"Bool", "IfNot", 0, "bool", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.mode << " " << c.threshold << " with " << c.value);
        Animator& a = Make(std::string(R"({"parameters": [{"name": "p", "type": ")") + c.type +
                           R"("}], "layers": [{"states": [{"name": "Idle"}, {"name": "Hit"}],
                "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"parameter": "p", "mode": ")" +
                           c.mode + R"(", "threshold": )" + std::to_string(c.threshold) + "}]}]}]}");
        // The setter has to fit the parameter's type, because a mismatched one is refused with a
        // warning. The float value is cast for Int, and for Bool anything but 0 means true.
        if (std::string(c.setter) == "int")
            a.SetInteger("p", static_cast<int>(c.value));
        else if (std::string(c.setter) == "float")
            a.SetFloat("p", c.value);
        else
            a.SetBool("p", c.value != 0.0f);
        // The transition has no duration, so a passing condition reaches Hit within this one step.
        a.Step(kFrame);
        EXPECT_EQ(a.CurrentStateIs("Hit"), c.passes);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsAndRestartingWhenEnabled)
{
    const std::string json = R"({"parameters": [{"name": "hit"}, {"name": "count", "type": "Int", "value": 5}],
      "layers": [{"states": [{"name": "Idle", "loop": true}, {"name": "Hurt", "length": 0.5}],
        "transitions": [{"from": "Any", "to": "Hurt", "conditions": [{"parameter": "hit"}], "canTransitionToSelf": SELF},
                        {"from": "Hurt", "to": "Idle", "hasExitTime": true}]}]})";
    // Fills in the SELF marker, which is not valid JSON by itself, so the text must go through
    // here before it is parsed.
    auto with = [&](bool self) {
        std::string s = json;
        s.replace(s.find("SELF"), 4, self ? "true" : "false");
        return s;
    };
    Animator& a = Make(with(false));
    a.SetTrigger("hit");
    a.Step(kFrame);
    EXPECT_TRUE(a.CurrentStateIs("Hurt"));
    // 0.2 s of 0.5 s is 0.4, and the extra frame below takes it past that. A restart would have
    // dropped the time to near 0.
    StepFor(a, 0.2f);
    a.SetTrigger("hit");
    a.Step(kFrame);
    EXPECT_TRUE(a.CurrentStateIs("Hurt"));
    EXPECT_GT(a.CurrentStateNormalizedTime(), 0.4f) << "no restart of the state it is in";
    EXPECT_TRUE(a.GetBool("hit")) << "and the trigger waits";

    Animator& b = Make(with(true), "Self");
    b.SetTrigger("hit");
    b.Step(kFrame);
    StepFor(b, 0.2f);
    b.SetTrigger("hit");
    b.Step(kFrame);
    EXPECT_LT(b.CurrentStateNormalizedTime(), 0.1f) << "restarted";
    EXPECT_FALSE(b.GetBool("hit"));

    // Enabled again: back to the default state with default parameters...
    b.SetInteger("count", 9);
    b.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(true);
    EXPECT_TRUE(b.CurrentStateIs("Idle"));
    EXPECT_EQ(b.GetInteger("count"), 5);
    // ...unless told to keep its state.
    b.keepStateOnDisable = true;
    b.Play("Hurt");
    b.SetInteger("count", 9);
    // This disables the component, whereas the lines above deactivated the whole object. Play and
    // SetInteger come first so that there is a state and a value to keep.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_TRUE(b.CurrentStateIs("Hurt"));
    EXPECT_EQ(b.GetInteger("count"), 9);
}

TEST_F(AnimatorTest, UnknownParametersAndMissingControllersAreHarmless)
{
    Animator& a = Make(kChain);
    LogCapture log;
    a.SetTrigger("nope");
    // "go" exists but is a Trigger, so this covers a mismatched type as opposed to an unknown
    // name.
    a.SetFloat("go", 1.0f);
    EXPECT_TRUE(log.Contains("parameter 'nope' does not exist", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("SetFloat on parameter 'go'", LogLevel::Warning));
    EXPECT_FALSE(a.HasParameter("nope"));
    EXPECT_TRUE(a.HasParameter("go"));

    GameObject& bare = GameObject::Create("Bare");
    // No controller is ever set here, so there are no layers, and setters and Step have nothing to
    // work on.
    Animator& empty = bare.AddComponent<Animator>();
    empty.SetTrigger("go");
    empty.Step(1.0f);
    EXPECT_EQ(empty.CurrentStateName(), "");
    // The current state's name is empty, yet asking for an empty name must still give false,
    // because layer 0 does not exist.
    EXPECT_FALSE(empty.CurrentStateIs(0, ""));
    EXPECT_EQ(empty.LayerCount(), 0);
}
