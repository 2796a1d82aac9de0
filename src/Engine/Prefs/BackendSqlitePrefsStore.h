#pragma once

#include "Engine/Prefs/PrefsStore.h"

#include <chrono>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

/// Preferences in one SQLite table, `prefs(key, kind, value)`, in WAL mode: a commit is one transaction
/// of prepared upserts and deletes, durable once it returns even if the process is killed right after.
class SqlitePrefsStore final : public PrefsStore
{
  public:
    explicit SqlitePrefsStore(std::filesystem::path file);
    /// Commits what is pending, then closes.
    ~SqlitePrefsStore() override;

    /// Opens the database and loads every row into the cache; a damaged file is moved aside and a new
    /// one started, and so is a file whose table reads but refuses writes (its values are carried into the
    /// new file). False (after logging why) when no writable database could be opened: whatever could be
    /// read is then loaded read-only and changes stay in memory (Persistence() is NotSaved).
    bool Open();
    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& File() const { return _file; }
    /// Longest a commit waits for another connection's lock before failing (it is then retried later).
    void SetBusyTimeout(std::chrono::milliseconds timeout);

  protected:
    bool WriteChanges(bool clearAll, std::span<const PrefsChange> changes) override;

  private:
    enum class OpenResult
    {
        Ok,
        Damaged,     // the file's content cannot be used: move it aside and start over
        Unwritable,  // the table reads but its schema or triggers refuse our writes: move it aside, keep the values
        Unavailable, // the file cannot be opened or written (permissions, locks, I/O): leave it alone
    };

    OpenResult TryOpen(std::string& error);
    int PrepareStatements();
    OpenResult LoadRows(std::string& error);
    /// Writes and removes a row of each kind in one transaction, committed or rolled back, so a file that
    /// cannot take our writes is found at open rather than by every commit failing.
    int ProbeWrite(bool commit, std::string& error);
    /// Reads what it can through a read-only connection, then closes it.
    bool LoadReadOnly();
    bool MoveAside(const std::string& reason, const char* what);
    int Upsert(std::string_view key, const PrefsValue& value);
    int Remove(std::string_view key);
    bool Step(sqlite3_stmt* statement);
    void Close();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::chrono::milliseconds _busyTimeout{500};
    int _failure = 0;         // the SQLite result code of the last failed open step
    int _systemError = 0;     // and the errno behind it
    bool _valuesRead = false; // the cache holds the file's rows
};

} // namespace Engine
