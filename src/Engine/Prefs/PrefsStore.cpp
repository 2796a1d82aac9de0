/*
 * Keeps preferences as typed values in a map and tracks which keys still have to reach the
 * backend. Setters and deletes change the map at once and record the key in the dirty set;
 * Commit() turns that set into a list of changes for the backend's WriteChanges(). Getters read
 * only the map and convert when a key holds another kind, leaving the stored value as it is. A
 * failed commit keeps the dirty set, so the same changes go out with the next one.
 */
#include "Engine/Prefs/PrefsStore.h"

#include "Engine/Core/Log.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <system_error>

namespace Engine
{

namespace
{
bool SameValue(const PrefsValue& a, const PrefsValue& b)
{
    // Int 1 and Float 1.0 are different values here, so writing one over the other is stored and
    // changes the key's kind.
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

std::optional<int> IntFromDouble(double number)
{
    // The range test has to come before the cast, because converting an out-of-range double to int
    // is undefined. 3.0 gives 3, while 2.5 and 2147483648.0 give nothing.
    if (!std::isfinite(number) || number != std::trunc(number) || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<int> IntFromText(std::string_view text)
{
    // The whole text must be a number: "12abc" fails both parses because each stops at the 'a'.
    // Text that is not a plain int gets a second try as a double, so "1e3" gives 1000 and "5.0"
    // gives 5, while "2.5" is turned down by IntFromDouble().
    const char* end = text.data() + text.size();
    int number = 0;
    auto [intEnd, intError] = std::from_chars(text.data(), end, number);
    if (!text.empty() && intError == std::errc() && intEnd == end)
        return number;
    double real = 0.0;
    auto [realEnd, realError] = std::from_chars(text.data(), end, real);
    if (text.empty() || realError != std::errc() || realEnd != end)
        return std::nullopt;
    return IntFromDouble(real);
}

std::optional<float> FloatFromText(std::string_view text)
{
    const char* end = text.data() + text.size();
    float number = 0.0f;
    // Parsing rounds to the nearest float, so "0.1" is accepted; "1e40" is out of range and
    // reported through the error.
    auto [numberEnd, error] = std::from_chars(text.data(), end, number);
    // Finite only: "nan" or "inf" in a text key is more likely a word than a number.
    if (text.empty() || error != std::errc() || numberEnd != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::string FloatText(float number)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number); // shortest text that reads back
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string ValueText(const PrefsValue& value)
{
    switch (value.kind)
    {
        case PrefsKind::Int:
            return std::to_string(value.intValue);
        case PrefsKind::Float:
            return FloatText(value.floatValue);
        case PrefsKind::String:
            // Enough to recognise it in the log; stored strings can be long.
            return "\"" + value.stringValue.substr(0, 40) + (value.stringValue.size() > 40 ? "...\"" : "\"");
    }
    return {};
}
} // namespace

const char* PrefsKindName(PrefsKind kind)
{
    switch (kind)
    {
        case PrefsKind::Int:
            return "int";
        case PrefsKind::Float:
            return "float";
        case PrefsKind::String:
            return "string";
    }
    return "int";
}

std::optional<PrefsValue> ConvertPrefsValue(const PrefsValue& value, PrefsKind kind)
{
    if (value.kind == kind)
        return value;
    switch (kind)
    {
        case PrefsKind::Int: {
            // Equal kinds have already returned above, so a value that is not a Float must be a
            // String here.
            std::optional<int> number =
                value.kind == PrefsKind::Float ? IntFromDouble(value.floatValue) : IntFromText(value.stringValue);
            if (number)
                return PrefsValue::Int(*number);
            break;
        }
        case PrefsKind::Float: {
            if (value.kind == PrefsKind::Int)
            {
                // A float holds integers exactly only up to 2^24, and larger ones may round:
                // 16777217 becomes 16777216. Comparing as double, which holds every int exactly,
                // exposes the difference, and the conversion is then refused.
                const auto number = static_cast<float>(value.intValue);
                if (static_cast<double>(number) == static_cast<double>(value.intValue))
                    return PrefsValue::Float(number);
            }
            else if (std::optional<float> number = FloatFromText(value.stringValue))
            {
                return PrefsValue::Float(*number);
            }
            break;
        }
        case PrefsKind::String:
            // A number reads as the text it round-trips through, as if the game had stored that text.
            return PrefsValue::String(value.kind == PrefsKind::Int ? std::to_string(value.intValue)
                                                                   : FloatText(value.floatValue));
    }
    return std::nullopt;
}

// The pointer leads into the map, so use it before the map is changed again; null means the key is
// absent.
const PrefsValue* PrefsStore::Find(std::string_view key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const
{
    const PrefsValue* value = Find(key);
    if (!value)
        return defaultValue;
    if (value->kind == PrefsKind::Int)
        return value->intValue;
    // The converted value is not written back, so each read converts afresh and the key keeps its
    // kind until it is set. A stored "5" reads as 5 here; a stored "abc" gives the default.
    std::optional<PrefsValue> converted = ConvertPrefsValue(*value, PrefsKind::Int);
    ReportMismatch(key, *value, PrefsKind::Int, converted ? &*converted : nullptr);
    return converted ? converted->intValue : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const PrefsValue* value = Find(key);
    if (!value)
        return defaultValue;
    if (value->kind == PrefsKind::Float)
        return value->floatValue;
    std::optional<PrefsValue> converted = ConvertPrefsValue(*value, PrefsKind::Float);
    ReportMismatch(key, *value, PrefsKind::Float, converted ? &*converted : nullptr);
    return converted ? converted->floatValue : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const PrefsValue* value = Find(key);
    if (!value)
        return std::string(defaultValue);
    if (value->kind == PrefsKind::String)
        return value->stringValue;
    std::optional<PrefsValue> converted = ConvertPrefsValue(*value, PrefsKind::String);
    ReportMismatch(key, *value, PrefsKind::String, converted ? &*converted : nullptr);
    return converted ? std::move(converted->stringValue) : std::string(defaultValue);
}

void PrefsStore::ReportMismatch(std::string_view key, const PrefsValue& value, PrefsKind wanted,
                                const PrefsValue* converted) const
{
    // One report per key until ResetCache(), whichever kind is asked for, so a getter called every
    // frame does not flood the log.
    if (_reportedKinds.find(key) != _reportedKinds.end())
        return;
    _reportedKinds.emplace(key);
    if (converted)
        Log::Info("Prefs: key '{}' is stored as {} {}; read as the {} {}", key, PrefsKindName(value.kind),
                  ValueText(value), PrefsKindName(wanted), ValueText(*converted));
    else
        Log::Warning("Prefs: key '{}' is stored as {} {}, which is not exactly a {}; reading the default and keeping "
                     "the stored value until the key is written",
                     key, PrefsKindName(value.kind), ValueText(value), PrefsKindName(wanted));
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
    // The key keeps whatever value it had before. Infinities are not caught here and are stored.
    if (std::isnan(value))
    {
        Log::Warning("Prefs: refusing to store NaN for key '{}'", key);
        return;
    }
    Put(key, PrefsValue::Float(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value)
{
    // Text over text is handled here, comparing and assigning in place without building a
    // temporary PrefsValue. A new key, or one that holds another kind, goes through Put().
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
    // The key is gone from the map but stays in the dirty set, which is how Commit() learns that
    // its row must be removed.
    MarkDirty(key);
}

void PrefsStore::DeleteAll()
{
    // Clearing the table (rather than deleting each cached key) also removes rows the backend skipped
    // at load.
    _values.clear();
    // Changes recorded so far are superseded by the clear. Keys set afterwards become dirty again
    // and travel in the same commit, so WriteChanges() has to clear first and apply the changes
    // second: DeleteAll() then SetInt("a", 1) must leave just "a".
    _dirty.clear();
    _clearAll = true;
}

void PrefsStore::MarkDirty(std::string_view key)
{
    // Looking up first avoids building a string for a key already listed; a key written ten times
    // between commits is one change.
    if (_dirty.find(key) == _dirty.end())
        _dirty.emplace(key);
}

void PrefsStore::AddLoaded(std::string key, PrefsValue value)
{
    // Not marked dirty, since the value comes from storage. If a key is loaded twice, the later
    // value wins.
    _values.insert_or_assign(std::move(key), std::move(value));
}

// Unlike Put(), this marks the key even when the map already holds an equal value, so it is sure
// to be written.
void PrefsStore::AddChanged(std::string_view key, PrefsValue value)
{
    _values.insert_or_assign(std::string(key), std::move(value));
    MarkDirty(key);
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Values() const
{
    return {_values.begin(), _values.end()};
}

void PrefsStore::SetPersistence(PrefsPersistence persistence, std::string reason)
{
    _persistence = persistence;
    _persistenceReason = std::move(reason);
}

// Pending changes are dropped without being written. The persistence state and the commit count
// are left alone.
void PrefsStore::ResetCache()
{
    _values.clear();
    _dirty.clear();
    _clearAll = false;
    _reportedKinds.clear();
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
        // Find() returns null for a key deleted since the last commit, and that null tells the
        // backend to remove the row. The other pointers lead into the map, so the map must stay
        // unchanged until WriteChanges() returns.
        for (const std::string& key : _dirty)
            _changeBuffer.push_back(PrefsChange{key, Find(key)});
        written = WriteChanges(_clearAll, _changeBuffer);
    }
    catch (const std::exception& e)
    {
        // An exception leaves the written flag false, so it takes the same path as a backend that
        // reports failure.
        Log::Error("Prefs: commit failed: {}", e.what());
    }
    catch (...)
    {
        Log::Error("Prefs: commit failed with an unknown exception");
    }
    _changeBuffer.clear();
    // The dirty set and the clear flag are kept here, so nothing is lost and changes made
    // meanwhile join the retry.
    if (!written)
    {
        _lastCommitFailed = true;
        return false;
    }
    // Has to run before the dirty set is cleared, as it logs that set's size.
    if (_lastCommitFailed)
        Log::Info("Prefs: commit succeeded again; {} pending change(s) written", _dirty.size());
    _lastCommitFailed = false;
    _dirty.clear();
    _clearAll = false;
    // Counts successful writes only; a call with nothing pending returned earlier.
    ++_commitCount;
    return true;
}

} // namespace Engine
