/*
 * Plays a controller's layered state machines and writes the resulting pose to the animator's
 * object and to objects found by path from it. Bind resolves the controller's bindings to those
 * objects, then Rebind loads the parameter defaults and puts each layer in its default state. Step
 * advances the layers in index order, firing events and taking at most one transition per layer,
 * and ends in Apply, which blends and combines the layers. _bound records which controller the
 * layer and target data belong to; when it differs from controller, Bind has to rebuild that data.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/NamedEnum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

SPIRE_COMPONENT(Animator, controller, updateMode, speed, keepStateOnDisable)

namespace
{
constexpr EnumNames<AnimatorUpdateMode, 2> kUpdateModes{
    {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}}};
} // namespace

void FieldCodec<AnimatorUpdateMode>::Read(const Json& json, AnimatorUpdateMode& out)
{
    ReadNamedEnum(json, out, kUpdateModes, "update mode");
}

void FieldCodec<AnimatorUpdateMode>::Write(Json& json, AnimatorUpdateMode value)
{
    WriteNamedEnum(json, value, kUpdateModes);
}

namespace
{
// Float sums of frame deltas land a hair short of exact ends; this keeps "after 1 s" at 60 frames.
constexpr float kTimeEpsilon = 1e-5f;
constexpr int kMaxEventPasses = 16;

// Gives the name getters something with static lifetime to return by reference when there is no
// state.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

// The value that changes nothing when Apply combines layers: 0 for properties that are added, 1
// for those that are multiplied. It has to agree with Additive, or a layer without a channel for a
// property would disturb the others.
std::array<float, 4> Identity(AnimatedProperty p)
{
    switch (p)
    {
        case AnimatedProperty::Position:
        case AnimatedProperty::Rotation:
            return {0.0f, 0.0f, 0.0f, 0.0f};
        case AnimatedProperty::Scale:
            return {1.0f, 1.0f, 1.0f, 0.0f};
        case AnimatedProperty::Alpha:
            return {1.0f, 0.0f, 0.0f, 0.0f};
        case AnimatedProperty::Color:
        default:
            return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

bool Additive(AnimatedProperty p)
{
    return p == AnimatedProperty::Position || p == AnimatedProperty::Rotation;
}

const char* PropertyName(AnimatedProperty p)
{
    switch (p)
    {
        case AnimatedProperty::Position:
            return "position";
        case AnimatedProperty::Rotation:
            return "rotation";
        case AnimatedProperty::Scale:
            return "scale";
        case AnimatedProperty::Alpha:
            return "alpha";
        case AnimatedProperty::Color:
        default:
            return "color";
    }
}
} // namespace

void Animator::Awake()
{
    Bind();
}

// With an unchanged controller and keepStateOnDisable off, this also resets the parameters, so
// values and triggers set while disabled are lost.
void Animator::OnEnable()
{
    if (controller.get() != _bound)
        Bind();
    else if (!keepStateOnDisable)
        Rebind();
    // The first pose shows at once, not a frame late.
    Apply();
}

void Animator::Update()
{
    if (!controller)
        return;
    Step(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value)
{
    controller = std::move(value);
    // Called from an event handler, so StepLayer still holds references into _layers. Binding now
    // would clear them; Step sees that controller and _bound differ and binds after its loop.
    if (_stepping)
        return;
    Bind();
    if (IsActiveAndEnabled())
        Apply();
}

// Rebuilds everything that depends on the controller. Bindings and targets share their index, so a
// binding that finds no object keeps its slot, with resolved left false, and Apply passes over it.
void Animator::Bind()
{
    _bound = controller.get();
    _layers.clear();
    _values.clear();
    _targets.clear();
    // The list holds addresses of event definitions inside the previous controller, which mean
    // nothing for the new one.
    _warnedEvents.clear();
    if (!_bound)
        return;
    _layers.resize(_bound->layers.size());
    _targets.resize(_bound->bindings.size());
    for (size_t i = 0; i < _targets.size(); ++i)
    {
        const AnimatorBinding& binding = _bound->bindings[i];
        BindingTarget& target = _targets[i];
        GameObject* go = &GetGameObject();
        if (!binding.path.empty())
        {
            Transform* t = GetTransform().Find(binding.path);
            go = t ? &t->GetGameObject() : nullptr;
        }
        if (!go)
        {
            Log::Warning("Animator on '{}': no object '{}' for its {} channel", GetGameObject().Path(), binding.path,
                         PropertyName(binding.property));
            continue;
        }
        target.object = Ref<GameObject>(go);
        target.rect = Ref<RectTransform>(go->GetComponent<RectTransform>());
        if (binding.property == AnimatedProperty::Alpha)
        {
            CanvasGroup* group = go->GetComponent<CanvasGroup>();
            // Alpha lives on a CanvasGroup; a fading object gets one.
            target.group = Ref<CanvasGroup>(group ? group : &go->AddComponent<CanvasGroup>());
        }
        if (binding.property == AnimatedProperty::Color)
        {
            target.graphic = Ref<Graphic>(go->GetComponent<Graphic>());
            if (!target.graphic)
                Log::Warning("Animator on '{}': '{}' has no Graphic for its color channel", GetGameObject().Path(),
                             go->Path());
        }
        target.resolved = true;
    }
    Rebind();
}

// Restarts the state machine without resolving the targets again. Their recorded base values
// survive, so the next Apply still knows which part of a transform is animation and which is the
// object's own placement.
void Animator::Rebind()
{
    if (!_bound)
        return;
    _values.assign(_bound->parameters.size(), {});
    for (size_t i = 0; i < _values.size(); ++i)
    {
        const AnimatorParameter& p = _bound->parameters[i];
        _values[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    for (size_t i = 0; i < _layers.size(); ++i)
    {
        _layers[i] = LayerState{};
        EnterState(_layers[i], _bound->layers[i].defaultState, 0.0f, false);
    }
}

// Turns a name into an index into _values, or -1 with a warning. The type must match, with one
// exception: Bool access is accepted on a Trigger. So GetBool can read a trigger, but SetTrigger
// on a Bool is refused. On -1 the setters do nothing and the getters return false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* what) const
{
    if (!_bound)
        return -1;
    int index = _bound->FindParameter(name);
    if (index < 0)
    {
        Log::Warning("Animator on '{}': parameter '{}' does not exist", GetGameObject().Path(), name);
        return -1;
    }
    const AnimatorParameterType actual = _bound->parameters[static_cast<size_t>(index)].type;
    const bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool actualBoolean = actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
    if (actual != type && !(boolean && actualBoolean && type == AnimatorParameterType::Bool))
    {
        Log::Warning("Animator on '{}': {} on parameter '{}' of another type", GetGameObject().Path(), what, name);
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name)
{
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        _values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        _values[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        _values[static_cast<size_t>(i)].b = value;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        _values[static_cast<size_t>(i)].i = value;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        _values[static_cast<size_t>(i)].f = value;
}

bool Animator::GetBool(std::string_view name) const
{
    int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}

int Animator::GetInteger(std::string_view name) const
{
    int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

float Animator::GetFloat(std::string_view name) const
{
    int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

// Asks the controller directly, so probing for an optional parameter does not go through the
// warning in Parameter.
bool Animator::HasParameter(std::string_view name) const
{
    return _bound && _bound->FindParameter(name) >= 0;
}

// During a blend this is still the state being left; the destination is given by NextStateName
// until StepLayer completes the transition.
const std::string& Animator::CurrentStateName(int layer) const
{
    if (!_bound || layer < 0 || layer >= LayerCount() || _layers[static_cast<size_t>(layer)].current < 0)
        return EmptyName();
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    return _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.current)].name;
}

bool Animator::CurrentStateIs(int layer, std::string_view state) const
{
    return _bound && CurrentStateName(layer) == state;
}

float Animator::CurrentStateNormalizedTime(int layer) const
{
    if (!_bound || layer < 0 || layer >= LayerCount() || _layers[static_cast<size_t>(layer)].current < 0)
        return 0.0f;
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    // Neither wrapped nor clamped: a state of length 2 reads 2.5 after 5 seconds at speed 1,
    // whether it loops or not. The whole part counts the passes completed.
    return l.time / _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.current)].length;
}

bool Animator::IsInTransition(int layer) const
{
    return _bound && layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].next >= 0;
}

const std::string& Animator::NextStateName(int layer) const
{
    if (!IsInTransition(layer))
        return EmptyName();
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    return _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.next)].name;
}

// Jumps straight to the state and drops a running transition. The pose is applied at once, but
// events at the entry point wait for the next Advance. Parameters and pending triggers are left as
// they are.
void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    if (controller.get() != _bound)
        Bind();
    int index = _bound ? _bound->FindState(layer, state) : -1;
    if (index < 0)
    {
        Log::Warning("Animator on '{}': no state '{}' in layer {}", GetGameObject().Path(), state, layer);
        return;
    }
    EnterState(_layers[static_cast<size_t>(layer)], index, normalizedTime, false);
    Apply();
}

// Maps a running clock to the 0 to 1 range that channels are sampled in. At time 5 with length 2,
// n is 2.5: a looping state samples at 0.5, one that does not loop holds its end at 1.
float Animator::Normalized(const AnimatorState& state, float time)
{
    float n = time / state.length;
    if (state.loop)
        return n - std::floor(n);
    return std::clamp(n, 0.0f, 1.0f);
}

// The layer's index is recovered from its address, so the reference must be an element of _layers,
// not a copy. The state index is not checked here. normalizedTime is a fraction of the state's
// length: 0.25 into a state of length 2 starts its clock at 0.5.
void Animator::EnterState(LayerState& layer, int state, float normalizedTime, bool asNext)
{
    const AnimatorState& s =
        _bound->layers[static_cast<size_t>(&layer - _layers.data())].states[static_cast<size_t>(state)];
    // Events fire from the entry point on, the entry point itself included.
    if (asNext)
    {
        layer.next = state;
        layer.nextTime = normalizedTime * s.length;
        // FireEvents wants an event more than one epsilon after the previous time. Starting two
        // epsilons early lets an event exactly at the entry point pass that test.
        layer.nextPrevious = normalizedTime - 2.0f * kTimeEpsilon;
    }
    else
    {
        layer.current = state;
        layer.time = normalizedTime * s.length;
        layer.previous = normalizedTime - 2.0f * kTimeEpsilon;
        layer.next = -1;
    }
}

// Moves one state's clock and fires the events it passes. time runs on without limit, while
// previous is the normalised point up to which events have fired. The result is not clamped
// either, so exit times above 1 can be reached on states that do not loop.
float Animator::Advance(const AnimatorState& state, float& time, float& previous, float dt)
{
    time += dt * state.speed;
    float now = time / state.length;
    // Only the event range stops at the end. Once previous is 1, now can no longer exceed it and
    // the end event does not repeat.
    if (!state.loop)
        now = std::min(now, 1.0f);
    // A state with zero or negative speed does not get past previous, so it fires nothing.
    if (now > previous)
    {
        FireEvents(state, previous, now);
        previous = now;
    }
    return time / state.length;
}

// Fires events in the range from (exclusive) to (inclusive), both in normalised time. Looping
// states count whole passes, so a long frame can fire the same event several times, in pass order.
// Within a pass the order is that of the event list.
void Animator::FireEvents(const AnimatorState& state, float from, float to)
{
    if (state.events.empty())
        return;
    const int firstPass = state.loop ? static_cast<int>(std::floor(from)) : 0;
    // Both ends are included, so a very long step over a short loop fires at most 17 passes.
    // Advance then still moves previous to the end of the step, so the remaining passes are
    // dropped, not caught up later.
    const int lastPass = state.loop ? std::min(static_cast<int>(std::floor(to)), firstPass + kMaxEventPasses) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass)
    {
        for (const AnimationEventDefinition& e : state.events)
        {
            // For a loop stepping from 0.9 to 1.3 with an event at 0.25, pass 0 gives 0.25,
            // already behind, and pass 1 gives 1.25, which fires.
            const float at = static_cast<float>(pass) + e.time;
            // A time within the epsilon counts as reached, in this frame and not again in the next.
            if (!(at > from + kTimeEpsilon && at <= to + kTimeEpsilon))
                continue;
            AnimationEvent event;
            event.function = e.function;
            event.stringParameter = e.stringParameter;
            event.floatParameter = e.floatParameter;
            event.intParameter = e.intParameter;
            event.state = state.name;
            event.animator = this;
            // Dispatch also returns 0 when the components with a handler are inactive. The warning
            // is given once per event definition until the next Bind, so a looping state does not
            // flood the log.
            if (AnimationEvents::Dispatch(GetGameObject(), event) == 0 &&
                std::find(_warnedEvents.begin(), _warnedEvents.end(), &e) == _warnedEvents.end())
            {
                _warnedEvents.push_back(&e);
                Log::Warning("Animator on '{}': animation event '{}' of state '{}' has no handler",
                             GetGameObject().Path(), e.function, state.name);
            }
        }
    }
}

// All conditions must hold, so a transition without conditions passes. Triggers are only read
// here; TakeTransition clears them, and only once the transition is really taken.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const AnimatorCondition& c : transition.conditions)
    {
        const ParameterValue& v = _values[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = _bound->parameters[static_cast<size_t>(c.parameter)].type;
        // Lets Greater and Less serve both number types: an Int of 3 is greater than a threshold
        // of 2.5.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode)
        {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality compares integers, with the threshold rounded to the nearest one: 2.6
                // matches 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Returns the normalised time within this step at which the transition may leave, or -1 if it may
// not. The caller turns the distance from that point to now into time owed to the destination.
float Animator::ExitPoint(const AnimatorTransition& t, const AnimatorState& state, float previous, float now)
{
    const float e = t.exitTime;
    // Once past its exit time, a state that does not loop may leave in any later step, when the
    // conditions come true. Taking the later of e and previous limits the leftover to this step:
    // with e 0.5, previous 0.8 and now 0.9, the point is 0.8, not 0.5.
    if (!state.loop)
        return now + kTimeEpsilon >= e ? std::max(e, previous) : -1.0f;
    // From 1 up, the exit time counts passes since the state began, so it is crossed once. If the
    // conditions fail in that step, the chance does not return in later passes.
    if (e >= 1.0f)
        return previous < e && e <= now + kTimeEpsilon ? e : -1.0f;
    // A looping state reaches its exit point once per pass.
    const float pass = std::max(0.0f, std::floor(previous + kTimeEpsilon - e) + 1.0f);
    // The first exit point after previous. With e 0.75, previous 1.5 and now 1.8, pass is 1 and
    // the point 1.75, so the state leaves. From 1.8 to 1.9 the next point is 2.75, still ahead,
    // and the result is -1.
    const float point = e + pass;
    return point <= now + kTimeEpsilon ? point : -1.0f;
}

// Enters the destination and gives it the part of the frame left after the exit point, so that
// timing does not depend on where frames fall. Parameters are shared by all layers: a trigger
// cleared here is already gone for layers stepped later in the same frame.
void Animator::TakeTransition(LayerState& layer, const AnimatorTransition& transition, float leftover)
{
    // Taking a transition consumes the triggers it tested.
    for (const AnimatorCondition& c : transition.conditions)
        if (_bound->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            _values[static_cast<size_t>(c.parameter)].b = false;

    const AnimatorLayer& l = _bound->layers[static_cast<size_t>(&layer - _layers.data())];
    const AnimatorState& destination = l.states[static_cast<size_t>(transition.destination)];
    // Without a duration there is nothing to blend, so the destination becomes the current state
    // at once. Otherwise it runs as next beside the old state until elapsed reaches duration.
    if (transition.duration <= 0.0f)
    {
        EnterState(layer, transition.destination, transition.offset, false);
        if (leftover > 0.0f)
            Advance(destination, layer.time, layer.previous, leftover);
        return;
    }
    EnterState(layer, transition.destination, transition.offset, true);
    layer.elapsed = 0.0f;
    layer.duration = transition.duration;
    if (leftover > 0.0f)
    {
        Advance(destination, layer.nextTime, layer.nextPrevious, leftover);
        layer.elapsed += leftover;
    }
}

// Advances one layer: either a running blend moves on, or the current state moves and its
// transitions are tested. A state entered here has its own transitions tested in the next step at
// the earliest.
void Animator::StepLayer(size_t index, float dt)
{
    LayerState& layer = _layers[index];
    const AnimatorLayer& def = _bound->layers[index];
    if (layer.current < 0)
        return;
    const int current = layer.current;
    const AnimatorState& state = def.states[static_cast<size_t>(current)];

    if (layer.next >= 0)
    {
        // No other transition starts while one runs; triggers set meanwhile wait for it to end.
        const AnimatorState& next = def.states[static_cast<size_t>(layer.next)];
        // Both states keep running during a blend, so both fire their events.
        Advance(state, layer.time, layer.previous, dt);
        Advance(next, layer.nextTime, layer.nextPrevious, dt);
        layer.elapsed += dt;
        // next is tested again because a handler run by either Advance may have called Play, which
        // ends the blend.
        if (layer.next >= 0 && layer.elapsed + kTimeEpsilon >= layer.duration)
        {
            // The destination keeps the clock and event position it reached during the blend, so
            // its motion does not restart and no event fires twice.
            layer.current = layer.next;
            layer.time = layer.nextTime;
            layer.previous = layer.nextPrevious;
            layer.next = -1;
        }
        return;
    }

    // Taken from the running clock and not from layer.previous, which stops at 1 for states that
    // do not loop and would give a wrong range for later exit times.
    const float previous = layer.time / state.length;
    const float now = Advance(state, layer.time, layer.previous, dt);
    if (layer.current != current || layer.next >= 0)
        return; // an event handler moved the animator on
    // Tests one transition and takes it if it is allowed. The exit time is checked before the
    // conditions, and a transition without one leaves no leftover, so its destination starts to
    // move in the next step.
    auto consider = [&](const AnimatorTransition& t, bool fromAny) {
        if (fromAny && !t.canTransitionToSelf && t.destination == current)
            return false;
        float leftoverNormalized = 0.0f;
        if (t.hasExitTime)
        {
            const float point = ExitPoint(t, state, previous, now);
            if (point < 0.0f)
                return false;
            leftoverNormalized = std::max(now - point, 0.0f);
        }
        if (!ConditionsHold(t))
            return false;
        // Converts the overshoot from a fraction of the state to seconds of the frame. Being 0.05
        // past the exit point with length 2 and speed 0.5 leaves 0.05 * 2 / 0.5 = 0.2 seconds.
        const float leftover = state.speed > 0.0f ? leftoverNormalized * state.length / state.speed : 0.0f;
        TakeTransition(layer, t, leftover);
        return true;
    };
    // The first transition that passes wins, so list order is priority, and transitions from any
    // state come before the state's own.
    for (const AnimatorTransition& t : def.anyStateTransitions)
        if (consider(t, true))
            return;
    for (const AnimatorTransition& t : state.transitions)
        if (consider(t, false))
            return;
}

void Animator::Step(float deltaTime)
{
    if (controller.get() != _bound)
        Bind();
    if (!_bound)
        return;
    const float dt = deltaTime * speed;
    // A zero or negative speed pauses the animator; it does not play backwards. Written as a
    // negation so that NaN is turned away too.
    if (!(dt > 0.0f))
        return;
    _stepping = true;
    // Stops as soon as a handler has swapped the controller, since the remaining layers belong to
    // the old one.
    for (size_t i = 0; i < _layers.size() && _bound == controller.get(); ++i)
        StepLayer(i, dt);
    _stepping = false;
    if (_bound != controller.get())
        Bind(); // an event handler swapped the controller
    Apply();
}

// Computes each binding's value from all layers, then writes it on top of the object's own
// placement. Since the base is kept apart from the animated part, calling this repeatedly without
// a step does not accumulate.
void Animator::Apply()
{
    if (!_bound || _targets.empty())
        return;
    for (size_t b = 0; b < _targets.size(); ++b)
        _targets[b].value = Identity(_bound->bindings[b].property);

    for (size_t li = 0; li < _layers.size(); ++li)
    {
        const LayerState& layer = _layers[li];
        if (layer.current < 0)
            continue;
        const AnimatorLayer& def = _bound->layers[li];
        const AnimatorState& state = def.states[static_cast<size_t>(layer.current)];
        const AnimatorState* next = layer.next >= 0 ? &def.states[static_cast<size_t>(layer.next)] : nullptr;
        const float t = Normalized(state, layer.time);
        const float tn = next ? Normalized(*next, layer.nextTime) : 0.0f;
        const float w = next && layer.duration > 0.0f ? std::clamp(layer.elapsed / layer.duration, 0.0f, 1.0f) : 0.0f;
        for (size_t b = 0; b < _targets.size(); ++b)
        {
            const AnimatedProperty property = _bound->bindings[b].property;
            auto sample = [&](const AnimatorState& s, float time) {
                // A state without a channel for this binding yields the neutral value. So fading
                // from a state with alpha 0 to one that does not animate alpha gives 0.25 a
                // quarter of the way through.
                int c = s.channelOfBinding[b];
                return c >= 0 ? s.channels[static_cast<size_t>(c)].Evaluate(time) : Identity(property);
            };
            std::array<float, 4> v = sample(state, t);
            if (next)
            {
                const std::array<float, 4> vn = sample(*next, tn);
                // Each component is blended on its own, rotations as Euler angles. Halfway from 10
                // to 350 degrees is therefore 180, not the short way through 0.
                for (size_t k = 0; k < 4; ++k)
                    v[k] += (vn[k] - v[k]) * w;
            }
            std::array<float, 4>& out = _targets[b].value;
            // Layers are combined in full, without weights: position offsets 10 and -4 give 6,
            // scales 1.2 and 0.5 give 0.6.
            for (size_t k = 0; k < 4; ++k)
                out[k] = Additive(property) ? out[k] + v[k] : out[k] * v[k];
        }
    }

    for (size_t b = 0; b < _targets.size(); ++b)
    {
        BindingTarget& target = _targets[b];
        // Skips channels Bind could not resolve and objects that are gone since.
        GameObject* go = target.object.Get();
        if (!target.resolved || !go)
            continue;
        const std::array<float, 4>& v = target.value;
        const Vector3 v3{v[0], v[1], v[2]};
        Transform& transform = go->GetTransform();
        switch (_bound->bindings[b].property)
        {
            case AnimatedProperty::Position:
                if (RectTransform* rect = target.rect.Get())
                    rect->SetAnimatedOffset(v3);
                else
                {
                    // With base 10 and offset 2 the animator wrote 12. If other code then moves
                    // the object to 15, the base becomes 15 - 2 = 13, and a next offset of 3 puts
                    // it at 16.
                    const Vector3 current = transform.LocalPosition();
                    // Whoever else moved the object moved its base: keep their move.
                    if (!target.touched || !(current == target.lastWritten))
                        target.base = target.touched ? current - target.lastOffset : current;
                    const Vector3 out = target.base + v3;
                    if (!(out == current))
                        transform.SetLocalPosition(out);
                    // Read back from the transform, so the next comparison is made with what the
                    // transform itself reports.
                    target.lastWritten = transform.LocalPosition();
                    target.lastOffset = v3;
                }
                break;
            case AnimatedProperty::Rotation: {
                const Quaternion current = transform.LocalRotation();
                // The same recovery as for position. The offset was multiplied on the right of the
                // base, so its inverse must be applied on the right as well; rotations do not
                // commute.
                if (!target.touched || !(current == target.lastWrittenRotation))
                    target.baseRotation =
                        target.touched ? current * Quaternion::Inverse(Quaternion::Euler(target.lastOffset)) : current;
                const Quaternion out = target.baseRotation * Quaternion::Euler(v3);
                transform.SetLocalRotation(out);
                target.lastWrittenRotation = out;
                target.lastOffset = v3;
                break;
            }
            case AnimatedProperty::Scale: {
                const Vector3 current = transform.LocalScale();
                if (!target.touched || !(current == target.lastWritten))
                {
                    // For scale, lastOffset holds the multipliers last applied, so the base is
                    // found by division, axis by axis. With base 2 and multiplier 0.5 the animator
                    // wrote 1; if other code sets 3, the new base is 3 / 0.5 = 6.
                    Vector3 base = current;
                    if (target.touched)
                    {
                        for (int k = 0; k < 3; ++k)
                        {
                            // A multiplier of 0 says nothing about the base: keep the one we had.
                            if (std::fabs(target.lastOffset[k]) > 1e-6f)
                                base[k] = current[k] / target.lastOffset[k];
                            else
                                base[k] = target.base[k];
                        }
                    }
                    target.base = base;
                }
                const Vector3 out = Vector3::Scale(target.base, v3);
                if (!(out == current))
                    transform.SetLocalScale(out);
                target.lastWritten = transform.LocalScale();
                target.lastOffset = v3;
                break;
            }
            case AnimatedProperty::Alpha:
                if (CanvasGroup* group = target.group.Get())
                    group->SetAnimatedAlpha(v[0]);
                break;
            case AnimatedProperty::Color:
                if (Graphic* graphic = target.graphic.Get())
                    graphic->SetAnimatedTint(Color(v[0], v[1], v[2], v[3]));
                break;
        }
        // From now on a transform that differs from the last written value means an outside
        // change; before the first write, the current value is simply taken as the base.
        target.touched = true;
    }
}

} // namespace Engine
