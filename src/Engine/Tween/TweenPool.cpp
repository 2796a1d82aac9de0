/*
 * Stores tweens in recycled slots and advances them through time. Update walks the list of
 * top-level tweens and hands each new position to Goto, which captures start values once, finishes
 * the loops passed, renders the current one and fires callbacks. Render turns time into eased
 * progress, then Apply writes the value to a setter or transform, or a sequence moves its
 * playhead. Callbacks may re-enter the pool at any of these points, so kills merely mark records,
 * slots are freed when the outermost BusyScope ends, and a stamp tells a running step that its
 * tween has changed.
 */
#include "Engine/Tween/TweenPool.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
Vector4 Add(Vector4 a, Vector4 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

Vector4 Sub(Vector4 a, Vector4 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

Vector4 Mul(Vector4 a, float s)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}

Vector3 ToVector3(Vector4 v)
{
    return static_cast<Vector3>(v);
}

// Loop count that the stepping code works with, -1 meaning endless. An override set by Complete
// comes first, so an endless tween can be given an end.
int EffectiveLoops(const TweenRecord& r)
{
    if (r.loopsOverride > 0)
        return r.loopsOverride;
    if (r.loops < 0)
        return r.duration > 0.0 ? -1 : 1; // an endless zero-length loop would never return
    return std::max(r.loops, 1);
}

double FullDuration(const TweenRecord& r)
{
    const int loops = EffectiveLoops(r);
    return loops < 0 ? std::numeric_limits<double>::infinity() : r.duration * loops;
}

/// Value of a lerping record at `progress` of loop `loopIndex` (non-zero only for incremental loops).
Vector4 LerpValue(const TweenRecord& r, float progress, int loopIndex)
{
    if (loopIndex == 0)
    {
        // The ends are returned as stored so finished tweens sit exactly on them.
        if (progress == 1.0f)
            return r.end;
        if (progress == 0.0f)
            return r.start;
    }
    // Incremental loops add whole changes: start 0, change 10, loop 2 at progress 0.5 gives 25.
    return Add(r.start, Mul(r.change, static_cast<float>(loopIndex) + progress));
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs. It depends on nothing but
// its argument, which is what makes a shake repeatable from its seed.
uint32_t Mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Keeps the top 24 bits, which a float holds exactly, so the result covers 0 to 1 with both ends
// included.
float UnitFloat(uint32_t h)
{
    return static_cast<float>(h >> 8) / static_cast<float>(0xFFFFFFu);
}

/// Offset at shake waypoint `i`; the first and last waypoints are the start value itself.
/// Derived from the record's seed so any point of the shake can be evaluated in any order.
Vector3 ShakeWaypoint(const TweenRecord& r, int i)
{
    if (i <= 0 || i >= r.segments)
        return {};
    const uint32_t h = Mix(r.seed ^ Mix(static_cast<uint32_t>(i) + 0x9E3779B9u));
    // Angle between -randomness and +randomness: a hash at 0.75 with randomness 90 gives 45.
    const float deviation = (UnitFloat(h) * 2.0f - 1.0f) * r.randomness;
    const float around = UnitFloat(Mix(h + 0x68E31DA4u)) * 2.0f * Mathf::PI;
    const Vector3 d0 = r.baseDirection;
    // The cross product with a nearly parallel vector would be close to zero and have no usable
    // direction, so steep directions use Right instead.
    const Vector3 helper = Mathf::Abs(d0.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 u = Vector3::Cross(d0, helper).Normalized();
    const Vector3 v = Vector3::Cross(d0, u);
    const Vector3 axis = u * std::cos(around) + v * std::sin(around);
    Vector3 dir = Quaternion::AngleAxis(deviation, axis) * d0;
    // Alternate sides so consecutive shakes swing back and forth.
    if (i % 2 == 0)
        dir = -dir;
    // With 10 segments, waypoint 3 keeps 0.7 of the strength.
    const float fade = r.fadeOut ? static_cast<float>(r.segments - i) / static_cast<float>(r.segments) : 1.0f;
    return Vector3::Scale(dir, r.strength) * fade;
}

Vector3 PunchWaypoint(const TweenRecord& r, int i)
{
    if (i <= 0 || i >= r.segments)
        return {};
    const float decay = static_cast<float>(r.segments - i) / static_cast<float>(r.segments - 1);
    const float side = (i % 2 == 1) ? 1.0f : -r.elasticity;
    return r.strength * (side * decay);
}

Vector3 PathOffset(const TweenRecord& r, float progress)
{
    if (progress <= 0.0f || progress >= 1.0f)
        return {};
    const float x = progress * static_cast<float>(r.segments);
    // Progress 0.45 over 10 segments gives x = 4.5, so segment 4 at f = 0.5. The clamp keeps s + 1
    // a valid waypoint should x round up to the segment count.
    const int s = std::clamp(static_cast<int>(std::floor(x)), 0, r.segments - 1);
    float f = x - static_cast<float>(s);
    if (r.shape == TweenShape::Shake)
        return Vector3::LerpUnclamped(ShakeWaypoint(r, s), ShakeWaypoint(r, s + 1), f);
    // Punches swing smoothly through each extreme.
    f = EaseValue(Ease::InOutSine, f);
    return Vector3::LerpUnclamped(PunchWaypoint(r, s), PunchWaypoint(r, s + 1), f);
}

void SetRotationOn(Transform& t, TweenChannel channel, Quaternion q)
{
    if (channel == TweenChannel::Rotation)
        t.SetRotation(q);
    else
        t.SetLocalRotation(q);
}
} // namespace

TweenPool& TweenPool::Get()
{
    // Immortal, like the object registry: tweens may still be referenced during static teardown.
    static TweenPool* pool = new TweenPool();
    return *pool;
}

// Cleanup waits for the outermost scope, because callers further up the stack may still hold
// references to killed records or be walking the update list.
TweenPool::BusyScope::~BusyScope()
{
    if (--_pool._busy == 0)
        _pool.Flush();
}

Tween TweenPool::Create(TweenChannel channel)
{
    uint32_t index = 0;
    if (!_free.empty())
    {
        index = _free.back();
        _free.pop_back();
    }
    else
    {
        // Growth adds a whole block and leaves existing records where they are, so a TweenRecord
        // reference survives a callback that creates tweens.
        if (_capacity == _blocks.size() * kBlockSize)
            _blocks.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
        index = _capacity++;
    }
    TweenRecord& r = At(index);
    r.inUse = true;
    r.killed = false;
    r.channel = channel;
    // A sequence's ease reshapes its whole timeline; by default it should not.
    r.ease = channel == TweenChannel::Sequence ? Ease::Linear : defaultEase;
    r.updateMode = defaultUpdateMode;
    _updateList.push_back(index);
    ++_live;
    return Tween(index, r.generation);
}

TweenRecord* TweenPool::Find(Tween tween)
{
    if (tween._generation == 0 || tween._index >= _capacity)
        return nullptr;
    TweenRecord& r = At(tween._index);
    // A killed record is refused before its slot is freed, so handles go stale at once, even
    // inside OnKill. The generation check catches slots that were reused since.
    if (!r.inUse || r.killed || r.generation != tween._generation)
        return nullptr;
    return &r;
}

bool TweenPool::TargetAlive(const TweenRecord& r) const
{
    if (r.hasTransform && !r.transform.IsAlive())
        return false;
    // Handle index 0 means that no target was set, so there is nothing to check.
    if (r.targetHandle.index != 0 && !Object::IsAlive(r.targetHandle))
        return false;
    return true;
}

void TweenPool::Fire(std::function<void()>& callback)
{
    // Calling an empty std::function would throw.
    if (callback)
        callback();
}

void TweenPool::Flush()
{
    // Entries must leave the list when their slots are freed: Create appends the index again on
    // reuse, and a leftover entry would update the new tween twice per step.
    if (_listDirty)
    {
        std::erase_if(_updateList, [this](uint32_t i) {
            const TweenRecord& r = At(i);
            return !r.inUse || r.killed || r.nested;
        });
        _listDirty = false;
    }
    for (uint32_t index : _pendingFree)
        Free(index);
    _pendingFree.clear();
}

void TweenPool::Free(uint32_t index)
{
    TweenRecord& r = At(index);
    uint32_t generation = r.generation + 1;
    // Wrapping past the largest value skips 0, which Find treats as a null handle.
    if (generation == 0)
        generation = 1;
    // Keep the timeline's storage so a recycled sequence builds without allocating again.
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();
    r = TweenRecord{};
    r.items = std::move(items);
    r.generation = generation;
    _free.push_back(index);
}

// Marks the tween dead and queues its slot, with optional completion first. The completion is
// skipped when callbacks are off. A repeated or nested kill of the same tween returns early, so
// the live count drops once per tween.
void TweenPool::Kill(uint32_t index, bool complete, bool callbacks)
{
    BusyScope busy(*this);
    TweenRecord& r = At(index);
    if (!r.inUse || r.killed)
        return;
    if (complete && callbacks && !r.complete)
    {
        Complete(index);
        if (r.killed)
            return; // auto-killed on completion
    }
    // Set before any callback below runs, so a callback that kills this tween again finds nothing
    // to do.
    r.killed = true;
    ++r.stamp;
    --_live;
    _listDirty = true;
    _pendingFree.push_back(index);
    if (r.channel == TweenChannel::Sequence)
    {
        // Children are driven by their sequence alone, so they go with it, and their OnKill runs
        // before the sequence's own.
        for (size_t i = 0; i < r.items.size(); ++i)
        {
            const SequenceItem& item = r.items[i];
            if (item.callback || item.index >= _capacity)
                continue;
            // The child may have been killed earlier and its slot given to an unrelated tween,
            // which must be left alone.
            if (At(item.index).generation == item.generation)
                Kill(item.index, false, callbacks);
        }
    }
    if (callbacks)
        Fire(r.onKill);
}

void TweenPool::KillSilently(uint32_t index)
{
    Kill(index, false, false);
}

void TweenPool::Complete(uint32_t index)
{
    BusyScope busy(*this);
    TweenRecord& r = At(index);
    if (!r.inUse || r.killed || r.complete)
        return;
    if (!TargetAlive(r))
    {
        KillSilently(index);
        return;
    }
    // Gives an endless tween an end at its current loop: with 3 loops done and a duration of 2,
    // the override is 4 and Goto receives position 8. Without it the full duration would be
    // infinite.
    if (EffectiveLoops(r) < 0)
        r.loopsOverride = r.completedLoops + 1;
    // Going through Goto means that a tween still in its delay is started and captured first, and
    // that loops skipped on the way fire their callbacks.
    Goto(index, FullDuration(r));
}

void TweenPool::Restart(uint32_t index)
{
    BusyScope busy(*this);
    TweenRecord& r = At(index);
    if (!r.inUse || r.killed)
        return;
    if (!TargetAlive(r))
    {
        KillSilently(index);
        return;
    }
    ResetRecord(index);
    r.playing = true;
}

void TweenPool::ResetRecord(uint32_t index)
{
    TweenRecord& r = At(index);
    if (r.channel == TweenChannel::Sequence)
        RewindChildren(index);
    else if (r.started)
        Render(index, 0, 0.0);
    // `started` is left set here, so the next run skips the delay's early return in Goto, keeps
    // the captured values and does not fire OnStart again.
    r.position = -r.delay;
    r.completedLoops = 0;
    r.complete = false;
    // An endless tween that was completed runs endlessly again.
    r.loopsOverride = 0;
    ++r.stamp;
}

void TweenPool::Update(TweenUpdate mode, float deltaTime, float unscaledDeltaTime)
{
    BusyScope busy(*this);
    // Tweens created by callbacks during this walk wait for the next update.
    const size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Indexed access is needed because a callback that creates a tween can reallocate the
        // list.
        const uint32_t index = _updateList[i];
        TweenRecord& r = At(index);
        if (!r.inUse || r.killed || r.nested)
            continue;
        // Tested before the paused and complete checks, so idle tweens of a dead target are
        // dropped as well.
        if (!TargetAlive(r))
        {
            KillSilently(index);
            continue;
        }
        if (r.updateMode != mode || !r.playing || r.complete)
            continue;
        Goto(index, r.position + static_cast<double>(r.ignoreTimeScale ? unscaledDeltaTime : deltaTime));
    }
}

// Moves a tween to an absolute position, where negative time is the delay. The order is start,
// passed loops, current value, OnUpdate, OnStepComplete, OnComplete and auto-kill, with a stale
// check after each point where outside code may have run.
void TweenPool::Goto(uint32_t index, double position)
{
    TweenRecord& r = At(index);
    const uint32_t stamp = ++r.stamp;
    // A callback may kill, restart or complete this tween; then the rest of this step is void.
    auto stale = [&r, stamp] { return r.killed || r.stamp != stamp; };

    r.position = position;
    if (position < 0.0)
    {
        if (!r.started)
            return;     // still in the delay
        position = 0.0; // a sequence moved back over it
    }
    // Time beyond the delay is kept: position -0.1 advanced by 0.25 starts the tween at 0.15.
    if (!r.started)
    {
        r.started = true;
        // Start values are read before OnStart, so changes made in that callback do not alter
        // them.
        Capture(r);
        Fire(r.onStart);
        if (stale())
            return;
    }

    const int loops = EffectiveLoops(r);
    const double d = r.duration;
    int targetLoop = 0;
    double t = 0.0;
    bool final = false;
    // A zero-length tween finishes in its first step; Render treats its progress as 1 although t
    // stays 0.
    if (d <= 0.0)
    {
        final = true;
        targetLoop = std::max(loops, 1) - 1;
    }
    else if (loops > 0 && position >= d * loops)
    {
        final = true;
        targetLoop = loops - 1;
        t = d;
    }
    else
    {
        // With a duration of 2, position 4.5 gives loop 2 at t = 0.5. The cap keeps the cast and a
        // later + 1 within int.
        const double loopsDone = std::min(std::floor(position / d), static_cast<double>(INT_MAX - 1));
        targetLoop = static_cast<int>(loopsDone);
        t = position - loopsDone * d;
    }

    // A finished tween moved back reopens its last loop, which therefore no longer counts as
    // completed.
    if (r.complete && !final)
    {
        r.complete = false;
        r.completedLoops = std::max(loops, 1) - 1;
    }
    // Every loop passed in this step ends properly, in order.
    while (r.completedLoops < targetLoop)
    {
        const int k = r.completedLoops;
        // Renders the loop's exact end before its callback. A jump from 0.5 to 4.5 with duration 2
        // ends loops 0 and 1 here, then renders loop 2 below.
        Render(index, k, d);
        if (stale())
            return;
        r.completedLoops = k + 1;
        Fire(r.onStepComplete);
        if (stale())
            return;
        // A yoyo loop continues from where the playhead stands, while the other types begin again
        // at the start and need their children put back.
        if (r.channel == TweenChannel::Sequence && r.loopType != LoopType::Yoyo)
            RewindChildren(index);
    }
    while (r.completedLoops > targetLoop)
    {
        // Only a parent sequence playing backward gets here; values are recomputed from time.
        --r.completedLoops;
        // The earlier loop is entered from its end, so the playhead is placed there for Render to
        // move back from.
        if (r.channel == TweenChannel::Sequence && r.loopType != LoopType::Yoyo)
            r.playhead = d;
    }

    Render(index, targetLoop, t);
    if (stale())
        return;
    Fire(r.onUpdate);
    if (stale() || !final)
        return;
    // The state is final before the callbacks fire, so OnComplete sees the tween as complete.
    r.completedLoops = targetLoop + 1;
    r.complete = true;
    Fire(r.onStepComplete);
    if (stale())
        return;
    Fire(r.onComplete);
    if (stale())
        return;
    // Nested tweens stay alive after completing, because their sequence may loop or move back over
    // them.
    if (r.autoKill && !r.nested)
        Kill(index, false, true);
}

// Reads the start state and derives what Apply needs from it. Goto calls it once, at the start, so
// a delayed tween begins from the value found after the delay.
void TweenPool::Capture(TweenRecord& r)
{
    auto finishLerp = [&r] {
        // Start 5 and given 3 end at 8 when relative, with change 3, or at 3 otherwise, with
        // change -2.
        r.end = r.relative ? Add(r.start, r.given) : r.given;
        r.change = Sub(r.end, r.start);
    };
    Transform* t = r.transform.Get();
    if (r.hasTransform && !t)
        return;
    if (r.shape == TweenShape::Shake || r.shape == TweenShape::Punch)
    {
        // Directions come from the shared generator, so a seeded run shakes the same way.
        r.seed = static_cast<uint32_t>(Random::Range(0, INT_MAX));
        r.baseDirection = Random::OnUnitSphere();
        if (r.channel == TweenChannel::LocalRotation)
            r.startRotation = t->LocalRotation();
        else if (r.channel == TweenChannel::LocalScale)
            r.start = Vector4(t->LocalScale(), 0.0f);
        else
            r.start = Vector4(t->LocalPosition(), 0.0f);
        return;
    }
    switch (r.channel)
    {
        case TweenChannel::None:
        case TweenChannel::Sequence:
            return;
        case TweenChannel::Value:
            if (r.hasGetter && r.getter)
                r.start = r.getter();
            finishLerp();
            return;
        case TweenChannel::Position:
        case TweenChannel::LocalPosition: {
            const Vector3 p = r.channel == TweenChannel::Position ? t->Position() : t->LocalPosition();
            // A single-axis move keeps its one component in x, whichever axis it is; Apply writes
            // x back to that axis.
            r.start = r.axis < 0 ? Vector4(p, 0.0f) : Vector4(p[r.axis], 0.0f, 0.0f, 0.0f);
            finishLerp();
            return;
        }
        case TweenChannel::LocalScale:
            r.start = Vector4(t->LocalScale(), 0.0f);
            finishLerp();
            return;
        case TweenChannel::Rotation:
        case TweenChannel::LocalRotation: {
            const Quaternion current = r.channel == TweenChannel::Rotation ? t->Rotation() : t->LocalRotation();
            r.startRotation = current;
            if (r.shape == TweenShape::Lerp)
            {
                r.start = Vector4(current.EulerAngles(), 0.0f);
                finishLerp();
            }
            else if (r.shape == TweenShape::ShortestTurn)
            {
                if (r.givenIsQuaternion)
                    r.endRotation = r.relative ? current * r.givenRotation : r.givenRotation;
                else
                    r.endRotation =
                        Quaternion::Euler(r.relative ? current.EulerAngles() + ToVector3(r.given) : ToVector3(r.given));
                // The rotation that takes the current one to the end, so delta * current equals
                // the end.
                Quaternion delta = r.endRotation * Quaternion::Inverse(current);
                // A quaternion and its negative are the same rotation; the one with w >= 0 turns
                // at most 180 degrees. A 270-degree turn has w near -0.707 and becomes 90 degrees
                // the other way.
                if (delta.w < 0.0f)
                    delta = {-delta.x, -delta.y, -delta.z, -delta.w};
                // Rounding can push w just past 1, where acos has no result.
                const float w = std::clamp(delta.w, -1.0f, 1.0f);
                const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
                r.turnDegrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
                // With almost no turn the axis cannot be derived, and dividing by s would blow up;
                // any unit axis will do.
                r.turnAxis = s > 1e-6f ? Vector3{delta.x / s, delta.y / s, delta.z / s} : Vector3::Up();
            }
            return;
        }
    }
}

void TweenPool::Render(uint32_t index, int loop, double time)
{
    TweenRecord& r = At(index);
    const double d = r.duration;
    double u = d > 0.0 ? std::clamp(time / d, 0.0, 1.0) : 1.0;
    // Odd yoyo loops run backward. The flip comes before easing, so the way back retraces the same
    // curve, and an even loop count ends on the start value.
    if (r.loopType == LoopType::Yoyo && (loop % 2) == 1)
        u = 1.0 - u;
    if (r.channel == TweenChannel::Sequence)
    {
        // The linear case skips EaseValue to keep the playhead in double precision.
        const double eased = r.ease == Ease::Linear
                                 ? u
                                 : static_cast<double>(EaseValue(r.ease, static_cast<float>(u), r.overshoot, r.period));
        MovePlayhead(index, d * eased, r.stamp);
        return;
    }
    const float e = EaseValue(r.ease, static_cast<float>(u), r.overshoot, r.period);
    // Other loop types pass 0, so each of their loops covers the same range.
    Apply(r, e, r.loopType == LoopType::Incremental ? loop : 0);
}

void TweenPool::Apply(TweenRecord& r, float progress, int loopIndex)
{
    if (r.channel == TweenChannel::None)
        return;
    if (r.channel == TweenChannel::Value)
    {
        if (r.setter)
            r.setter(LerpValue(r, progress, loopIndex));
        return;
    }
    Transform* t = r.transform.Get();
    if (!t)
        return;
    // Total change so far, in loops: loop 2 at progress 0.5 applies the given change 2.5 times.
    const float amount = static_cast<float>(loopIndex) + progress;
    switch (r.shape)
    {
        case TweenShape::Lerp: {
            const Vector4 v = LerpValue(r, progress, loopIndex);
            switch (r.channel)
            {
                case TweenChannel::Position:
                case TweenChannel::LocalPosition: {
                    const bool world = r.channel == TweenChannel::Position;
                    Vector3 p = ToVector3(v);
                    if (r.axis >= 0)
                    {
                        // Single-axis moves leave the other axes to whoever else moves the object.
                        p = world ? t->Position() : t->LocalPosition();
                        p[r.axis] = v.x;
                    }
                    if (world)
                        t->SetPosition(p);
                    else
                        t->SetLocalPosition(p);
                    return;
                }
                case TweenChannel::LocalScale:
                    t->SetLocalScale(ToVector3(v));
                    return;
                case TweenChannel::Rotation:
                case TweenChannel::LocalRotation:
                    SetRotationOn(*t, r.channel, Quaternion::Euler(ToVector3(v)));
                    return;
                default:
                    return;
            }
        }
        case TweenShape::ShortestTurn: {
            Quaternion q;
            // The stored ends are used as they are, free of the rounding in the angle-axis
            // product.
            if (loopIndex == 0 && progress == 1.0f)
                q = r.endRotation;
            else if (loopIndex == 0 && progress == 0.0f)
                q = r.startRotation;
            else
                q = Quaternion::AngleAxis(r.turnDegrees * amount, r.turnAxis) * r.startRotation;
            SetRotationOn(*t, r.channel, q);
            return;
        }
        case TweenShape::WorldAxisAdd: {
            const Quaternion delta = Quaternion::Euler(ToVector3(r.given) * amount);
            if (r.channel == TweenChannel::Rotation)
            {
                t->SetRotation(delta * r.startRotation);
            }
            else
            {
                // World axes seen from the parent's current frame.
                const Quaternion parent = t->Parent() ? t->Parent()->Rotation() : Quaternion::Identity();
                // The world rotation is parent * local, so solving parent * local = delta * parent
                // * start for local gives this product.
                t->SetLocalRotation(Quaternion::Inverse(parent) * delta * parent * r.startRotation);
            }
            return;
        }
        case TweenShape::LocalAxisAdd:
            // Multiplying on the right turns about the object's own axes.
            SetRotationOn(*t, r.channel, r.startRotation * Quaternion::Euler(ToVector3(r.given) * amount));
            return;
        case TweenShape::Shake:
        case TweenShape::Punch: {
            // The offset is zero at both ends, so the object comes back to its captured start. The
            // loop index plays no part here.
            const Vector3 offset = PathOffset(r, progress);
            if (r.channel == TweenChannel::LocalRotation)
            {
                const bool atRest = progress <= 0.0f || progress >= 1.0f;
                t->SetLocalRotation(atRest ? r.startRotation : r.startRotation * Quaternion::Euler(offset));
            }
            else if (r.channel == TweenChannel::LocalScale)
                t->SetLocalScale(ToVector3(r.start) + offset);
            else
                t->SetLocalPosition(ToVector3(r.start) + offset);
            return;
        }
    }
}

// Visits the live top-level tweens matching `key` (by target or id); ones whose target died are
// dropped on the way without callbacks.
template <typename Action> int TweenPool::ForEachMatching(const void* key, bool skipComplete, Action&& action)
{
    // Tweens without a target or id hold null keys and would otherwise match.
    if (!key)
        return 0;
    BusyScope busy(*this);
    int count = 0;
    // Tweens that the action's callbacks create are not visited.
    const size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i)
    {
        const uint32_t index = _updateList[i];
        const TweenRecord& r = At(index);
        if (!r.inUse || r.killed || r.nested || (skipComplete && r.complete) || (r.targetKey != key && r.id != key))
            continue;
        if (!TargetAlive(r))
        {
            KillSilently(index);
            continue;
        }
        action(index);
        ++count;
    }
    return count;
}

