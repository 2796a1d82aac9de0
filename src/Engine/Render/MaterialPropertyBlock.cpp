/*
 * Stores a small set of float and colour overrides in fixed arrays, keyed by integer ids. Names
 * become ids through one table shared by all blocks, so an id found once works on any block.
 * Floats and colours are kept apart, so one id can hold a value of each kind. Lookups scan only
 * the entries in use.
 */
#include "Engine/Render/MaterialPropertyBlock.h"

#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace Engine
{
namespace
{
std::vector<std::string>& Names()
{
    // A name's position is its id, and FillId to OutlineWidthId return these positions as
    // constants. Add new built-in names at the end and keep the order, or those constants point at
    // the wrong property.
    static std::vector<std::string> names = {"_Fill", "_Color", "_EmissionColor", "_OutlineColor", "_OutlineWidth"};
    return names;
}
} // namespace

// An unknown name is appended, so the first new one gets id 5. Reading by name registers it too.
int MaterialPropertyBlock::PropertyToId(std::string_view name)
{
    std::vector<std::string>& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

int MaterialPropertyBlock::FillId()
{
    return 0;
}

int MaterialPropertyBlock::ColorId()
{
    return 1;
}

int MaterialPropertyBlock::EmissionColorId()
{
    return 2;
}

int MaterialPropertyBlock::OutlineColorId()
{
    return 3;
}

int MaterialPropertyBlock::OutlineWidthId()
{
    return 4;
}

// An id already present is overwritten even when the block is full; only a ninth distinct id is
// dropped, with a warning.
void MaterialPropertyBlock::SetFloat(int id, float value)
{
    for (int i = 0; i < _floatCount; ++i)
    {
        if (_floats[static_cast<size_t>(i)].id == id)
        {
            _floats[static_cast<size_t>(i)].value = value;
            return;
        }
    }
    if (_floatCount == Capacity)
    {
        Log::Warning("MaterialPropertyBlock holds at most {} floats; property {} ignored", Capacity, id);
        return;
    }
    _floats[static_cast<size_t>(_floatCount++)] = {id, value};
}

void MaterialPropertyBlock::SetColor(int id, Color value)
{
    for (int i = 0; i < _colorCount; ++i)
    {
        if (_colors[static_cast<size_t>(i)].id == id)
        {
            _colors[static_cast<size_t>(i)].value = value;
            return;
        }
    }
    if (_colorCount == Capacity)
    {
        Log::Warning("MaterialPropertyBlock holds at most {} colours; property {} ignored", Capacity, id);
        return;
    }
    _colors[static_cast<size_t>(_colorCount++)] = {id, value};
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const
{
    for (int i = 0; i < _floatCount; ++i)
        if (_floats[static_cast<size_t>(i)].id == id)
            return _floats[static_cast<size_t>(i)].value;
    return fallback;
}

Color MaterialPropertyBlock::GetColor(int id, Color fallback) const
{
    for (int i = 0; i < _colorCount; ++i)
        if (_colors[static_cast<size_t>(i)].id == id)
            return _colors[static_cast<size_t>(i)].value;
    return fallback;
}

bool MaterialPropertyBlock::HasFloat(int id) const
{
    for (int i = 0; i < _floatCount; ++i)
        if (_floats[static_cast<size_t>(i)].id == id)
            return true;
    return false;
}

bool MaterialPropertyBlock::HasColor(int id) const
{
    for (int i = 0; i < _colorCount; ++i)
        if (_colors[static_cast<size_t>(i)].id == id)
            return true;
    return false;
}

// Resetting the counts is enough, as old entries beyond them are not looked at.
void MaterialPropertyBlock::Clear()
{
    _floatCount = 0;
    _colorCount = 0;
}

} // namespace Engine
