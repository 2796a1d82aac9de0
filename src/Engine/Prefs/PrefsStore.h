#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine
{

enum class PrefsKind : std::uint8_t
{
    Int = 0,
    Float = 1,
    String = 2,
};

/// One stored value: its kind and the data for that kind (the other fields stay at their defaults).
struct PrefsValue
{
    PrefsKind kind = PrefsKind::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static PrefsValue Int(int value) { return PrefsValue{PrefsKind::Int, value, 0.0f, {}}; }
    static PrefsValue Float(float value) { return PrefsValue{PrefsKind::Float, 0, value, {}}; }
    static PrefsValue String(std::string_view value)
    {
        return PrefsValue{PrefsKind::String, 0, 0.0f, std::string(value)};
    }
};

/// Transparent hash so the maps can be searched with a string_view without building a std::string.
struct PrefsKeyHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

/// One key to write in a commit; `value` is null when the key was deleted.
struct PrefsChange
{
    std::string_view key;
    const PrefsValue* value = nullptr;
};

/// Every value in memory (a write-through cache) plus the keys changed since the last commit. Backends
/// load everything when opened and write each batch of changes in one transaction.
class PrefsStore
{
  public:
    PrefsStore() = default;
    virtual ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// A key stored with another kind, or missing, gives `defaultValue`.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Setting a key replaces its value and its kind.
    void SetInt(std::string_view key, int value);
    /// NaN cannot be stored (the database would turn it into NULL): it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The stored value, or null when missing. Valid until the key is next changed.
    const PrefsValue* Find(std::string_view key) const;
    std::size_t Count() const { return _values.size(); }

    /// True when something changed since the last successful commit.
    bool HasPendingChanges() const { return _clearAll || !_dirty.empty(); }
    /// Writes every pending change in one transaction. On failure the changes stay pending (the next
    /// commit retries them) and false is returned; never throws.
    bool Commit();
    /// Successful commits that wrote something (each one transaction).
    int CommitCount() const { return _commitCount; }

  protected:
    /// Writes one batch in one transaction: when `clearAll` is set, everything persisted is removed first.
    /// Returns false (after logging) when nothing could be written; the batch is then retried later.
    virtual bool WriteChanges(bool clearAll, std::span<const PrefsChange> changes) = 0;

    /// For backends filling the cache at open: stores a value without marking it changed.
    void AddLoaded(std::string key, PrefsValue value);
    /// Forgets every cached value and pending change (a backend starting over).
    void ResetCache();
    /// True while commits keep failing, so a backend can log the first failure and not every retry.
    bool CommitFailing() const { return _lastCommitFailed; }

  private:
    using ValueMap = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>>;

    void Put(std::string_view key, PrefsValue&& value);
    void MarkDirty(std::string_view key);

    ValueMap _values;
    KeySet _dirty;
    bool _clearAll = false;
    int _commitCount = 0;
    bool _lastCommitFailed = false;
    std::vector<PrefsChange> _changeBuffer;
};

} // namespace Engine