int TweenPool::KillMatching(const void* key, bool complete)
{
    // Completed tweens are included, as those with auto-kill off still occupy a slot.
    return ForEachMatching(key, false, [&](uint32_t index) { Kill(index, complete, true); });
}

int TweenPool::CompleteMatching(const void* key)
{
    return ForEachMatching(key, true, [&](uint32_t index) { Complete(index); });
}

// Paused tweens count as tweening. Ones with a dead target do not, but they are left for the next
// walk to drop.
bool TweenPool::IsTweening(const void* key)
{
    if (!key)
        return false;
    for (uint32_t index : _updateList)
    {
        const TweenRecord& r = At(index);
        if (r.inUse && !r.killed && !r.nested && !r.complete && (r.targetKey == key || r.id == key) && TargetAlive(r))
            return true;
    }
    return false;
}

void TweenPool::KillAll(bool complete)
{
    BusyScope busy(*this);
    const size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i)
    {
        const uint32_t index = _updateList[i];
        const TweenRecord& r = At(index);
        // Nested tweens are killed through their sequence.
        if (!r.inUse || r.killed || r.nested)
            continue;
        if (TargetAlive(r))
            Kill(index, complete, true);
        else
            KillSilently(index);
    }
}

void TweenPool::Reset()
{
    {
        // The inner block ends this scope, so the killed slots are flushed before the defaults are
        // restored, unless an outer scope is still open.
        BusyScope busy(*this);
        // Walks the slots, not the update list, so nested tweens are reached too. No callbacks
        // run, and Free advances the generations, so older handles stay stale.
        for (uint32_t i = 0; i < _capacity; ++i)
        {
            const TweenRecord& r = At(i);
            if (r.inUse && !r.killed)
                KillSilently(i);
        }
    }
    defaultEase = Ease::OutQuad;
    defaultUpdateMode = TweenUpdate::Auto;
}

} // namespace Engine
