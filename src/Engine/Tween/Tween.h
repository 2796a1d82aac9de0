#pragma once

#include "Engine/Tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine
{

class Object;

/// How a looping tween starts each new loop.
enum class LoopType
{
    /// Jumps back to the start value.
    Restart,
    /// Plays forward, then backward, then forward...
    Yoyo,
    /// Each loop continues from where the previous one ended, adding the change again.
    Incremental,
};

enum class TweenUpdate
{
    /// Advanced once per frame by the frame loop.
    Auto,
    /// Advanced only by Tweens::ManualUpdate.
    Manual,
};

/// How rotation tweens given as Euler degrees travel.
enum class RotateMode
{
    /// Shortest path to the end rotation.
    Fast,
    /// Interpolates the Euler angles literally, so 0 -> 720 turns twice.
    FastBeyond360,
    /// Adds the given Euler degrees about the world axes over the duration.
    WorldAxisAdd,
    /// Adds the given Euler degrees about the object's own axes over the duration.
    LocalAxisAdd,
};

/// A small value handle to a pooled tween (slot index + generation). Copy it freely; once the
/// tween is killed every copy goes stale and its calls do nothing. Setters return the handle for
/// chaining and are meant to be called before the tween starts (on the frame it is created).
class Tween
{
  public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = -1.0f, float period = -1.0f);
    /// `loops` -1 repeats forever. Inside a sequence infinite loops count as one.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds (in the tween's time base) before it starts and reads its start value.
    Tween& SetDelay(float seconds);
    /// End value = start value (read when the tween starts) + the given value.
    Tween& SetRelative(bool relative = true);
    /// Real time (unscaled delta) instead of game time.
    Tween& SetIgnoreTimeScale(bool realTime = true);
    Tween& SetUpdateMode(TweenUpdate mode);
    /// Key for Tweens::Kill/Complete/IsTweening; the tween is dropped, without callbacks, once
    /// the object is gone. Not owned. Transform tweens target their Transform already.
    Tween& SetTarget(const Object* target);
    /// Extra key for owners that are not engine objects. Not owned; never dereferenced.
    Tween& SetId(const void* id);
    /// When true (the default) the tween is killed as soon as it completes.
    Tween& SetAutoKill(bool autoKill);

    Tween& OnStart(std::function<void()> callback);
    /// After each update that moved the tween.
    Tween& OnUpdate(std::function<void()> callback);
    /// At the end of every loop (including the last).
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// When the tween is killed (also by auto-kill); not when its target dies.
    Tween& OnKill(std::function<void()> callback);

    /// With `complete` the tween first jumps to its end value and fires OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (of the current loop when looping forever) and fires OnComplete.
    void Complete();
    void Pause();
    void Play();
    /// Back to the start value and the start of the delay; plays. The start value is not re-read.
    void Restart();

    /// Not yet killed.
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    /// Active and complete (only observable with auto-kill off or from OnComplete).
    bool IsComplete() const;
    /// Seconds, without the delay; infinite for infinite loops when `includeLoops`.
    float Duration(bool includeLoops = true) const;
    /// Seconds played, without the delay; within the current loop unless `includeLoops`.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

  protected:
    friend class TweenPool;
    friend class Tweens;
    friend class Sequence;

    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    uint32_t _index = 0;
    uint32_t _generation = 0; // 0 never names a live record: a default handle is null
};

} // namespace Engine
