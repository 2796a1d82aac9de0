#pragma once

#include "Engine/Content/Resources.h"
#include "Engine/Tween/Ease.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    /// A bool that stays set until a transition that tests it is taken.
    Trigger,
};

enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

/// What a procedural channel drives on its target object.
enum class AnimatedProperty
{
    /// Offset added to the local position (a UI object's laid-out position).
    Position,
    /// Euler degrees applied after the local rotation.
    Rotation,
    /// Multiplies the local scale.
    Scale,
    /// Multiplies the alpha of the object's CanvasGroup (one is added when missing).
    Alpha,
    /// Multiplies the colour of the object's Graphic.
    Color,
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition
{
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition
{
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state at which the transition may start.
    float exitTime = 1.0f;
    /// Seconds (animator time) of the cross-fade; 0 switches at once.
    float duration = 0.0f;
    /// Normalised time the destination starts at.
    float offset = 0.0f;
    /// For "any state" transitions: whether they may restart the state they lead to.
    bool canTransitionToSelf = false;
};

/// One key of a channel; `ease` shapes the segment that ends at this key.
struct ChannelKey
{
    float time = 0.0f; // normalised state time
    std::array<float, 4> value{};
    Ease ease = Ease::Linear;
};

struct AnimationChannel
{
    int binding = -1;
    std::vector<ChannelKey> keys;

    /// The value at a normalised time (the end values hold outside the keys).
    std::array<float, 4> Evaluate(float normalizedTime) const;
};

struct AnimationEventDefinition
{
    /// Normalised time in [0, 1].
    float time = 0.0f;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimatorState
{
    std::string name;
    /// Seconds at speed 1.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationChannel> channels;
    /// Index into channels for each binding of the controller, or -1.
    std::vector<int> channelOfBinding;
    std::vector<AnimationEventDefinition> events; // sorted by time
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer
{
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

/// An object (by path from the animator's object, "" for itself) and one property of it.
struct AnimatorBinding
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::Scale;
};

/// A state machine asset for Animators, loaded from content/Resources/Animators/*.json:
///
///   {"parameters": [{"name": "Disappear", "type": "Trigger"}, {"name": "count", "type": "Int", "value": 2}],
///    "layers": [{"name": "Base Layer", "defaultState": "PopUpIn",
///      "states": [{"name": "PopUpIn", "length": 0.35, "loop": false, "speed": 1,
///                  "channels": [{"property": "scale", "from": 0.6, "to": 1, "ease": "OutBack"},
///                               {"property": "alpha", "path": "Window", "keys": [[0, 0], [0.5, 1, "OutSine"]]}],
///                  "events": [{"time": 1, "function": "OnShown"}]}, ...],
///      "transitions": [{"from": "PopUpIn", "to": "PopUpIdle", "hasExitTime": true, "exitTime": 1},
///                      {"from": "Any", "to": "Disappear", "conditions": [{"parameter": "Disappear"}],
///                       "duration": 0.1}]}]}
///
/// Channel properties: position, rotation, scale, alpha, color; values are a number or an array
/// (colours also "#RRGGBB(AA)"); given as "value" (constant), "from"/"to" (with "start", "end" and
/// "ease") or "keys" ([time, value] or [time, value, ease], or objects). Condition modes: If,
/// IfNot (bool, trigger), Greater, Less (int, float), Equals, NotEqual (int); the mode defaults to
/// If. Every name is checked when the asset loads.
class AnimatorController
{
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorBinding> bindings;

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    /// Parses a controller from JSON text; throws ContentError naming `name` and the field.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& name = "inline");
};

template <> struct AssetLoader<AnimatorController>
{
    static std::shared_ptr<const AnimatorController> Load(const AssetSource& source);
};

/// The easing named in content ("OutBack"); false for an unknown name.
bool TryParseEase(std::string_view name, Ease& out);

} // namespace Engine
