/*
 * Gives each Object a slot in a global registry, so that a handle can be checked after its object
 * has died. The constructor takes a slot, the destructor releases it for reuse, and Resolve
 * compares generations to tell the present occupant from earlier ones.
 */
#include "Engine/Core/Object.h"

#include <cassert>
#include <vector>

namespace Engine
{
namespace
{
struct ObjectSlot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectRegistry
{
    std::vector<ObjectSlot> slots = std::vector<ObjectSlot>(1); // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
    int live = 0;
};

ObjectRegistry& GetRegistry()
{
    // Immortal: objects may outlive static destruction order at exit.
    static ObjectRegistry* registry = new ObjectRegistry();
    return *registry;
}
} // namespace

Object::Object(std::string name) : _name(std::move(name))
{
    ObjectRegistry& r = GetRegistry();
    uint32_t index;
    if (!r.freeSlots.empty())
    {
        // With slot 5 at generation 1 the handle is {5, 1}. Destruction raises the generation to
        // 2, the next occupant gets {5, 2}, and Resolve({5, 1}) returns null.
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    _handle = {index, r.slots[index].generation};
    _instanceId = r.nextInstanceId++;
    ++r.live;
}

// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object()
{
    ObjectRegistry& r = GetRegistry();
    ObjectSlot& slot = r.slots[_handle.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // A new generation invalidates every handle to this slot at once.
    ++slot.generation;
    // On wrap-around 0 is skipped, since it is the generation of a default handle.
    if (slot.generation == 0)
        slot.generation = 1;
    r.freeSlots.push_back(_handle.index);
    --r.live;
}

Object* Object::Resolve(ObjectHandle handle)
{
    const ObjectRegistry& r = GetRegistry();
    if (handle.index == 0 || handle.index >= r.slots.size())
        return nullptr;
    const ObjectSlot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

int Object::LiveCount()
{
    return GetRegistry().live;
}

} // namespace Engine
