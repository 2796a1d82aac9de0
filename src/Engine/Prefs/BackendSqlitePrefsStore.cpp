#include "Engine/Prefs/BackendSqlitePrefsStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/SqlitePrefs.h"

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <sqlite3.h>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine
{

namespace
{
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
    "(kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* SelectSql = "SELECT key, kind, value FROM prefs";
constexpr const char* UpsertSql = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

// Files SQLite keeps beside the database; the -wal one holds committed data until a checkpoint, so they
// always move together with it.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

const char* KindName(PrefsKind kind)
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

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool IsContentError(int rc)
{
    int primary = rc & 0xff;
    // SQLITE_ERROR from our own fixed SQL means the tables in the file are not the ones we expect.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string_view();
}
} // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file) : _file(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore()
{
    if (_db && !Commit())
        Log::Error("Prefs: closing {} with unsaved changes", _file.string());
    Close();
}

void SqlitePrefsStore::SetBusyTimeout(std::chrono::milliseconds timeout)
{
    _busyTimeout = timeout;
    if (_db)
        sqlite3_busy_timeout(_db, static_cast<int>(_busyTimeout.count()));
}

bool SqlitePrefsStore::Open()
{
    if (_db)
        Commit();
    Close();
    ResetCache();

    std::error_code ec;
    if (_file.has_parent_path())
    {
        std::filesystem::create_directories(_file.parent_path(), ec);
        if (ec)
        {
            Log::Error("Prefs: cannot create folder {}: {}", _file.parent_path().string(), ec.message());
            return false;
        }
    }

    std::string error;
    OpenResult result = TryOpen(error);
    if (result == OpenResult::Damaged)
    {
        Close();
        ResetCache();
        if (!MoveAside(error))
            return false;
        result = TryOpen(error);
        if (result == OpenResult::Damaged)
            result = OpenResult::Unavailable; // a brand-new file should never look damaged
    }
    if (result != OpenResult::Ok)
    {
        Log::Error("Prefs: cannot open {}: {}", _file.string(), error);
        Close();
        ResetCache();
        return false;
    }
    return true;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::string& error)
{
    auto fail = [&](int rc, OpenResult result) {
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return result;
    };
    auto failFor = [&](int rc) { return fail(rc, IsContentError(rc) ? OpenResult::Damaged : OpenResult::Unavailable); };

    int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, OpenResult::Unavailable);
    sqlite3_extended_result_codes(_db, 1);
    // Until the file is known to be sound, closing must not checkpoint a WAL into it: a damaged file is
    // moved aside exactly as it was found.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(_db, static_cast<int>(_busyTimeout.count()));

    // Checked before switching to WAL, which rewrites the header. CHECK failures are not damage: such rows
    // are skipped one by one when loading.
    rc = sqlite3_exec(_db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failFor(rc);
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK)
            return failFor(rc);
        std::string firstLine;
        int lines = 0;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW)
        {
            if (lines++ == 0)
                firstLine = ColumnText(check, 0);
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_DONE)
            return failFor(rc);
        if (lines != 1 || firstLine != "ok")
        {
            error = "integrity check failed: " + firstLine;
            return OpenResult::Damaged;
        }
    }
    rc = sqlite3_exec(_db, "PRAGMA ignore_check_constraints=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failFor(rc);

    if (sqlite3_db_readonly(_db, "main") == 1)
    {
        error = "the database is read-only";
        return OpenResult::Unavailable;
    }

    // An existing table is read (and the statements prepared against it) before anything is written, so a
    // file we cannot use is moved aside untouched.
    bool hasTable = false;
    {
        sqlite3_stmt* query = nullptr;
        rc = sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &query, nullptr);
        if (rc != SQLITE_OK)
            return failFor(rc);
        rc = sqlite3_step(query);
        sqlite3_finalize(query);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return failFor(rc);
        hasTable = rc == SQLITE_ROW;
    }
    if (hasTable)
    {
        rc = PrepareStatements();
        if (rc != SQLITE_OK)
            return failFor(rc);
        OpenResult loaded = LoadRows(error);
        if (loaded != OpenResult::Ok)
            return loaded;
    }

    {
        sqlite3_stmt* pragma = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr);
        if (rc != SQLITE_OK)
            return failFor(rc);
        rc = sqlite3_step(pragma);
        std::string mode = rc == SQLITE_ROW ? std::string(ColumnText(pragma, 0)) : std::string();
        sqlite3_finalize(pragma);
        if (rc != SQLITE_ROW)
            return failFor(rc);
        if (mode != "wal")
            Log::Warning("Prefs: {} could not use WAL (journal mode is '{}')", _file.string(), mode);
    }
    // NORMAL in WAL mode loses nothing when the process dies; only an OS crash can drop the last commits.
    rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failFor(rc);

    if (!hasTable)
    {
        rc = sqlite3_exec(_db, CreateTableSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failFor(rc);
        rc = PrepareStatements();
        if (rc != SQLITE_OK)
            return failFor(rc);
    }

    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

int SqlitePrefsStore::PrepareStatements()
{
    // Prepared once: preparing also proves the table has the columns and the key the commits rely on.
    struct Statement
    {
        sqlite3_stmt** target;
        const char* sql;
    };
    const Statement statements[] = {
        {&_begin, "BEGIN IMMEDIATE"}, {&_commit, "COMMIT"},  {&_rollback, "ROLLBACK"},
        {&_upsert, UpsertSql},        {&_delete, DeleteSql}, {&_deleteAll, DeleteAllSql},
    };
    for (const Statement& statement : statements)
    {
        int rc = sqlite3_prepare_v3(_db, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::LoadRows(std::string& error)
{
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, SelectSql, -1, &select, nullptr);
    if (rc != SQLITE_OK)
    {
        error = sqlite3_errmsg(_db);
        return IsContentError(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }

    // Collected first so a read failing halfway leaves the cache empty rather than half filled.
    std::vector<std::pair<std::string, PrefsValue>> rows;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
    {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT)
        {
            Log::Warning("Prefs: skipping a row of {} whose key is not text", _file.string());
            ++skipped;
            continue;
        }
        std::string key(ColumnText(select, 0));
        std::string_view kind = sqlite3_column_type(select, 1) == SQLITE_TEXT ? ColumnText(select, 1) : "";
        int valueType = sqlite3_column_type(select, 2);

        const char* problem = nullptr;
        PrefsValue value;
        if (kind == "int")
        {
            sqlite3_int64 number = sqlite3_column_int64(select, 2);
            if (valueType != SQLITE_INTEGER)
                problem = "an int whose value is not an INTEGER";
            else if (number < INT_MIN || number > INT_MAX)
                problem = "an int out of range";
            else
                value = PrefsValue::Int(static_cast<int>(number));
        }
        else if (kind == "float")
        {
            double number = sqlite3_column_double(select, 2);
            if (valueType != SQLITE_FLOAT)
                problem = "a float whose value is not a REAL";
            else if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
                problem = "a float out of range";
            else
                value = PrefsValue::Float(static_cast<float>(number));
        }
        else if (kind == "string")
        {
            if (valueType != SQLITE_TEXT)
                problem = "a string whose value is not TEXT";
            else
                value = PrefsValue::String(ColumnText(select, 2));
        }
        else
        {
            problem = "an unknown kind";
        }

        if (problem)
        {
            Log::Warning("Prefs: skipping key '{}' in {}: {}", key, _file.string(), problem);
            ++skipped;
            continue;
        }
        rows.emplace_back(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE)
    {
        error = sqlite3_errmsg(_db);
        sqlite3_finalize(select);
        return IsContentError(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_finalize(select);

    ResetCache();
    for (auto& [key, value] : rows)
        AddLoaded(std::move(key), std::move(value));
    Log::Info("Prefs: loaded {} value(s) from {}{}", rows.size(), _file.string(),
              skipped ? fmt::format(" ({} skipped)", skipped) : std::string());
    return OpenResult::Ok;
}

bool SqlitePrefsStore::MoveAside(const std::string& reason)
{
    std::error_code ec;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::string stem = _file.string() + ".corrupt-" + std::to_string(now.count());

    // A name not taken by an earlier damaged file, nor by any of its companions.
    std::string target;
    for (int n = 0;; ++n)
    {
        target = n == 0 ? stem : stem + "-" + std::to_string(n);
        bool taken = std::filesystem::exists(target, ec);
        for (const char* suffix : CompanionSuffixes)
            taken = taken || std::filesystem::exists(target + suffix, ec);
        if (!taken)
            break;
    }

    std::filesystem::rename(_file, target, ec);
    if (ec)
    {
        Log::Error("Prefs: {} is damaged ({}) but could not be moved to {}: {}", _file.string(), reason, target,
                   ec.message());
        return false;
    }
    for (const char* suffix : CompanionSuffixes)
    {
        std::filesystem::path companion = WithSuffix(_file, suffix);
        if (!std::filesystem::exists(companion, ec))
            continue;
        std::filesystem::rename(companion, target + suffix, ec);
        if (ec)
        {
            // A stale WAL next to a fresh database would be replayed into it: do not start over.
            Log::Error("Prefs: could not move {} to {}: {}", companion.string(), target + suffix, ec.message());
            return false;
        }
    }
    Log::Error("Prefs: {} is damaged ({}); moved it to {} and starting with defaults", _file.string(), reason, target);
    return true;
}

bool SqlitePrefsStore::Step(sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefsStore::WriteChanges(bool clearAll, std::span<const PrefsChange> changes)
{
    if (!_db)
        return false;

    bool ok = Step(_begin);
    if (ok && clearAll)
        ok = Step(_deleteAll);
    for (std::size_t i = 0; ok && i < changes.size(); ++i)
    {
        const PrefsChange& change = changes[i];
        const char* keyData = change.key.data() ? change.key.data() : "";
        if (!change.value)
        {
            sqlite3_bind_text64(_delete, 1, keyData, change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
            ok = Step(_delete);
            continue;
        }
        const PrefsValue& value = *change.value;
        sqlite3_bind_text64(_upsert, 1, keyData, change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(_upsert, 2, KindName(value.kind), -1, SQLITE_STATIC);
        switch (value.kind)
        {
            case PrefsKind::Int:
                sqlite3_bind_int64(_upsert, 3, value.intValue);
                break;
            case PrefsKind::Float:
                sqlite3_bind_double(_upsert, 3, static_cast<double>(value.floatValue));
                break;
            case PrefsKind::String:
                sqlite3_bind_text64(_upsert, 3, value.stringValue.data(), value.stringValue.size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
                break;
        }
        ok = Step(_upsert);
    }
    if (ok)
        ok = Step(_commit);
    if (ok)
        return true;

    const std::string error = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db))
        Step(_rollback);
    // Retried every frame while it fails: log the first failure, not each retry.
    if (!CommitFailing())
        Log::Error("Prefs: could not write {} change(s) to {}: {}; keeping them to retry", changes.size(),
                   _file.string(), error);
    return false;
}

void SqlitePrefsStore::Close()
{
    for (sqlite3_stmt** statement : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_deleteAll})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db)
    {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::filesystem::path& file)
{
    auto store = std::make_unique<SqlitePrefsStore>(file);
    if (store->Open())
        return store;
    Log::Error("Prefs: no usable database at {}; preferences are kept in memory only this session", file.string());
    return std::make_unique<MemoryPrefsStore>();
}

} // namespace Engine
