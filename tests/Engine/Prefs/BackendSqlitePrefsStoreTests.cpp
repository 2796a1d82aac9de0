// Talks to the database file directly to check what is on disk, like the sqlite3 tool would.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/BackendSqlitePrefsStore.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Prefs/SqlitePrefs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// A direct connection, to look at or tamper with the file.
class RawDb
{
  public:
    explicit RawDb(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    /// The first column of every row, as text.
    std::vector<std::string> Column(const std::string& sql)
    {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }

  private:
    sqlite3* _db = nullptr;
};

class SqlitePrefsFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _file = _root / "data" / "prefs.sqlite";
        Prefs::SetStore(nullptr);
    }
    void TearDown() override
    {
        Prefs::SetStore(nullptr);
        std::error_code ec;
        fs::permissions(_root / "data", fs::perms::owner_all, ec);
        fs::remove_all(_root, ec);
    }

    std::unique_ptr<PrefsStore> Open() { return OpenSqlitePrefs(_file); }

    static bool IsDatabase(const PrefsStore& store)
    {
        auto* sqlite = dynamic_cast<const SqlitePrefsStore*>(&store);
        return sqlite && sqlite->IsOpen();
    }

    /// Files next to the database whose names start with "prefs.sqlite.corrupt-".
    std::vector<fs::path> SetAside() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_file.parent_path()))
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path _root;
    fs::path _file;
};

TEST_F(SqlitePrefsFile, ValuesSurviveReopenWithTheirKindAndExactValue)
{
    const std::string nul("a\0b", 3);
    const std::string big(200000, 'z');
    const std::vector<std::string> trickyKeys = {
        "x'); DROP TABLE prefs;--", "it's", "\"quoted\"", "", "%_*?", nul, "ключ", "a b\tc\n"};
    {
        auto store = Open();
        ASSERT_TRUE(IsDatabase(*store));
        EXPECT_TRUE(fs::exists(_file)); // parent folder created
        store->SetInt("intMin", INT_MIN);
        store->SetInt("intMax", INT_MAX);
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetFloat("negZero", -0.0f);
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("inf", -std::numeric_limits<float>::infinity());
        store->SetString("empty", "");
        store->SetString("nul", nul);
        store->SetString("big", big);
        store->SetString("sql", "'); DELETE FROM prefs; --");
        for (std::size_t i = 0; i < trickyKeys.size(); ++i)
            store->SetInt(trickyKeys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    ASSERT_TRUE(IsDatabase(*store));
    EXPECT_EQ(store->GetInt("intMin"), INT_MIN);
    EXPECT_EQ(store->GetInt("intMax"), INT_MAX);
    EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(std::signbit(store->GetFloat("negZero", 1.0f)));
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("nul"), nul);
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("sql"), "'); DELETE FROM prefs; --");
    for (std::size_t i = 0; i < trickyKeys.size(); ++i)
        EXPECT_EQ(store->GetInt(trickyKeys[i], -1), static_cast<int>(i) + 100) << trickyKeys[i];
    EXPECT_EQ(store->Count(), 10u + trickyKeys.size());
    store.reset();

    // The file is readable as plain SQL: one table, each kind with its natural SQLite type.
    RawDb raw(_file);
    EXPECT_EQ(raw.Column("SELECT name FROM sqlite_master WHERE type = 'table'"), std::vector<std::string>{"prefs"});
    EXPECT_EQ(raw.Column("SELECT kind || ':' || typeof(value) FROM prefs WHERE key IN ('intMax', 'third', 'sql') "
                         "ORDER BY key"),
              (std::vector<std::string>{"int:integer", "string:text", "float:real"}));
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SqlitePrefsFile, DeletesAndPendingChangesPersist)
{
    {
        auto store = Open();
        for (const char* key : {"a", "b", "c"})
            store->SetString(key, key);
        store->Commit();
        store->DeleteKey("b");
        store->SetString("c", "changed");
        // No explicit commit: closing commits.
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetString("a"), "a");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "changed");
        store->DeleteAll();
        store->SetInt("d", 4);
    }
    auto store = Open();
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->GetInt("d"), 4);
}

TEST_F(SqlitePrefsFile, EndFrameWritesOneTransactionOnlyWhenSomethingChanged)
{
    Prefs::SetStore(Open());
    ASSERT_TRUE(IsDatabase(Prefs::Store()));
    Prefs::EndFrame();
    EXPECT_EQ(Prefs::Store().CommitCount(), 0);
    for (int i = 0; i < 30; ++i)
        Prefs::SetInt("level" + std::to_string(i), i);
    Prefs::EndFrame();
    Prefs::EndFrame();
    EXPECT_EQ(Prefs::Store().CommitCount(), 1);
    RawDb raw(_file);
    EXPECT_EQ(raw.Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"30"});
}

