/*
 * Runs coroutines as cooperative routines, each held in a slot of one global table. Start runs a
 * routine at once up to its first wait, which is recorded in the root promise. From then on
 * ResumeFrameStep resumes routines whose time or condition has come, and ResumeEndOfFrame those
 * waiting for the frame's end. A routine leaves the table through Free when it finishes, is
 * stopped or loses its owner. Handles carry a slot generation, so a stale one matches nothing.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <vector>

namespace Engine
{
namespace
{
// An empty root marks a free slot. The owned flag separates a routine started without an owner,
// which runs on freely, from one whose owner has died.
struct RoutineSlot
{
    Routine::Handle root{};
    ObjectHandle owner{};
    bool owned = false;
    uint32_t generation = 1;
    // Frame of the last resume; the frame step uses it to avoid advancing a routine again in the
    // same frame.
    int parkedFrame = 0;
    bool running = false;
    bool stopRequested = false;
};

struct Scheduler
{
    std::vector<RoutineSlot> slots = std::vector<RoutineSlot>(1); // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    int live = 0;

    Scheduler()
    {
        // Slot 0 takes one of these places, so 255 routines fit before the list must grow.
        slots.reserve(256);
        freeSlots.reserve(256);
    }
};

Scheduler& Sched()
{
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

// Clears the slot and raises its generation before destroying the frame. Destructors of the
// routine's locals may call Stop with the old handle, which then no longer matches, so the frame
// is not destroyed twice.
void Free(uint32_t index)
{
    Scheduler& s = Sched();
    RoutineSlot& slot = s.slots[index];
    Routine::Handle root = slot.root;
    slot.root = {};
    slot.owned = false;
    slot.owner = {};
    slot.running = false;
    slot.stopRequested = false;
    ++slot.generation;
    s.freeSlots.push_back(index);
    --s.live;
    // Destroying the outermost frame destroys the awaited inner ones with it.
    if (root)
        root.destroy();
}

// Resumes the innermost routine of the chain in `index`; frees the slot when it ends.
void Resume(uint32_t index)
{
    Scheduler& s = Sched();
    Routine::Handle root = s.slots[index].root;
    auto& p = root.promise();
    // When the root awaits another routine, the inner one has to continue; resuming the root would
    // skip past its await.
    Routine::Handle target = p.active ? p.active : root;
    // Cleared before resuming, because the code that runs next may record a new wait here.
    p.wait = Routine::WaitKind::None;
    p.until = nullptr;
    // While this is set, Stop only leaves a request and both resume steps pass the slot by.
    s.slots[index].running = true;
    target.resume();
    RoutineSlot& slot = Sched().slots[index]; // resuming may have grown the slot list
    slot.running = false;
    slot.parkedFrame = Time::FrameCount();
    if (root.done() || slot.stopRequested)
    {
        if (root.done() && root.promise().exception)
        {
            // Rethrown only to read its message. The error ends here, so the other routines still
            // get their turn, and it must be read before Free destroys the promise that holds it.
            try
            {
                std::rethrow_exception(root.promise().exception);
            }
            catch (const std::exception& e)
            {
                Log::Error("Routine failed: {}", e.what());
            }
            catch (...)
            {
                Log::Error("Routine failed with an unknown exception");
            }
        }
        Free(index);
    }
}

bool OwnerGone(const RoutineSlot& slot)
{
    return slot.owned && !Object::IsAlive(slot.owner);
}
} // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w)
{
    // Stores an absolute wake time: a 2 second wait begun at game time 12.5 is due in the first
    // later frame step where the time is at least 14.5.
    return Park(WaitKind::GameTime, Time::GameTimeAsDouble() + w.seconds, {});
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    return Park(WaitKind::RealTime, Time::RealTimeAsDouble() + w.seconds, {});
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w)
{
    // The 0.0 is not used for this kind of wait; the frame step calls the predicate instead.
    return Park(WaitKind::Until, 0.0, std::move(w.predicate));
}

RoutineHandle Routines::Start(Routine routine, Component* owner)
{
    // The scheduler takes over the coroutine frame here, and Free destroys it later.
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    Scheduler& s = Sched();
    uint32_t index;
    if (!s.freeSlots.empty())
    {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    RoutineSlot& slot = s.slots[index];
    slot.root = h;
    slot.owned = owner != nullptr;
    slot.owner = owner ? owner->Handle() : ObjectHandle{};
    ++s.live;
    // Built before Resume, which may grow the list and leave the slot reference dangling, or free
    // the slot if the routine ends at once. In that case the returned handle is already stale.
    RoutineHandle handle{index, slot.generation};
    Resume(index);
    return handle;
}

void Routines::Stop(RoutineHandle handle)
{
    Scheduler& s = Sched();
    if (handle.index == 0 || handle.index >= s.slots.size())
        return;
    RoutineSlot& slot = s.slots[handle.index];
    if (slot.generation != handle.generation || !slot.root)
        return;
    if (slot.running)
        slot.stopRequested = true; // a routine cannot destroy its own frame while it runs
    else
        Free(handle.index);
}

// A routine of this owner that is running now is only flagged, and Resume frees it at its next
// suspension.
void Routines::StopAll(const Component* owner)
{
    Scheduler& s = Sched();
    if (s.live == 0 || !owner)
        return;
    ObjectHandle h = owner->Handle();
    for (uint32_t i = 1; i < s.slots.size(); ++i)
    {
        RoutineSlot& slot = s.slots[i];
        if (slot.root && slot.owned && slot.owner == h)
            Stop({i, slot.generation});
    }
}

// True for a parked routine too, and for one asked to stop until it actually suspends.
bool Routines::IsRunning(RoutineHandle handle)
{
    Scheduler& s = Sched();
    return handle.index != 0 && handle.index < s.slots.size() &&
           s.slots[handle.index].generation == handle.generation && s.slots[handle.index].root;
}

int Routines::RunningCount()
{
    return Sched().live;
}

void Routines::ResumeFrameStep()
{
    Scheduler& s = Sched();
    if (s.live == 0)
        return;
    const int frame = Time::FrameCount();
    const double gameTime = Time::GameTimeAsDouble();
    const double realTime = Time::RealTimeAsDouble();
    // Routines started during this step have already run to their first wait.
    const size_t count = s.slots.size();
    for (uint32_t i = 1; i < count; ++i)
    {
        RoutineSlot& slot = Sched().slots[i];
        // A routine that parked in frame 10 is passed over for the rest of frame 10 and considered
        // from frame 11, even if its wait was for zero seconds.
        if (!slot.root || slot.running || slot.parkedFrame >= frame)
            continue;
        // Checked before the wait, so a routine is dropped without touching its dead owner even
        // when it is not yet due.
        if (OwnerGone(slot))
        {
            Free(i);
            continue;
        }
        auto& p = slot.root.promise();
        bool due = false;
        switch (p.wait)
        {
            case Routine::WaitKind::NextFrame:
                due = true;
                break;
            case Routine::WaitKind::GameTime:
                due = gameTime >= p.wakeAt;
                break;
            case Routine::WaitKind::RealTime:
                due = realTime >= p.wakeAt;
                break;
            case Routine::WaitKind::Until:
                // A missing predicate counts as met, so such a routine does not wait forever.
                due = !p.until || p.until();
                break;
            case Routine::WaitKind::EndOfFrame:
            case Routine::WaitKind::None:
                break;
        }
        if (due)
            Resume(i);
    }
}

void Routines::ResumeEndOfFrame()
{
    Scheduler& s = Sched();
    if (s.live == 0)
        return;
    const size_t count = s.slots.size();
    for (uint32_t i = 1; i < count; ++i)
    {
        RoutineSlot& slot = Sched().slots[i];
        // Unlike the frame step, this ignores parkedFrame, so a routine that reached its
        // end-of-frame wait earlier in this frame is resumed now.
        if (!slot.root || slot.running || slot.root.promise().wait != Routine::WaitKind::EndOfFrame)
            continue;
        if (OwnerGone(slot))
        {
            Free(i);
            continue;
        }
        // An end-of-frame wait parked in this frame is due now; one parked here waits for the next end.
        Resume(i);
    }
}

// Destroys the routines without resuming them. The slots stay in the table with raised
// generations, so handles from before the reset do not match routines started later.
void Routines::Reset()
{
    Scheduler& s = Sched();
    for (uint32_t i = 1; i < s.slots.size(); ++i)
        if (s.slots[i].root)
            Free(i);
}

} // namespace Engine
