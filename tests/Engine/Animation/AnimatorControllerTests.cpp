/*
 * Checks how controller JSON turns into layers, states, channels, transitions and events, and how
 * bad JSON is reported. The tests build their text with Controller or write it out by hand, then
 * hand it to AnimatorController::Parse, which either returns a controller to inspect or throws a
 * ContentError. An error carries the file, the path of the offending field and the problem, and
 * the tests compare these parts separately. The last test goes through ValidateContent instead,
 * which collects errors from files on disk rather than throwing the first one.
 */
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Support/HeadlessGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Wraps the given JSON fragments in a controller with a single layer, so expected field paths
// start with layers[0] unless the fault lies in the parameters. By default it declares "go"
// without a type, which parses as a Trigger, and an Int "n"; the mode cases further down rely on
// both types.
std::string Controller(const std::string& states, const std::string& transitions = "[]",
                       const std::string& parameters = R"([{"name": "go"}, {"name": "n", "type": "Int"}])")
{
    return R"({"parameters": )" + parameters + R"(, "layers": [{"states": )" + states + R"(, "transitions": )" +
           transitions + "}]}";
}
} // namespace

TEST(AnimatorController, ParsesStatesTransitionsAndChannelForms)
{
    auto c = AnimatorController::Parse(Controller(
        R"([{"name": "In", "length": 0.5, "channels": [
                {"property": "scale", "from": [0.5, 0.5], "to": 1, "ease": "OutBack", "start": 0.2},
                {"property": "color", "path": "Icon", "value": "#FF000080"},
                {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90, "ease": "InSine"}]}],
            "events": [{"time": 0.9, "function": "B"}, {"time": 0.1, "function": "A"}]},
           {"name": "Idle", "loop": true}])",
        R"([{"from": "In", "to": "Idle", "hasExitTime": true, "exitTime": 0.8, "duration": 0.1},
            {"from": "AnyState", "to": "In", "conditions": [{"parameter": "go"}, {"parameter": "n", "mode": "Greater", "threshold": 1}]}])"));
    ASSERT_EQ(c->layers.size(), 1u);
    const AnimatorLayer& layer = c->layers[0];
    EXPECT_EQ(layer.name, "Base Layer");
    // The JSON names no default state, so the first state is used.
    EXPECT_EQ(layer.defaultState, 0);
    ASSERT_EQ(layer.states.size(), 2u);
    const AnimatorState& in = layer.states[0];
    EXPECT_EQ(in.length, 0.5f);
    ASSERT_EQ(in.channels.size(), 3u);
    // from/to become two keys; a 2D scale keeps z at 1; a single number is uniform.
    EXPECT_EQ(in.channels[0].keys.size(), 2u);
    // The channel's "start" of 0.2 becomes the time of the first key. Evaluating at 0 therefore
    // falls before that key and must hold its value, which is why the next check expects the
    // "from" scale.
    EXPECT_EQ(in.channels[0].keys[0].time, 0.2f);
    EXPECT_EQ(in.channels[0].Evaluate(0.0f), (std::array<float, 4>{0.5f, 0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(in.channels[0].Evaluate(1.0f), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 0.0f}));
    // A single rotation number lands in component 2, the z angle. The ease sits on the second key
    // and shapes the stretch leading up to it, so halfway gives 90 times InSine of 0.5.
    EXPECT_NEAR(in.channels[2].Evaluate(0.5f)[2], 90.0f * EaseValue(Ease::InSine, 0.5f), 1e-4f);
    // The last two hex digits are alpha: 0x80 is 128, stored as 128/255. A constant "value" reads
    // the same at whatever time is asked for.
    EXPECT_NEAR(in.channels[1].Evaluate(0.3f)[3], 128.0f / 255.0f, 1e-4f);
    ASSERT_EQ(c->bindings.size(), 3u);
    EXPECT_EQ(c->bindings[1].path, "Icon");
    EXPECT_EQ(c->bindings[1].property, AnimatedProperty::Color);
    EXPECT_EQ(in.events[0].function, "A") << "events are kept in time order";
    // A transition is stored with the state it leaves. One from AnyState has no such state, so it
    // is kept on the layer.
    ASSERT_EQ(in.transitions.size(), 1u);
    EXPECT_EQ(in.transitions[0].exitTime, 0.8f);
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    EXPECT_EQ(layer.anyStateTransitions[0].conditions[1].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(c->FindParameter("n"), 1);
    EXPECT_EQ(c->FindState(0, "Idle"), 1);
}

TEST(AnimatorController, BadContentNamesTheFieldAndTheProblem)
{
    struct Case
    {
        std::string json;
        std::string field;
        std::string problem;
    };
    const std::string ok = R"([{"name": "A"}, {"name": "B"}])";
    // Each entry breaks one thing in otherwise valid JSON. The field must be the full path with
    // indexes counted from 0, so a duplicate name is blamed on states[1], the second use. When no
    // single key is at fault, as with a transition that lacks both conditions and an exit time,
    // the path stops at the enclosing object.
    const Case cases[] = {
        {Controller(ok, R"([{"from": "A", "to": "Nowhere", "hasExitTime": true}])"), "layers[0].transitions[0].to",
         "no state 'Nowhere'"},
        {Controller(ok, R"([{"from": "Elsewhere", "to": "B", "hasExitTime": true}])"), "layers[0].transitions[0].from",
         "no state 'Elsewhere'"},
        {Controller(ok, R"([{"from": "A", "to": "B", "conditions": [{"parameter": "gone"}]}])"),
         "layers[0].transitions[0].conditions[0].parameter", "no parameter 'gone'"},
        {Controller(ok, R"([{"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "Greater"}]}])"),
         "layers[0].transitions[0].conditions[0].mode", "does not apply to the Trigger parameter 'go'"},
        {Controller(ok, R"([{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "If"}]}])"),
         "layers[0].transitions[0].conditions[0].mode", "does not apply to the Int parameter 'n'"},
        {Controller(ok, R"([{"from": "A", "to": "B"}])"), "layers[0].transitions[0]", "needs conditions"},
        {Controller(R"([{"name": "A", "channels": [{"property": "scale", "from": 0, "to": 1, "ease": "Bouncy"}]}])"),
         "layers[0].states[0].channels[0].ease", "unknown ease 'Bouncy'"},
        {Controller(R"([{"name": "A", "channels": [{"property": "size", "value": 1}]}])"),
         "layers[0].states[0].channels[0].property", "unknown property 'size'"},
        {Controller(R"([{"name": "A", "channels": [{"property": "alpha", "value": 1, "keys": [[0, 1]]}]}])"),
         "layers[0].states[0].channels[0]", "exactly one of"},
        {Controller(R"([{"name": "A", "channels": [{"property": "position", "value": [1, 2, 3, 4]}]}])"),
         "layers[0].states[0].channels[0].value", "expected 2 to 3 numbers"},
        {Controller(R"([{"name": "A", "lenght": 2}])"), "layers[0].states[0].lenght", "unknown field"},
        {Controller(R"([{"name": "A", "length": 0}])"), "layers[0].states[0].length", "above 0"},
        {Controller(R"([{"name": "A"}, {"name": "A"}])"), "layers[0].states[1].name", "defined twice"},
        {Controller(R"([{"name": "A", "events": [{"time": 1.5, "function": "F"}]}])"),
         "layers[0].states[0].events[0].time", "[0, 1]"},
        {Controller(R"([{"name": "A", "events": [{"time": 0.5}]}])"), "layers[0].states[0].events[0].function",
         "required"},
        {Controller("[]"), "layers[0].states", "at least one state"},
        {R"({"layers": []})", "layers", "at least one layer"},
        {Controller(ok, "[]", R"([{"name": "x", "type": "Vector"}])"), "parameters[0].type", "unknown parameter type"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        try
        {
            // The second argument only labels the source; no such file is read. It has to come
            // back unchanged in the error's file.
            AnimatorController::Parse(c.json, "Animators/Test.json");
            ADD_FAILURE() << "no error";
        }
        catch (const ContentError& e)
        {
            EXPECT_EQ(e.file, "Animators/Test.json");
            EXPECT_EQ(e.field, c.field);
            // The problem is matched as a substring, so the wording around it may change, while
            // file and field must match exactly.
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
        }
    }
}

TEST(AnimatorController, TheValidatorClaimsTheAnimatorsFolder)
{
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Animators");
    {
        // The inner scope closes both streams, which flushes them to disk before the validator
        // reads the files.
        std::ofstream good(dir.Path() / "Animators" / "Good.json");
        good << R"({"layers": [{"states": [{"name": "A"}]}]})";
        std::ofstream bad(dir.Path() / "Animators" / "Bad.json");
        bad << R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "hasExitTime": true}]}]})";
    }
    // The folder holds nothing but Animators, and the partial scope must not complain about the
    // rest. The single expected error comes from the unknown state "Z", so Good.json must add
    // none.
    std::vector<ContentError> errors = ValidateContent(dir.Path(), ValidationScope::PartialTree);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Animators/Bad.json");
    EXPECT_EQ(errors[0].field, "layers[0].transitions[0].to");
}