TEST_F(SqlitePrefsFile, CommitBlockedByAnotherWriterIsRetriedLater)
{
    Prefs::SetStore(Open());
    auto& store = dynamic_cast<SqlitePrefsStore&>(Prefs::Store());
    store.SetBusyTimeout(std::chrono::milliseconds(10));
    Prefs::SetInt("kept", 1);
    Prefs::Save();

    LogCapture log;
    RawDb other(_file);
    other.Exec("BEGIN IMMEDIATE");
    Prefs::SetInt("kept", 2);
    Prefs::SetInt("added", 3);
    EXPECT_NO_THROW(Prefs::EndFrame());
    EXPECT_NO_THROW(Prefs::EndFrame());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
    other.Exec("COMMIT");
    EXPECT_EQ(other.Column("SELECT value FROM prefs"), std::vector<std::string>{"1"}); // nothing half written

    Prefs::EndFrame();
    EXPECT_FALSE(store.HasPendingChanges());
    Prefs::SetStore(nullptr);
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("kept"), 2);
    EXPECT_EQ(reopened->GetInt("added"), 3);
}

struct DamageCase
{
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

TEST_F(SqlitePrefsFile, DamagedDatabaseIsSetAsideUntouchedAndAFreshOneStarted)
{
    const DamageCase cases[] = {
        {"garbage bytes", [](const fs::path& file) { WriteBytes(file, Garbage(10000, 1)); }},
        {"garbage with its -wal and -shm",
         [](const fs::path& file) {
             WriteBytes(file, Garbage(5000, 2));
             WriteBytes(fs::path(file.string() + "-wal"), Garbage(3000, 3));
             WriteBytes(fs::path(file.string() + "-shm"), Garbage(32768, 4));
         }},
        {"valid header then garbage",
         [](const fs::path& file) { WriteBytes(file, std::string("SQLite format 3\0", 16) + Garbage(8000, 5)); }},
        {"table without the expected columns",
         [](const fs::path& file) {
             RawDb raw(file);
             raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('coins', x'01')");
         }},
        {"table without a primary key",
         [](const fs::path& file) {
             RawDb raw(file);
             raw.Exec("CREATE TABLE prefs(key TEXT, kind TEXT, value); INSERT INTO prefs VALUES('coins','int',9)");
         }},
        {"overwritten pages",
         [](const fs::path& file) {
             {
                 auto store = OpenSqlitePrefs(file);
                 for (int i = 0; i < 400; ++i)
                     store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             bytes.replace(4096, 8192, Garbage(8192, 6));
             WriteBytes(file, bytes);
         }},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(_file.parent_path());
        c.damage(_file);
        ASSERT_TRUE(fs::exists(_file));
        const std::string original = ReadBytes(_file);
        const fs::path walFile = _file.string() + "-wal";
        const bool hadWal = fs::exists(walFile);
        const std::string originalWal = hadWal ? ReadBytes(walFile) : std::string();

        LogCapture log;
        {
            auto store = Open();
            ASSERT_TRUE(IsDatabase(*store));
            EXPECT_FALSE(store->HasKey("coins"));
            EXPECT_EQ(store->GetInt("coins", 7), 7);
            store->SetInt("coins", 5);
        }
        const std::vector<fs::path> aside = SetAside();
        std::vector<fs::path> mains;
        for (const fs::path& p : aside)
            if (p.string().find("-wal") == std::string::npos && p.string().find("-shm") == std::string::npos)
                mains.push_back(p);
        ASSERT_EQ(mains.size(), 1u);
        EXPECT_EQ(ReadBytes(mains[0]), original);
        if (hadWal)
        {
            EXPECT_EQ(ReadBytes(mains[0].string() + "-wal"), originalWal);
        }
        EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
        EXPECT_TRUE(log.Contains(mains[0].string(), LogLevel::Error));

        auto reopened = Open();
        EXPECT_EQ(reopened->GetInt("coins"), 5);
        EXPECT_EQ(SetAside().size(), aside.size()); // the fresh file is sound: nothing more set aside
    }
}

TEST_F(SqlitePrefsFile, RepeatedDamageNeverReusesASetAsideName)
{
    const std::string first = Garbage(4000, 10);
    const std::string second = Garbage(4000, 11);
    WriteBytes(_file, first);
    Open().reset();
    WriteBytes(_file, second);
    Open().reset();
    const std::vector<fs::path> aside = SetAside();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(SqlitePrefsFile, RowsWithUnknownKindOrWrongTypeAreSkippedAlone)
{
    {
        auto store = Open();
        store->SetInt("good", 1);
        store->SetString("name", "ace");
    }
    {
        RawDb raw(_file);
        raw.Exec("PRAGMA ignore_check_constraints = ON;"
                 "INSERT INTO prefs VALUES('unknownKind', 'bool', 1);"
                 "INSERT INTO prefs VALUES('intAsText', 'int', '12');"
                 "INSERT INTO prefs VALUES('intTooBig', 'int', 1099511627776);"
                 "INSERT INTO prefs VALUES('floatAsInt', 'float', 3);"
                 "INSERT INTO prefs VALUES('floatTooBig', 'float', 1e300);"
                 "INSERT INTO prefs VALUES('stringAsBlob', 'string', x'41');"
                 "INSERT INTO prefs VALUES(NULL, 'int', 5);");
    }
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(IsDatabase(*store));
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_EQ(store->GetString("name"), "ace");
    for (const char* key : {"unknownKind", "intAsText", "intTooBig", "floatAsInt", "floatTooBig", "stringAsBlob"})
    {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(key, LogLevel::Warning)) << key;
    }
    EXPECT_TRUE(SetAside().empty());

    // Setting a skipped key replaces the bad row.
    store->SetInt("intAsText", 4);
    store.reset();
    EXPECT_EQ(Open()->GetInt("intAsText"), 4);
}

TEST_F(SqlitePrefsFile, FolderThatCannotBeCreatedFallsBackToMemory)
{
    WriteBytes(_root / "blocker", "a file where the folder should be");
    _file = _root / "blocker" / "prefs.sqlite";
    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(IsDatabase(*store));
    EXPECT_TRUE(log.Contains((_root / "blocker").string(), LogLevel::Error));
    store->SetInt("coins", 3);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(SqlitePrefsFile, ReadOnlyFolderFallsBackToMemoryAndLeavesTheFileAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";

    // Nothing there yet: the database cannot be created.
    fs::create_directories(_file.parent_path());
    fs::permissions(_file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        LogCapture log;
        auto store = Open();
        EXPECT_FALSE(IsDatabase(*store));
        EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
        store->SetInt("coins", 3);
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(store->GetInt("coins"), 3);
    }

    // A damaged file that cannot be moved aside is not overwritten either.
    fs::permissions(_file.parent_path(), fs::perms::owner_all);
    const std::string garbage = Garbage(6000, 20);
    WriteBytes(_file, garbage);
    fs::permissions(_file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        LogCapture log;
        auto store = Open();
        EXPECT_FALSE(IsDatabase(*store));
        EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
        store->SetInt("coins", 3);
    }
    EXPECT_EQ(ReadBytes(_file), garbage);
    EXPECT_TRUE(SetAside().empty());
}

// The child process: frames of several writes each, reporting on `ready` once frame `reportAfter` has
// ended. Never returns; it is killed or exits without running any teardown.
[[noreturn]] void RunFramesUntilKilled(const fs::path& file, int reportAfter, int ready)
{
    Prefs::SetStore(OpenSqlitePrefs(file));
    if (!dynamic_cast<SqlitePrefsStore*>(&Prefs::Store()))
        _exit(2);
    for (int frame = 1; frame < reportAfter + 1000000; ++frame)
    {
        for (int k = 0; k < 4; ++k)
            Prefs::SetInt("frame" + std::to_string(frame) + ".k" + std::to_string(k), frame * 10 + k);
        Prefs::SetInt("lastFrame", frame);
        Prefs::SetFloat("lastFrameFloat", static_cast<float>(frame) * 0.5f);
        Prefs::SetString("lastFrameName", "frame " + std::to_string(frame));
        Prefs::EndFrame();
        if (frame == reportAfter)
        {
            const char byte = 'x';
            if (write(ready, &byte, 1) != 1)
                _exit(3);
        }
    }
    _exit(0);
}

TEST_F(SqlitePrefsFile, SigkillAfterAFrameEndsLosesNothingCommitted)
{
    for (int reportAfter : {1, 25, 300})
    {
        SCOPED_TRACE("killed after frame " + std::to_string(reportAfter));
        const fs::path file = _root / ("run" + std::to_string(reportAfter)) / "prefs.sqlite";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(fds[0]);
            RunFramesUntilKilled(file, reportAfter, fds[1]);
        }
        close(fds[1]);
        char byte = 0;
        ssize_t got = 0;
        do
            got = read(fds[0], &byte, 1);
        while (got < 0 && errno == EINTR);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(fds[0]);
        ASSERT_EQ(got, 1) << "child exited early with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = OpenSqlitePrefs(file);
        ASSERT_TRUE(IsDatabase(*store));
        const int last = store->GetInt("lastFrame");
        ASSERT_GE(last, reportAfter);
        // Every frame up to the last committed one is whole, and nothing of a later frame exists.
        for (int frame = 1; frame <= last; ++frame)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(store->GetInt("frame" + std::to_string(frame) + ".k" + std::to_string(k), -1), frame * 10 + k)
                    << "frame " << frame;
        EXPECT_FALSE(store->HasKey("frame" + std::to_string(last + 1) + ".k0"));
        EXPECT_EQ(store->GetFloat("lastFrameFloat"), static_cast<float>(last) * 0.5f);
        EXPECT_EQ(store->GetString("lastFrameName"), "frame " + std::to_string(last));
        EXPECT_EQ(store->Count(), static_cast<std::size_t>(last) * 4 + 3);
    }
}

} // namespace
