/*
 * Compiles animator controllers from JSON and samples their channels. CompileController reads the
 * parameters first, then each layer's states and after them its transitions, turning names into
 * indices so that conditions, destinations and channels refer to array positions. Channels share
 * one binding list that grows across the whole controller, and a closing pass gives each state a
 * lookup table over that list. Parse failures are thrown from helpers nested in At calls, which
 * carry the field being read; Parse turns them into ContentError, while Load lets them pass. The
 * finished controller is handed out as a shared pointer to const, so its indices stay valid.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/NamedEnum.h"
#include "Engine/Content/Record.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

SPIRE_ASSET(Engine::AnimatorController, "Animators/")

namespace
{
constexpr auto kEases = std::to_array<EnumName<Ease>>({
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"OutElastic", Ease::OutElastic},
});
// Used in both directions: FindEnum reads the "type" of a parameter through it, and ParseCondition
// turns a type back into its name for an error message.
constexpr auto kParameterTypes = std::to_array<EnumName<AnimatorParameterType>>({
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
});
} // namespace

// `out` is written only when the name is known, so a caller's default survives a failed lookup.
bool TryParseEase(std::string_view name, Ease& out)
{
    const std::optional<Ease> found = FindEnum(kEases, name);
    if (found)
        out = *found;
    return found.has_value();
}

// Holds the first key's value up to its time and the last key's value from its time on, and blends
// between neighbouring keys in the middle. The search relies on keys being in time order, which
// ParseChannel enforces. Without keys the result is all zeros.
std::array<float, 4> AnimationChannel::Evaluate(float t) const
{
    if (keys.empty())
        return {};
    if (t <= keys.front().time || keys.size() == 1)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    // Finds the segment that contains t. The bound i + 2 < size keeps keys[i + 1] valid. Using >=
    // steps past keys that share a time, which makes a jump: with keys at 0, 0.5, 0.5 and 1, t =
    // 0.5 ends at i = 2 and so starts from the second of the pair.
    size_t i = 0;
    while (i + 2 < keys.size() && t >= keys[i + 1].time)
        ++i;
    const ChannelKey& a = keys[i];
    const ChannelKey& b = keys[i + 1];
    const float span = b.time - a.time;
    // Position inside the segment, from 0 to 1: keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4 =
    // 0.25. The test on span keeps a segment of no length from dividing by zero.
    const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    // The ease belongs to the key being approached, so the first key's ease has no effect. The
    // blend below does not clamp e, so an ease that overshoots carries the value past the key.
    const float e = EaseValue(b.ease, u);
    std::array<float, 4> v{};
    for (size_t k = 0; k < 4; ++k)
        v[k] = a.value[k] + (b.value[k] - a.value[k]) * e;
    return v;
}

// Linear search by exact name, returning -1 when there is none. CompileController also calls it
// while the list is still being filled, to refuse a second parameter of the same name; conditions
// store the index it returns.
int AnimatorController::FindParameter(std::string_view name) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// An out-of-range layer gives -1, the same answer as an unknown state. State names are unique only
// within a layer, which is why the layer is needed.
int AnimatorController::FindState(int layer, std::string_view name) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace
{
using Content::At;
using Content::Fail;

// Callers put the default into `out` before the call.
template <class T> void Optional(const Json& json, std::string_view key, T& out)
{
    Content::ReadRecordField(json, key, out);
}

// Throws with an empty path because callers run it inside At with the same key, which is where the
// field name comes from.
const Json& RequiredField(const Json& json, std::string_view key)
{
    auto it = json.find(key);
    if (it == json.end())
        throw FieldError({}, "required");
    return *it;
}

// An empty string is refused like an absent key, so names used for lookups and event handlers
// always have text.
std::string RequiredName(const Json& json, std::string_view key)
{
    std::string name;
    At(key, [&] {
        FieldCodec<std::string>::Read(RequiredField(json, key), name);
        if (name.empty())
            Fail("must not be empty");
    });
    return name;
}

// An absent key counts as an empty list, so callers that need at least one element check that
// themselves. A key that holds something other than an array is an error. Each element runs inside
// its own At with its index, so a failure in f is tied to that element.
template <class F> void ForEach(const Json& json, std::string_view key, F&& f)
{
    auto it = json.find(key);
    if (it == json.end())
        return;
    At(key, [&] {
        if (!it->is_array())
            Fail("expected an array, got " + Content::Describe(*it));
        for (size_t i = 0; i < it->size(); ++i)
            At("[" + std::to_string(i) + "]", [&] { f((*it)[i]); });
    });
}

float NumberOf(const Json& json)
{
    float v = 0.0f;
    FieldCodec<float>::Read(json, v);
    return v;
}

AnimatedProperty ParseProperty(const Json& json)
{
    std::string name;
    FieldCodec<std::string>::Read(json, name);
    if (name == "position")
        return AnimatedProperty::Position;
    if (name == "rotation")
        return AnimatedProperty::Rotation;
    if (name == "scale")
        return AnimatedProperty::Scale;
    if (name == "alpha")
        return AnimatedProperty::Alpha;
    if (name == "color")
        return AnimatedProperty::Color;
    // No return follows, so Fail must throw.
    Fail("unknown property '" + name + "' (position, rotation, scale, alpha, color)");
}

// Packs a value of any property into four floats, with the layout set by the property: alpha uses
// only the first, color uses r, g, b, a, and the others use x, y, z. Components that are not given
// stay 0, apart from the z of a scale.
std::array<float, 4> ParseValue(const Json& json, AnimatedProperty property)
{
    std::array<float, 4> v{};
    // Accepts an array of lo to hi numbers and writes them from v[0] on. Slots past the array's
    // end keep what they held, so a default has to be stored before the call.
    auto numbers = [&](size_t lo, size_t hi) {
        if (!json.is_array() || json.size() < lo || json.size() > hi)
            Fail("expected " + std::to_string(lo) + (lo == hi ? "" : " to " + std::to_string(hi)) + " numbers, got " +
                 Content::Describe(json));
        for (size_t i = 0; i < json.size(); ++i)
            At("[" + std::to_string(i) + "]", [&] { v[i] = NumberOf(json[i]); });
    };
    switch (property)
    {
        case AnimatedProperty::Alpha:
            v[0] = NumberOf(json);
            break;
        case AnimatedProperty::Color: {
            Color c;
            from_json(json, c);
            v = {c.r, c.g, c.b, c.a};
            break;
        }
        case AnimatedProperty::Scale:
            // A single number scales all axes alike: 2 becomes {2, 2, 2, 0}.
            if (json.is_number())
                v = {NumberOf(json), NumberOf(json), NumberOf(json), 0.0f};
            else
            {
                // Set before reading, so that [2, 3] gives {2, 3, 1, 0}; a z of 0 would flatten
                // the object. A third number overwrites it.
                v[2] = 1.0f;
                numbers(2, 3);
            }
            break;
        case AnimatedProperty::Rotation:
            if (json.is_number())
                v[2] = NumberOf(json); // a UI object turns about z
            else
                numbers(3, 3);
            break;
        case AnimatedProperty::Position:
            // Two numbers leave z at 0.
            numbers(2, 3);
            break;
    }
    return v;
}

Ease ParseEaseName(const Json& json)
{
    std::string name;
    FieldCodec<std::string>::Read(json, name);
    Ease ease = Ease::Linear;
    if (!TryParseEase(name, ease))
        Fail("unknown ease '" + name + "' (known: " + KnownEnumNames(kEases) + ")");
    return ease;
}

// Reads either the short array form, such as [0.5, 1, "OutQuad"], or an object with named fields.
// The property is passed along because it decides how the value is read. Time order is checked by
// ParseChannel, which sees the neighbouring keys.
ChannelKey ParseKey(const Json& json, AnimatedProperty property)
{
    ChannelKey key;
    if (json.is_array())
    {
        if (json.size() < 2 || json.size() > 3)
            Fail("expected a key [time, value] or [time, value, ease], got " + Content::Describe(json));
        At("[0]", [&] { key.time = NumberOf(json[0]); });
        At("[1]", [&] { key.value = ParseValue(json[1], property); });
        if (json.size() == 3)
            At("[2]", [&] { key.ease = ParseEaseName(json[2]); });
    }
    else
    {
        Content::CheckRecordKeys(json, {"time", "value", "ease"}, "ChannelKey");
        Optional(json, "time", key.time);
        At("value", [&] { key.value = ParseValue(RequiredField(json, "value"), property); });
        if (auto it = json.find("ease"); it != json.end())
            At("ease", [&] { key.ease = ParseEaseName(*it); });
    }
    return key;
}

// Returns the index of the path and property pair, adding it on first use. States and layers that
// animate the same thing therefore share one index. Entries are only appended, so indices already
// stored in channels remain correct.
int BindingIndex(AnimatorController& c, const std::string& path, AnimatedProperty property)
{
    for (size_t i = 0; i < c.bindings.size(); ++i)
        if (c.bindings[i].path == path && c.bindings[i].property == property)
            return static_cast<int>(i);
    c.bindings.push_back({path, property});
    return static_cast<int>(c.bindings.size() - 1);
}

// Reduces the three ways to write a channel to a list of keys in time order with at least one
// entry, which is the form Evaluate expects.
AnimationChannel ParseChannel(const Json& json, AnimatorController& controller)
{
    Content::CheckRecordKeys(json, {"property", "path", "value", "from", "to", "start", "end", "ease", "keys"},
                             "AnimationChannel");
    AnimatedProperty property{};
    At("property", [&] { property = ParseProperty(RequiredField(json, "property")); });
    std::string path;
    Optional(json, "path", path);

    AnimationChannel channel;
    channel.binding = BindingIndex(controller, path, property);
    // Either of "from" and "to" selects that form, so giving just one is reported as the other
    // being required, not as a channel without a value.
    const bool hasValue = json.contains("value"), hasFrom = json.contains("from") || json.contains("to"),
               hasKeys = json.contains("keys");
    if (static_cast<int>(hasValue) + static_cast<int>(hasFrom) + static_cast<int>(hasKeys) != 1)
        Fail("a channel needs exactly one of \"value\", \"from\"/\"to\" or \"keys\"");
    if (hasValue)
    {
        ChannelKey key;
        At("value", [&] { key.value = ParseValue(json["value"], property); });
        // With one key Evaluate returns its value for every t, so the key's time does not matter.
        channel.keys.push_back(key);
    }
    else if (hasFrom)
    {
        ChannelKey a, b;
        At("from", [&] { a.value = ParseValue(RequiredField(json, "from"), property); });
        At("to", [&] { b.value = ParseValue(RequiredField(json, "to"), property); });
        a.time = 0.0f;
        b.time = 1.0f;
        Optional(json, "start", a.time);
        Optional(json, "end", b.time);
        // The ease goes on the second key, since Evaluate reads it from the key being approached.
        if (auto it = json.find("ease"); it != json.end())
            At("ease", [&] { b.ease = ParseEaseName(*it); });
        // Equal times are allowed and make a switch: with both at 0.5, t = 0.5 still gives "from"
        // and any later t gives "to".
        if (b.time < a.time)
            throw FieldError("end", "comes before \"start\"");
        channel.keys = {a, b};
    }
    else
    {
        ForEach(json, "keys", [&](const Json& k) { channel.keys.push_back(ParseKey(k, property)); });
        if (channel.keys.empty())
            throw FieldError("keys", "needs at least one key");
        // Equal neighbouring times pass, as they express a jump; only a step backwards is refused.
        // The first offending key is named by its index.
        for (size_t i = 1; i < channel.keys.size(); ++i)
            if (channel.keys[i].time < channel.keys[i - 1].time)
                throw FieldError("keys[" + std::to_string(i) + "]", "keys must be in time order");
    }
    return channel;
}

// Takes the controller as mutable because its channels may add bindings to it. Transitions are not
// read here: they sit in the layer and are attached once all of its states exist.
AnimatorState ParseState(const Json& json, AnimatorController& controller)
{
    Content::CheckRecordKeys(json, {"name", "length", "loop", "speed", "channels", "events"}, "AnimatorState");
    AnimatorState state;
    state.name = RequiredName(json, "name");
    Optional(json, "length", state.length);
    Optional(json, "loop", state.loop);
    Optional(json, "speed", state.speed);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(state.length > 0.0f))
        throw FieldError("length", "must be above 0 seconds");
    ForEach(json, "channels", [&](const Json& c) {
        AnimationChannel channel = ParseChannel(c, controller);
        // channelOfBinding has room for one channel per binding, so a second one would silently
        // replace the first.
        for (const AnimationChannel& other : state.channels)
            if (other.binding == channel.binding)
                Fail("a second channel for the same property and path in this state");
        state.channels.push_back(std::move(channel));
    });
    ForEach(json, "events", [&](const Json& e) {
        Content::CheckRecordKeys(e, {"time", "function", "stringParameter", "floatParameter", "intParameter"},
                                 "AnimationEvent");
        AnimationEventDefinition event;
        Optional(e, "time", event.time);
        event.function = RequiredName(e, "function");
        Optional(e, "stringParameter", event.stringParameter);
        Optional(e, "floatParameter", event.floatParameter);
        Optional(e, "intParameter", event.intParameter);
        if (event.time < 0.0f || event.time > 1.0f)
            throw FieldError("time", "must be a normalised time in [0, 1]");
        state.events.push_back(std::move(event));
    });
    // Puts events in time order whatever their order in the JSON. The sort is stable, so events at
    // the same time keep the order in which they were written.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return state;
}

// Resolves the parameter name to an index, so the parameters must have been compiled before. It
// also checks that the mode suits the parameter's type.
AnimatorCondition ParseCondition(const Json& json, const AnimatorController& controller)
{
    Content::CheckRecordKeys(json, {"parameter", "mode", "threshold"}, "AnimatorCondition");
    AnimatorCondition condition;
    std::string name = RequiredName(json, "parameter");
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0)
        throw FieldError("parameter", "no parameter '" + name + "' in this controller");
    // This default suits only Bool and Trigger parameters; a condition on a Float or Int has to
    // name its mode or it is refused below.
    std::string mode = "If";
    Optional(json, "mode", mode);
    Optional(json, "threshold", condition.threshold);
    static constexpr auto modes = std::to_array<EnumName<AnimatorConditionMode>>({
        {"If", AnimatorConditionMode::If},
        {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater},
        {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},
        {"NotEqual", AnimatorConditionMode::NotEqual},
    });
    const std::optional<AnimatorConditionMode> found = FindEnum(modes, mode);
    if (!found)
        throw FieldError("mode", "unknown mode '" + mode + "' (known: " + KnownEnumNames(modes) + ")");
    condition.mode = *found;
    const AnimatorParameterType type = controller.parameters[static_cast<size_t>(condition.parameter)].type;
    const bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    // Bool and Trigger take If and IfNot. Int takes Greater, Less, Equals and NotEqual. Float
    // takes only Greater and Less, so "Equals" on a Float parameter fails here.
    const bool ok =
        boolean ? (condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot)
                : (condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot &&
                   (type == AnimatorParameterType::Int || (condition.mode != AnimatorConditionMode::Equals &&
                                                           condition.mode != AnimatorConditionMode::NotEqual)));
    if (!ok)
        throw FieldError("mode", "'" + mode + "' does not apply to the " +
                                     std::string(NameOfEnum(kParameterTypes, type)) + " parameter '" + name + "'");
    return condition;
}

// Builds the whole controller or throws; a failure leaves nothing behind because the controller is
// a local. The order of the steps matters: parameters before conditions, states before
// transitions, and all layers before the binding tables.
AnimatorController CompileController(const Json& root)
{
    Content::CheckRecordKeys(root, {"parameters", "layers"}, "AnimatorController");
    AnimatorController controller;
    ForEach(root, "parameters", [&](const Json& p) {
        Content::CheckRecordKeys(p, {"name", "type", "value"}, "AnimatorParameter");
        AnimatorParameter parameter;
        parameter.name = RequiredName(p, "name");
        if (controller.FindParameter(parameter.name) >= 0)
            throw FieldError("name", "parameter '" + parameter.name + "' is defined twice");
        std::string type = "Trigger";
        Optional(p, "type", type);
        const std::optional<AnimatorParameterType> known = FindEnum(kParameterTypes, type);
        if (!known)
            throw FieldError("type",
                             "unknown parameter type '" + type + "' (known: " + KnownEnumNames(kParameterTypes) + ")");
        parameter.type = *known;
        // Read after the type, which decides the field that receives the default. A Trigger shares
        // the Bool field.
        if (auto it = p.find("value"); it != p.end())
        {
            At("value", [&] {
                if (parameter.type == AnimatorParameterType::Float)
                    FieldCodec<float>::Read(*it, parameter.defaultFloat);
                else if (parameter.type == AnimatorParameterType::Int)
                    FieldCodec<int>::Read(*it, parameter.defaultInt);
                else
                    FieldCodec<bool>::Read(*it, parameter.defaultBool);
            });
        }
        controller.parameters.push_back(std::move(parameter));
    });

    // ForEach accepts an absent or empty list, so this check comes first. Testing contains before
    // indexing is required, as operator[] on a const Json must not be given an absent key.
    if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty())
        throw FieldError("layers", "a controller needs at least one layer");
    ForEach(root, "layers", [&](const Json& l) {
        Content::CheckRecordKeys(l, {"name", "defaultState", "states", "transitions"}, "AnimatorLayer");
        AnimatorLayer layer;
        layer.name = "Base Layer";
        Optional(l, "name", layer.name);
        ForEach(l, "states", [&](const Json& s) {
            AnimatorState state = ParseState(s, controller);
            for (const AnimatorState& other : layer.states)
                if (other.name == state.name)
                    throw FieldError("name", "state '" + state.name + "' is defined twice in this layer");
            layer.states.push_back(std::move(state));
        });
        if (layer.states.empty())
            throw FieldError("states", "a layer needs at least one state");
        // Searches the layer being built, which is not yet in controller.layers and so is out of
        // reach of AnimatorController::FindState.
        auto findState = [&](const std::string& name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name)
                    return static_cast<int>(i);
            return -1;
        };
        if (l.contains("defaultState"))
        {
            std::string name = RequiredName(l, "defaultState");
            layer.defaultState = findState(name);
            if (layer.defaultState < 0)
                throw FieldError("defaultState", "no state '" + name + "' in this layer");
        }
        // Runs after the states of the layer are complete, so a transition can lead to a state
        // written later in the list.
        ForEach(l, "transitions", [&](const Json& t) {
            Content::CheckRecordKeys(
                t, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"},
                "AnimatorTransition");
            AnimatorTransition transition;
            std::string from = RequiredName(t, "from");
            std::string to = RequiredName(t, "to");
            transition.destination = findState(to);
            if (transition.destination < 0)
                throw FieldError("to", "no state '" + to + "' in this layer");
            ForEach(t, "conditions",
                    [&](const Json& c) { transition.conditions.push_back(ParseCondition(c, controller)); });
            Optional(t, "hasExitTime", transition.hasExitTime);
            Optional(t, "exitTime", transition.exitTime);
            Optional(t, "duration", transition.duration);
            Optional(t, "offset", transition.offset);
            Optional(t, "canTransitionToSelf", transition.canTransitionToSelf);
            // With neither a condition nor an exit time, nothing would say when the transition
            // should be taken.
            if (transition.conditions.empty() && !transition.hasExitTime)
                Fail("a transition needs conditions or \"hasExitTime\": true");
            if (transition.duration < 0.0f)
                throw FieldError("duration", "must not be negative");
            // There is no upper limit, because the normalised time of a looping state goes past 1:
            // 2.5 means halfway through the third pass.
            if (transition.exitTime < 0.0f)
                throw FieldError("exitTime", "must not be negative");
            if (transition.offset < 0.0f || transition.offset > 1.0f)
                throw FieldError("offset", "must be a normalised time in [0, 1]");
            // Tested before the state lookup, so these two names always mean any state here, even
            // if a state bears one of them. Such a state can still be a destination.
            if (from == "Any" || from == "AnyState")
                layer.anyStateTransitions.push_back(std::move(transition));
            else
            {
                int source = findState(from);
                if (source < 0)
                    throw FieldError("from", "no state '" + from + "' in this layer (or \"Any\")");
                layer.states[static_cast<size_t>(source)].transitions.push_back(std::move(transition));
            }
        });
        controller.layers.push_back(std::move(layer));
    });

    // Has to wait until every layer is read, because a later state may still add bindings and
    // earlier tables would then be too short. Each entry maps a binding to the state's channel, or
    // -1 if the state does not animate it. With two bindings, a state whose only channel drives
    // binding 1 gets {-1, 0}.
    for (AnimatorLayer& layer : controller.layers)
    {
        for (AnimatorState& state : layer.states)
        {
            state.channelOfBinding.assign(controller.bindings.size(), -1);
            for (size_t c = 0; c < state.channels.size(); ++c)
                state.channelOfBinding[static_cast<size_t>(state.channels[c].binding)] = static_cast<int>(c);
        }
    }
    return controller;
}
} // namespace

// Takes JSON that is already parsed and lets a FieldError reach the caller, without adding a name
// as Parse does.
std::shared_ptr<const AnimatorController> AssetLoader<AnimatorController>::Load(const AssetSource& source)
{
    return std::make_shared<const AnimatorController>(CompileController(source.json));
}

// Compiles a controller from text. Syntax errors and field errors both leave as ContentError
// carrying `name`; only the latter have a field path.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& name)
{
    Json doc;
    try
    {
        // The last two arguments make syntax errors throw, which the catch below depends on, and
        // allow comments in the JSON.
        doc = Json::parse(json, nullptr, true, true);
    }
    catch (const Json::parse_error& e)
    {
        throw ContentError(name, "", Content::CleanJsonMessage(e.what()));
    }
    try
    {
        return std::make_shared<const AnimatorController>(CompileController(doc));
    }
    catch (const FieldError& e)
    {
        throw ContentError(name, e.Path(), e.Problem());
    }
}

} // namespace Engine
