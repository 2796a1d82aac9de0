#pragma once

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;
template <class T> struct FieldCodec;

enum class AnimatorUpdateMode
{
    /// Game time: stops when the time scale is 0.
    Normal = 0,
    /// Real time: runs on in a paused game.
    UnscaledTime = 1,
};

template <> struct FieldCodec<AnimatorUpdateMode>
{
    static void Read(const nlohmann::json& json, AnimatorUpdateMode& out);
    static void Write(nlohmann::json& json, AnimatorUpdateMode value);
};

/// Plays an AnimatorController on its object: one current state per layer, transitions on
/// parameters and exit times, animation events raised to named handlers on the object's components
/// (see AnimationEvents), and procedural channels written to the object and its children each
/// update. Starts over from the default states whenever it is enabled.
class Animator final : public Component
{
    SPIRE_COMPONENT_BODY(Animator)

  public:
    std::shared_ptr<const AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies every state's speed and every transition's progress.
    float speed = 1.0f;
    /// Keep states and parameters when disabled and enabled again.
    bool keepStateOnDisable = false;

    /// Uses another controller, starting from its default states.
    void SetController(std::shared_ptr<const AnimatorController> value);

    /// Sets a trigger; it stays set until a transition that tests it is taken (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    /// The state that is playing (the source while a transition runs); empty without a controller.
    const std::string& CurrentStateName(int layer = 0) const;
    bool CurrentStateIs(int layer, std::string_view state) const;
    bool CurrentStateIs(std::string_view state) const { return CurrentStateIs(0, state); }
    /// Of the current state: 0 at its start, 1 at its end, above 1 for a looping one's later passes.
    float CurrentStateNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// The state a running transition leads to; empty otherwise.
    const std::string& NextStateName(int layer = 0) const;

    /// Jumps to a state at once (no transition).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    /// Back to the default states and parameter values.
    void Rebind();
    /// Advances by `deltaTime` seconds (before `speed`) and applies the channels. Update calls it
    /// with the delta of the update mode.
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct LayerState
    {
        int current = -1;
        float time = 0.0f;     // seconds of state time
        float previous = 0.0f; // normalised time events have fired up to
        int next = -1;
        float nextTime = 0.0f;
        float nextPrevious = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };
    struct ParameterValue
    {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct BindingTarget
    {
        Ref<GameObject> object;
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        bool resolved = false;
        bool touched = false; // written at least once
        Vector3 base{};
        Quaternion baseRotation{};
        Vector3 lastOffset{};
        Vector3 lastWritten{};
        Quaternion lastWrittenRotation{};
        std::array<float, 4> value{};
    };

    void Bind();
    int Parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    void EnterState(LayerState& layer, int state, float normalizedTime, bool asNext);
    void StepLayer(size_t index, float dt);
    float Advance(const AnimatorState& state, float& time, float& previous, float dt);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    /// The normalised time at which an exit-time transition fires in (previous, now], or -1.
    static float ExitPoint(const AnimatorTransition& transition, const AnimatorState& state, float previous, float now);
    void TakeTransition(LayerState& layer, const AnimatorTransition& transition, float leftover);
    void FireEvents(const AnimatorState& state, float from, float to);
    void Apply();
    static float Normalized(const AnimatorState& state, float time);

    std::vector<LayerState> _layers;
    std::vector<ParameterValue> _values;
    std::vector<BindingTarget> _targets;
    std::vector<const AnimationEventDefinition*> _warnedEvents;
    const AnimatorController* _bound = nullptr;
    bool _stepping = false;
};

} // namespace Engine
