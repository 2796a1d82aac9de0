// The sequence side of the pool: building a sequence's timeline and moving its playhead over the
// children and callbacks on it. Tweens themselves play in TweenPool.cpp.
#include "Engine/Core/Log.h"
#include "Engine/Tween/TweenPool.h"

#include <algorithm>

namespace Engine
{

// Puts the live children back to their state before the start and readies the timeline for another
// pass from 0. Callback items hold no state, so they are skipped.
void TweenPool::RewindChildren(uint32_t index)
{
    TweenRecord& r = At(index);
    // Latest first, so where children share a property the earliest one's start value wins.
    for (size_t i = r.items.size(); i-- > 0;)
    {
        const SequenceItem& item = r.items[i];
        if (item.callback)
            continue;
        const TweenRecord& c = At(item.index);
        // The generation check matters because a killed child's record can be reused by an
        // unrelated tween, which must not be reset here.
        if (c.inUse && !c.killed && c.generation == item.generation && TargetAlive(c))
            ResetRecord(item.index);
    }
    r.playhead = 0.0;
    r.freshPass = true;
}

// Moves the timeline from the old playhead to `to`, firing callbacks passed on the way and sending
// each child to its own local time. `stamp` is the sequence's stamp for this move; a different
// value later means another jump has taken over.
void TweenPool::MovePlayhead(uint32_t index, double to, uint32_t stamp)
{
    TweenRecord& r = At(index);
    const double from = r.playhead;
    const bool fresh = r.freshPass;
    const bool forward = to >= from;
    // Stored before anything runs, so a jump made inside a callback is not overwritten afterwards.
    r.playhead = to;
    r.freshPass = false;
    const size_t n = r.items.size();
    for (size_t step = 0; step < n; ++step)
    {
        // Forward in start order, backward in reverse, so a big step passes children in order.
        const size_t i = forward ? step : n - 1 - step;
        SequenceItem& item = r.items[i];
        if (item.callback)
        {
            // Half-open ranges fire a callback once per crossing: one at 1.0 fires on the step 0.5
            // to 1.0 but not on 1.0 to 1.5. The fresh flag lets one at exactly 0 fire at the start
            // of a pass.
            const bool passed = forward ? ((item.start > from || (fresh && item.start == from)) && item.start <= to)
                                        : (item.start >= to && item.start < from);
            if (passed)
            {
                item.callback();
                if (r.killed || r.stamp != stamp)
                    return;
            }
            continue;
        }
        if (item.index >= _capacity)
            continue;
        TweenRecord& c = At(item.index);
        if (!c.inUse || c.killed || c.generation != item.generation)
            continue;
        if (!TargetAlive(c))
        {
            KillSilently(item.index);
            continue;
        }
        const double full = c.delay + c.duration * std::max(c.loops, 1);
        // With start 2, delay 0.5, duration 1 and 2 loops, full is 2.5; a playhead of 3 gives
        // local 0.5, and 2.2 gives -0.3, still in the delay.
        const double local = std::clamp(to - item.start, 0.0, full) - c.delay;
        if (!c.started && (!forward || to < item.start))
            continue; // not reached yet
        // Children resting at either end of their range are not sent there again on each step.
        if (c.started && local == c.position)
            continue;
        Goto(item.index, local);
        if (r.killed || r.stamp != stamp)
            return;
    }
}

// The nested checks keep a tween in at most one sequence and, as a nested sequence takes no more
// children, rule out cycles. A null child is refused without a log entry.
bool TweenPool::CanBeAdded(uint32_t sequence, const TweenRecord* child) const
{
    const TweenRecord& s = const_cast<TweenPool*>(this)->At(sequence);
    if (s.started || s.nested)
    {
        Log::Error("A sequence cannot change once it has started or been added to another sequence");
        return false;
    }
    if (!child)
        return false;
    if (child == &s || child->nested || child->started)
    {
        Log::Error("Only a tween that has not started and is in no sequence can be added to a sequence");
        return false;
    }
    return true;
}

bool TweenPool::AddToSequence(uint32_t sequence, Tween child, double atTime, bool prepend, bool join)
{
    TweenRecord* c = Find(child);
    if (!CanBeAdded(sequence, c))
        return false;
    TweenRecord& s = At(sequence);
    // A timeline needs a finite length for each child.
    if (c->loops < 0)
    {
        Log::Warning("A tween with infinite loops plays its loop once inside a sequence");
        c->loops = 1;
    }
    c->nested = true;
    _listDirty = true;
    const double full = c->delay + c->duration * std::max(c->loops, 1);
    SequenceItem item;
    item.index = child._index;
    item.generation = child._generation;
    if (prepend)
    {
        // Items at 0 and 2 move to 1.5 and 3.5 when a child of length 1.5 goes in front.
        for (SequenceItem& existing : s.items)
            existing.start += full;
        s.duration += full;
        item.start = 0.0;
        s.items.insert(s.items.begin(), std::move(item));
        s.lastStart = 0.0;
        return true;
    }
    // Join wins over `atTime`; a negative `atTime` means append at the end.
    item.start = join ? s.lastStart : (atTime < 0.0 ? s.duration : atTime);
    s.lastStart = item.start;
    s.duration = std::max(s.duration, item.start + full);
    // Keeps items sorted by start, which MovePlayhead relies on; equal starts stay in the order
    // added.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double t, const SequenceItem& e) { return t < e.start; });
    s.items.insert(at, std::move(item));
    return true;
}

// Leaves `lastStart` alone, so a later join still lines up with the last tween, not with the
// callback. An empty callback must not be stored, since MovePlayhead would take it for a child.
void TweenPool::AddCallback(uint32_t sequence, double atTime, std::function<void()> callback)
{
    TweenRecord& s = At(sequence);
    if (s.started || s.nested)
    {
        Log::Error("A sequence cannot change once it has started or been added to another sequence");
        return;
    }
    if (!callback)
        return;
    SequenceItem item;
    item.start = atTime < 0.0 ? s.duration : atTime;
    item.callback = std::move(callback);
    s.duration = std::max(s.duration, item.start);
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double t, const SequenceItem& e) { return t < e.start; });
    s.items.insert(at, std::move(item));
}

// Adds no item, only time. In front, `lastStart` shifts with the items so a later join still finds
// its tween; at the end, the longer duration pushes back the next append.
void TweenPool::AddInterval(uint32_t sequence, double seconds, bool prepend)
{
    TweenRecord& s = At(sequence);
    if (s.started || s.nested)
    {
        Log::Error("A sequence cannot change once it has started or been added to another sequence");
        return;
    }
    seconds = std::max(seconds, 0.0);
    if (prepend)
    {
        for (SequenceItem& existing : s.items)
            existing.start += seconds;
        s.lastStart += seconds;
    }
    s.duration += seconds;
}

} // namespace Engine
