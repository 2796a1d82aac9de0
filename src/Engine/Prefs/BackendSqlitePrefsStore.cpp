#include "Engine/Prefs/BackendSqlitePrefsStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Debug/Notice.h"
#include "Engine/Prefs/SqlitePrefs.h"

#include <cctype>
#include <cerrno>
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

/// Why a file cannot be written, in the player's words.
std::string UnwritableReason(int failure, int systemError, const std::string& error)
{
    switch (failure & 0xff)
    {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the save file or its folder is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save file is locked by another program";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_CANTOPEN:
            return "the save file cannot be opened for writing";
        default:
            break;
    }
    // A write cut short comes back as a plain write error when the file may not grow any more.
    if (failure == SQLITE_IOERR_WRITE || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return "the disk is full or cannot be written";
    return "the save file cannot be written (" + error + ")";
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
    _valuesRead = false;
    _failure = SQLITE_OK;
    _systemError = 0;

    std::error_code ec;
    if (_file.has_parent_path())
    {
        std::filesystem::create_directories(_file.parent_path(), ec);
        if (ec)
        {
            Log::Error("Prefs: cannot create folder {}: {}", _file.parent_path().string(), ec.message());
            SetPersistence(PrefsPersistence::NotSaved, "its folder cannot be created");
            return false;
        }
    }
    const bool existed = std::filesystem::exists(_file, ec);

    std::string error;
    OpenResult result = TryOpen(error);
    if (result == OpenResult::Damaged)
    {
        Close();
        ResetCache();
        _valuesRead = false;
        if (!MoveAside(error, "is damaged"))
        {
            SetPersistence(PrefsPersistence::NotSaved, "it is damaged and cannot be moved aside");
            return false;
        }
        result = TryOpen(error);
        if (result == OpenResult::Damaged || result == OpenResult::Unwritable)
            result = OpenResult::Unavailable; // a brand-new file should never look damaged
    }
    else if (result == OpenResult::Unwritable)
    {
        // Every launch's progress would be lost to failing commits: start a file that takes writes and carry
        // over everything read.
        std::vector<std::pair<std::string, PrefsValue>> carried = Values();
        Close();
        ResetCache();
        _valuesRead = false;
        if (MoveAside(error, "cannot be written"))
        {
            result = TryOpen(error);
            if (result == OpenResult::Damaged || result == OpenResult::Unwritable)
                result = OpenResult::Unavailable;
        }
        else
        {
            result = OpenResult::Unavailable;
        }
        for (auto& [key, value] : carried)
        {
            if (result == OpenResult::Ok)
                AddChanged(key, std::move(value));
            else
                AddLoaded(std::move(key), std::move(value));
        }
        _valuesRead = true;
        if (result == OpenResult::Ok)
        {
            if (Commit())
                Log::Info("Prefs: carried {} value(s) into the fresh {}", carried.size(), _file.string());
            else
                result = OpenResult::Unavailable;
        }
    }
    if (result == OpenResult::Ok)
    {
        SetPersistence(PrefsPersistence::Saved);
        return true;
    }

    const int failure = _failure;
    const int systemError = _systemError;
    Log::Error("Prefs: cannot write {}: {} (SQLite code {})", _file.string(), error, failure);
    Close();
    if (!_valuesRead)
    {
        ResetCache();
        if (existed && result != OpenResult::Damaged)
            _valuesRead = LoadReadOnly();
    }
    std::string reason = UnwritableReason(failure, systemError, error);
    // Plain words and full stops: the player reads this in the debug font.
    if (_valuesRead)
        reason += ". Saved progress was loaded";
    else if (existed)
        reason += ". Saved progress could not be read";
    SetPersistence(PrefsPersistence::NotSaved, std::move(reason));
    return false;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::string& error)
{
    auto fail = [&](int rc, OpenResult result) {
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        _failure = rc;
        _systemError = _db ? sqlite3_system_errno(_db) : 0;
        return result;
    };
    auto failFor = [&](int rc) { return fail(rc, IsContentError(rc) ? OpenResult::Damaged : OpenResult::Unavailable); };
    // Once the rows are read, what the file refuses to take is its table's fault (move it aside and keep the
    // values); what the system refuses (locks, permissions, disk) leaves the file alone.
    auto writeResult = [](int rc) {
        const int primary = rc & 0xff;
        return IsContentError(rc) || primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG ? OpenResult::Unwritable
                                                                                              : OpenResult::Unavailable;
    };
    auto failWrite = [&](int rc) { return fail(rc, writeResult(rc)); };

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

    // An existing table is read before anything is written, so a file we cannot use is moved aside
    // untouched, and one we may not write is still read.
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
        OpenResult loaded = LoadRows(error);
        if (loaded != OpenResult::Ok)
        {
            _failure = sqlite3_extended_errcode(_db);
            return loaded;
        }
    }

    if (sqlite3_db_readonly(_db, "main") == 1)
    {
        error = "the database is read-only";
        _failure = SQLITE_READONLY;
        return OpenResult::Unavailable;
    }
    if (hasTable)
    {
        // Preparing also proves the table has the columns and the key the commits rely on; a trial write,
        // rolled back, that it takes them (no extra NOT NULL column, no trigger refusing them). Both before
        // the switch to WAL, so a table we must move aside is moved as it was found.
        rc = PrepareStatements();
        if (rc != SQLITE_OK)
            return failWrite(rc);
        rc = ProbeWrite(false, error);
        if (rc != SQLITE_OK)
            return writeResult(rc);
    }

    {
        sqlite3_stmt* pragma = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr);
        if (rc != SQLITE_OK)
            return failWrite(rc);
        rc = sqlite3_step(pragma);
        std::string mode = rc == SQLITE_ROW ? std::string(ColumnText(pragma, 0)) : std::string();
        sqlite3_finalize(pragma);
        if (rc != SQLITE_ROW)
            return failWrite(rc);
        if (mode != "wal")
            Log::Warning("Prefs: {} could not use WAL (journal mode is '{}')", _file.string(), mode);
    }
    // NORMAL in WAL mode loses nothing when the process dies; only an OS crash can drop the last commits.
    rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failWrite(rc);

    if (!hasTable)
    {
        rc = sqlite3_exec(_db, CreateTableSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failWrite(rc);
        rc = PrepareStatements();
        if (rc != SQLITE_OK)
            return failWrite(rc);
    }
    rc = ProbeWrite(true, error);
    if (rc != SQLITE_OK)
        return writeResult(rc);

    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

int SqlitePrefsStore::ProbeWrite(bool commit, std::string& error)
{
    // A key the file does not hold, so the check leaves every stored row as it was.
    std::string key = "prefs.write-check";
    while (Find(key))
        key += '_';
    int rc = sqlite3_step(_begin);
    sqlite3_reset(_begin);
    // Inserted, then updated twice, then deleted: every statement a commit can run. Committing the net
    // nothing still writes the pages, so a disk that cannot take them shows here.
    const PrefsValue values[] = {PrefsValue::Int(1), PrefsValue::Float(0.5f), PrefsValue::String("check")};
    for (const PrefsValue& value : values)
    {
        if (rc == SQLITE_DONE)
            rc = Upsert(key, value);
    }
    if (rc == SQLITE_DONE)
        rc = Remove(key);
    if (rc == SQLITE_DONE)
    {
        rc = sqlite3_step(commit ? _commit : _rollback);
        sqlite3_reset(commit ? _commit : _rollback);
    }
    if (rc == SQLITE_DONE)
        return SQLITE_OK;
    error = sqlite3_errmsg(_db);
    _failure = rc;
    _systemError = sqlite3_system_errno(_db);
    if (!sqlite3_get_autocommit(_db))
        Step(_rollback);
    return rc;
}

bool SqlitePrefsStore::LoadReadOnly()
{
    // A WAL file needs its shared-memory file beside it even for reading: in a folder where that cannot be
    // created, the file is read as it is on disk instead (immutable: no locks, nothing written). Never for a
    // lock, where the other program may be changing it.
    std::string uri = "file:";
    for (unsigned char c : _file.string())
    {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    uri += "?immutable=1";
    std::string error;
    for (const bool immutable : {false, true})
    {
        std::error_code ec;
        const std::filesystem::path wal = WithSuffix(_file, "-wal");
        if (immutable && std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0 && !ec)
            Log::Warning("Prefs: the last changes in {} cannot be read from here; older values are used", wal.string());
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(immutable ? uri.c_str() : _file.c_str(), &_db, flags, nullptr);
        if (rc == SQLITE_OK)
        {
            sqlite3_extended_result_codes(_db, 1);
            sqlite3_busy_timeout(_db, static_cast<int>(_busyTimeout.count()));
            if (LoadRows(error) == OpenResult::Ok)
            {
                Close();
                return true;
            }
            rc = sqlite3_extended_errcode(_db);
        }
        else
        {
            error = sqlite3_errstr(rc);
        }
        Close();
        ResetCache();
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            break;
    }
    Log::Error("Prefs: cannot read {} either: {}", _file.string(), error);
    return false;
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
        // Keys are text; a table whose key column has INTEGER affinity holds numeric keys as integers, read
        // back as the same digits.
        const int keyType = sqlite3_column_type(select, 0);
        if (keyType != SQLITE_TEXT && keyType != SQLITE_INTEGER)
        {
            Log::Warning("Prefs: skipping a row of {} whose key is not text", _file.string());
            ++skipped;
            continue;
        }
        std::string key(ColumnText(select, 0));
        std::string_view kind = sqlite3_column_type(select, 1) == SQLITE_TEXT ? ColumnText(select, 1) : "";
        int valueType = sqlite3_column_type(select, 2);

        // A value of another SQLite type than its kind (written by hand or by another tool) is read when it
        // converts exactly; otherwise the row is skipped and stays as it is until the key is written.
        const char* problem = nullptr;
        PrefsKind declared = PrefsKind::Int;
        if (kind == "int")
            declared = PrefsKind::Int;
        else if (kind == "float")
            declared = PrefsKind::Float;
        else if (kind == "string")
            declared = PrefsKind::String;
        else
            problem = "an unknown kind";

        PrefsValue source;
        if (!problem && valueType == SQLITE_INTEGER)
        {
            const sqlite3_int64 number = sqlite3_column_int64(select, 2);
            const auto asFloat = static_cast<float>(number);
            if (number >= INT_MIN && number <= INT_MAX)
                source = PrefsValue::Int(static_cast<int>(number));
            else if (declared == PrefsKind::Float && static_cast<sqlite3_int64>(asFloat) == number)
                source = PrefsValue::Float(asFloat);
            else
                problem = "an int out of range";
        }
        else if (!problem && valueType == SQLITE_FLOAT)
        {
            const double number = sqlite3_column_double(select, 2);
            const auto asFloat = static_cast<float>(number);
            if (declared == PrefsKind::Int && number == std::trunc(number) && number >= INT_MIN && number <= INT_MAX)
                source = PrefsValue::Int(static_cast<int>(number));
            else if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
                problem = "a float out of range";
            // A float is read to float precision, as the game wrote it; for another kind it must be exact.
            else if (declared == PrefsKind::Float || static_cast<double>(asFloat) == number)
                source = PrefsValue::Float(asFloat);
            else
                problem = "a REAL that is not exactly a float";
        }
        else if (!problem && valueType == SQLITE_TEXT)
        {
            source = PrefsValue::String(ColumnText(select, 2));
        }
        else if (!problem)
        {
            problem = "a value that is neither a number nor text";
        }

        PrefsValue value;
        if (!problem)
        {
            if (std::optional<PrefsValue> converted = ConvertPrefsValue(source, declared))
            {
                if (source.kind != declared)
                    Log::Info("Prefs: key '{}' in {} holds a {} for its kind '{}'; read as one", key, _file.string(),
                              PrefsKindName(source.kind), kind);
                value = std::move(*converted);
            }
            else
            {
                problem = "a value that does not convert exactly to its kind";
            }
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
    _valuesRead = true;
    Log::Info("Prefs: loaded {} value(s) from {}{}", rows.size(), _file.string(),
              skipped ? fmt::format(" ({} skipped)", skipped) : std::string());
    return OpenResult::Ok;
}

bool SqlitePrefsStore::MoveAside(const std::string& reason, const char* what)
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
        Log::Error("Prefs: {} {} ({}) but could not be moved to {}: {}", _file.string(), what, reason, target,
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
    Log::Error("Prefs: {} {} ({}); moved it to {} and starting a fresh file", _file.string(), what, reason, target);
    return true;
}

bool SqlitePrefsStore::Step(sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

int SqlitePrefsStore::Upsert(std::string_view key, const PrefsValue& value)
{
    const char* keyData = key.data() ? key.data() : "";
    sqlite3_bind_text64(_upsert, 1, keyData, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(_upsert, 2, PrefsKindName(value.kind), -1, SQLITE_STATIC);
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
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    return rc;
}

int SqlitePrefsStore::Remove(std::string_view key)
{
    const char* keyData = key.data() ? key.data() : "";
    sqlite3_bind_text64(_delete, 1, keyData, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    return rc;
}

bool SqlitePrefsStore::WriteChanges(bool clearAll, std::span<const PrefsChange> changes)
{
    // Not open: the file could not be written when opened, and this run's changes stay in memory.
    if (!_db)
        return true;

    bool ok = Step(_begin);
    if (ok && clearAll)
        ok = Step(_deleteAll);
    for (std::size_t i = 0; ok && i < changes.size(); ++i)
    {
        const PrefsChange& change = changes[i];
        ok = (change.value ? Upsert(change.key, *change.value) : Remove(change.key)) == SQLITE_DONE;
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
    if (!store->Open())
        Notice::Post("Progress will not be saved this time: " + store->PersistenceReason() + ".");
    return store;
}

} // namespace Engine
