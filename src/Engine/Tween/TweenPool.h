#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

/// What a tween record writes to.
enum class TweenChannel : uint8_t
{
    None,  // delayed calls
    Value, // getter/setter or a fixed start value
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    Sequence,
};

/// How a tween record turns progress into a value.
enum class TweenShape : uint8_t
{
    Lerp,         // start + change * progress (vectors and Euler angles)
    ShortestTurn, // quaternion turn by an angle about an axis
    WorldAxisAdd,
    LocalAxisAdd,
    Shake,
    Punch,
};

/// One child of a sequence's timeline: a tween or a callback.
struct SequenceItem
{
    double start = 0.0;
    uint32_t index = 0;
    uint32_t generation = 0;
    std::function<void()> callback; // set for callbacks only
};

/// A pooled tween. Records live in fixed blocks so references stay valid while callbacks create
/// more tweens; a killed record is recycled only once no update or callback is running.
struct TweenRecord
{
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;

    // Settings.
    TweenChannel channel = TweenChannel::None;
    TweenShape shape = TweenShape::Lerp;
    Ease ease = Ease::OutQuad;
    float overshoot = -1.0f;
    float period = -1.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    double duration = 0.0;
    double delay = 0.0;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    TweenUpdate updateMode = TweenUpdate::Auto;
    int axis = -1; // single position component for MoveX/Y/Z, -1 for all
    bool hasGetter = false;

    // Keys and liveness.
    const void* targetKey = nullptr;
    ObjectHandle targetHandle{};
    const void* id = nullptr;
    Ref<Transform> transform;
    bool hasTransform = false;

    // Playback state. `position` is seconds from the end of the delay (negative during it).
    double position = 0.0;
    int completedLoops = 0;
    int loopsOverride = 0; // Complete() on an infinite tween finishes the current loop
    bool started = false;
    bool complete = false;
    bool playing = true;
    bool nested = false;
    uint32_t stamp = 0; // bumped by every jump so re-entrant calls can be detected

    // Values.
    Vector4 given{};
    Vector4 start{};
    Vector4 end{};
    Vector4 change{};
    Quaternion givenRotation{};
    bool givenIsQuaternion = false;
    Quaternion startRotation{};
    Quaternion endRotation{};
    Vector3 turnAxis = Vector3::Up();
    float turnDegrees = 0.0f;
    std::function<Vector4()> getter;
    std::function<void(Vector4)> setter;

    // Shake and punch.
    Vector3 strength{};
    int segments = 2;
    float randomness = 0.0f;
    float elasticity = 1.0f;
    bool fadeOut = true;
    uint32_t seed = 0;
    Vector3 baseDirection = Vector3::Up();

    // Sequence timeline.
    std::vector<SequenceItem> items;
    double lastStart = 0.0;
    double playhead = 0.0;
    bool freshPass = true;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

/// The pool behind Tween, Sequence and Tweens.
class TweenPool
{
  public:
    static TweenPool& Get();

    /// A fresh record with the current defaults, queued for updates.
    Tween Create(TweenChannel channel);
    /// The live record behind a handle, or null.
    TweenRecord* Find(Tween tween);
    TweenRecord& At(uint32_t index) { return _blocks[index / kBlockSize][index % kBlockSize]; }

    void Update(TweenUpdate mode, float deltaTime, float unscaledDeltaTime);
    void Kill(uint32_t index, bool complete, bool callbacks);
    void Complete(uint32_t index);
    void Restart(uint32_t index);
    int KillMatching(const void* key, bool complete);
    int CompleteMatching(const void* key);
    bool IsTweening(const void* key);
    void KillAll(bool complete);
    int ActiveCount() const { return _live; }
    void Reset();

    bool AddToSequence(uint32_t sequence, Tween child, double atTime, bool prepend, bool join);
    void AddCallback(uint32_t sequence, double atTime, std::function<void()> callback);
    void AddInterval(uint32_t sequence, double seconds, bool prepend);

    Ease defaultEase = Ease::OutQuad;
    TweenUpdate defaultUpdateMode = TweenUpdate::Auto;

  private:
    static constexpr uint32_t kBlockSize = 256;

    /// Keeps records alive until the outermost call that may run callbacks returns.
    class BusyScope
    {
      public:
        explicit BusyScope(TweenPool& pool) : _pool(pool) { ++_pool._busy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        TweenPool& _pool;
    };

    bool TargetAlive(const TweenRecord& r) const;
    template <typename Action> int ForEachMatching(const void* key, bool skipComplete, Action&& action);
    void KillSilently(uint32_t index);
    void Flush();
    void Free(uint32_t index);
    void Fire(std::function<void()>& callback);

    void Goto(uint32_t index, double position);
    void Capture(TweenRecord& r);
    void Render(uint32_t index, int loop, double time);
    void Apply(TweenRecord& r, float progress, int loopIndex);
    void MovePlayhead(uint32_t index, double to, uint32_t stamp);
    void ResetRecord(uint32_t index);
    void RewindChildren(uint32_t index);
    bool CanBeAdded(uint32_t sequence, const TweenRecord* child) const;

    std::vector<std::unique_ptr<TweenRecord[]>> _blocks;
    uint32_t _capacity = 0;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _updateList;
    std::vector<uint32_t> _pendingFree;
    int _busy = 0;
    int _live = 0;
    bool _listDirty = false;
};

} // namespace Engine
