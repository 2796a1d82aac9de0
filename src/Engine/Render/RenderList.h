#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Engine
{

/// The enabled members of one kind (renderers, cameras, lights, particle systems), kept by the
/// members themselves from OnEnable to OnDisable so the renderer never walks the scene. Removal
/// swaps the last member into the gap; each member remembers its slot.
template <class T> class RenderList
{
  public:
    void Add(T* item, int& slot)
    {
        if (slot >= 0)
            return;
        slot = static_cast<int>(_items.size());
        _items.push_back(item);
        _slots.push_back(&slot);
    }
    void Remove(int& slot)
    {
        if (slot < 0)
            return;
        auto i = static_cast<size_t>(slot);
        _items[i] = _items.back();
        _slots[i] = _slots.back();
        *_slots[i] = slot;
        _items.pop_back();
        _slots.pop_back();
        slot = -1;
    }
    /// Removal that keeps the others in the order they were added (cameras, where it matters).
    void RemoveOrdered(int& slot)
    {
        if (slot < 0)
            return;
        auto i = static_cast<size_t>(slot);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
        _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
        for (size_t k = i; k < _slots.size(); ++k)
            *_slots[k] = static_cast<int>(k);
        slot = -1;
    }
    std::span<T* const> Items() const { return {_items.data(), _items.size()}; }
    size_t Size() const { return _items.size(); }

  private:
    std::vector<T*> _items;
    std::vector<int*> _slots;
};

} // namespace Engine
