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
    /// one started. False (after logging why) when no usable database could be opened.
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
        Unavailable, // the file cannot be opened or written (permissions, locks, I/O): leave it alone
    };

    OpenResult TryOpen(std::string& error);
    int PrepareStatements();
    OpenResult LoadRows(std::string& error);
    bool MoveAside(const std::string& reason);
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
};

} // namespace Engine
