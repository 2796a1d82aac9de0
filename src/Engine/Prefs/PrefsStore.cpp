#include "Engine/Prefs/PrefsStore.h"

#include "Engine/Core/Log.h"

#include <bit>
#include <cmath>
#include <exception>

namespace Engine
{

namespace
{
bool SameValue(const PrefsValue& a, const PrefsValue& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind)
    {
        case PrefsKind::Int:
            return a.intValue == b.intValue;
        // Bitwise, so that 0.0 and -0.0 count as different values.
        case PrefsKind::Float:
            return std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue);
        case PrefsKind::String:
            return a.stringValue == b.stringValue;
    }
    return false;
}
} // namespace

const PrefsValue* PrefsStore::Find(std::string_view key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const
{
    const PrefsValue* value = Find(key);
    return value && value->kind == PrefsKind::Int ? value->intValue : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const PrefsValue* value = Find(key);
    return value && value->kind == PrefsKind::Float ? value->floatValue : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const PrefsValue* value = Find(key);
    return value && value->kind == PrefsKind::String ? value->stringValue : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

void PrefsStore::SetInt(std::string_view key, int value)
{
    Put(key, PrefsValue::Int(value));
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    if (std::isnan(value))
    {
        Log::Warning("Prefs: refusing to store NaN for key '{}'", key);
        return;
    }
    Put(key, PrefsValue::Float(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value)
{
    auto it = _values.find(key);
    if (it != _values.end() && it->second.kind == PrefsKind::String)
    {
        if (it->second.stringValue == value)
            return;
        it->second.stringValue.assign(value); // reuses the capacity already held
        MarkDirty(key);
        return;
    }
    Put(key, PrefsValue::String(value));
}

void PrefsStore::Put(std::string_view key, PrefsValue&& value)
{
    auto it = _values.find(key);
    if (it != _values.end())
    {
        // Rewriting the value a key already holds changes nothing on disk: no commit for it.
        if (SameValue(it->second, value))
            return;
        it->second = std::move(value);
    }
    else
    {
        _values.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

void PrefsStore::DeleteKey(std::string_view key)
{
    auto it = _values.find(key);
    if (it == _values.end())
        return;
    _values.erase(it);
    MarkDirty(key);
}

void PrefsStore::DeleteAll()
{
    // Clearing the table (rather than deleting each cached key) also removes rows the backend skipped
    // at load.
    _values.clear();
    _dirty.clear();
    _clearAll = true;
}

void PrefsStore::MarkDirty(std::string_view key)
{
    if (_dirty.find(key) == _dirty.end())
        _dirty.emplace(key);
}

void PrefsStore::AddLoaded(std::string key, PrefsValue value)
{
    _values.insert_or_assign(std::move(key), std::move(value));
}

void PrefsStore::ResetCache()
{
    _values.clear();
    _dirty.clear();
    _clearAll = false;
}

bool PrefsStore::Commit()
{
    if (!HasPendingChanges())
        return true;
    bool written = false;
    try
    {
        _changeBuffer.clear();
        _changeBuffer.reserve(_dirty.size());
        for (const std::string& key : _dirty)
            _changeBuffer.push_back(PrefsChange{key, Find(key)});
        written = WriteChanges(_clearAll, _changeBuffer);
    }
    catch (const std::exception& e)
    {
        Log::Error("Prefs: commit failed: {}", e.what());
    }
    catch (...)
    {
        Log::Error("Prefs: commit failed with an unknown exception");
    }
    _changeBuffer.clear();
    if (!written)
    {
        _lastCommitFailed = true;
        return false;
    }
    if (_lastCommitFailed)
        Log::Info("Prefs: commit succeeded again; {} pending change(s) written", _dirty.size());
    _lastCommitFailed = false;
    _dirty.clear();
    _clearAll = false;
    ++_commitCount;
    return true;
}

} // namespace Engine
