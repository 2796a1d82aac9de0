#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

/// Whether what the game writes is kept for the next run.
enum class PrefsPersistence : std::uint8_t
{
    Saved,      // every commit reaches the database
    MemoryOnly, // no database was asked for (tests, no data folder): values last this run only
    NotSaved,   // the database cannot be written: what could be read was loaded, changes are lost at exit
};

/// `value` as `kind` when it converts exactly: text that reads wholly as a number of that kind ("7" as an
/// int, "2.5" as a float, "3.0" as an int), a whole float as an int, an int a float holds exactly as a
/// float, and a number as the text it round-trips through ("7", "0.5"). Otherwise nothing.
std::optional<PrefsValue> ConvertPrefsValue(const PrefsValue& value, PrefsKind kind);
const char* PrefsKindName(PrefsKind kind);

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

    /// A missing key gives `defaultValue`. A key stored with another kind is converted when it converts
    /// exactly (see ConvertPrefsValue); otherwise it gives `defaultValue`, is logged once, and its stored
    /// value is left as it is until the key is written.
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
    /// Every cached value, in no particular order (a backend carrying them into a new file, the
    /// run's state hash).
    std::vector<std::pair<std::string, PrefsValue>> Values() const;

    /// True when something changed since the last successful commit.
    bool HasPendingChanges() const { return _clearAll || !_dirty.empty(); }
    /// Writes every pending change in one transaction. On failure the changes stay pending (the next
    /// commit retries them) and false is returned; never throws.
    bool Commit();
    /// Successful commits that wrote something (each one transaction).
    int CommitCount() const { return _commitCount; }

    PrefsPersistence Persistence() const { return _persistence; }
    /// Why the values are not saved (empty while they are): for the log and the player's notice.
    const std::string& PersistenceReason() const { return _persistenceReason; }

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
    void SetPersistence(PrefsPersistence persistence, std::string reason = {});
    /// Stores a value and marks it changed, so the next commit writes it.
    void AddChanged(std::string_view key, PrefsValue value);

  private:
    using ValueMap = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>>;

    void Put(std::string_view key, PrefsValue&& value);
    void MarkDirty(std::string_view key);
    /// A Get found `value` under `key` and could not use it as `wanted`.
    void ReportMismatch(std::string_view key, const PrefsValue& value, PrefsKind wanted,
                        const PrefsValue* converted) const;

    ValueMap _values;
    KeySet _dirty;
    bool _clearAll = false;
    int _commitCount = 0;
    bool _lastCommitFailed = false;
    std::vector<PrefsChange> _changeBuffer;
    PrefsPersistence _persistence = PrefsPersistence::MemoryOnly;
    std::string _persistenceReason;
    // Keys already logged for holding another kind than read as, so a read each frame logs once.
    mutable KeySet _reportedKinds;
};

} // namespace Engine
