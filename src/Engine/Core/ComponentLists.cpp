/*
 * Keeps active components in an update list and runs their hooks through Guard, so one that throws
 * is logged and the rest go on. Activate appends a component and queues its Start, the Run methods
 * walk the list by index, and Deactivate leaves a null that Compact removes. A listed component
 * stores its slot, which must match its place in the list.
 */
#include "Engine/Core/ComponentLists.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

#include <typeinfo>

namespace Engine
{
namespace
{
struct Lists
{
    std::vector<Component*> updates;
    std::vector<Ref<Component>> pendingStart;
    int holes = 0;

    Lists()
    {
        updates.reserve(4096);
        pendingStart.reserve(1024);
    }
};

Lists& L()
{
    static Lists* lists = new Lists();
    return *lists;
}
} // namespace

void ComponentLists::ReportFailure(Component& c, const char* what, const char* message)
{
    Log::Error("{} of {} on '{}' failed: {}", what, typeid(c).name(), c.GetGameObject().Path(), message);
}

void ComponentLists::Activate(Component& c)
{
    GameObject& go = c.GetGameObject();
    if (c._destroying || !go.ActiveInHierarchy())
        return;
    if (!c._awoken)
    {
        // Set before the call, so an Activate reached from inside Awake, or after it threw, does
        // not run it again.
        c._awoken = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        // Awake may have switched the object or the component off.
        if (c._destroying || !go.ActiveInHierarchy())
            return;
    }
    // Awake has run by now even for a disabled component. _active may already be set if Awake
    // switched the component off and on.
    if (!c._enabled || c._active)
        return;
    c._active = true;
    if (c.WantsUpdates())
    {
        Lists& l = L();
        c._updateSlot = static_cast<int>(l.updates.size());
        l.updates.push_back(&c);
        if (!c._started && !c._startQueued)
        {
            c._startQueued = true;
            l.pendingStart.emplace_back(&c);
        }
    }
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLists::Deactivate(Component& c)
{
    if (!c._active)
        return;
    c._active = false;
    if (c._updateSlot >= 0)
    {
        Lists& l = L();
        // The slot is emptied, not erased: a Run loop may be walking the list, and erasing would
        // shift the slots behind it.
        l.updates[static_cast<size_t>(c._updateSlot)] = nullptr;
        c._updateSlot = -1;
        ++l.holes;
    }
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLists::Destroy(Component& c)
{
    Deactivate(c);
    Routines::StopAll(&c);
    if (c._awoken)
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void ComponentLists::RunStarts()
{
    Lists& l = L();
    // Components enabled by a Start wait for the next frame.
    const size_t count = l.pendingStart.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* c = l.pendingStart[i].Get();
        if (!c)
            continue;
        // Cleared even when Start is skipped below, so a component disabled before its Start is
        // queued again when next enabled.
        c->_startQueued = false;
        if (!c->_active || c->_started)
            continue;
        c->_started = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    l.pendingStart.erase(l.pendingStart.begin(), l.pendingStart.begin() + static_cast<std::ptrdiff_t>(count));
}

void ComponentLists::RunFixedUpdates()
{
    Lists& l = L();
    // Fixed before the loop, so components appended by a hook are not visited in this pass.
    // Indexing also survives the vector growing.
    const size_t count = l.updates.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = l.updates[i]; c && c->_started)
            Guard(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
}

void ComponentLists::RunUpdates()
{
    Lists& l = L();
    const size_t count = l.updates.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = l.updates[i]; c && c->_started)
            Guard(*c, "Update", [&] { c->Update(); });
}

void ComponentLists::RunLateUpdates()
{
    Lists& l = L();
    const size_t count = l.updates.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = l.updates[i]; c && c->_started)
            Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
}

void ComponentLists::Compact()
{
    Lists& l = L();
    if (l.holes == 0)
        return;
    size_t out = 0;
    for (size_t i = 0; i < l.updates.size(); ++i)
    {
        if (Component* c = l.updates[i])
        {
            // Survivors keep their order and learn their new slot: from [A, null, B], B moves from
            // slot 2 to 1 and the size becomes 2.
            c->_updateSlot = static_cast<int>(out);
            l.updates[out++] = c;
        }
    }
    l.updates.resize(out);
    l.holes = 0;
}

void ComponentLists::Reset()
{
    Lists& l = L();
    l.updates.clear();
    l.pendingStart.clear();
    l.holes = 0;
}

int ComponentLists::UpdateListSize()
{
    return static_cast<int>(L().updates.size());
}

} // namespace Engine
