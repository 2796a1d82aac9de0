// Talks to the database file directly to check what is on disk, like the sqlite3 tool would.
#include "Engine/Core/Log.h"
#include "Engine/Debug/Notice.h"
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
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

// Returns the whole file, zero bytes included. A file that cannot be opened gives an empty string
// instead of an error, so callers that depend on its existence check that separately.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces earlier content, so a case can write straight after
// its folder was removed.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Repeatable noise: the same size and seed give the same bytes, and the unsigned arithmetic may
// wrap. With seed 1 the first step gives 1103527590; shifted right by 16 that is 0x41C6, so the
// first byte is 0xC6.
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

// Serves as both user and group id, passed as a bare number, so no account lookup is needed.
constexpr uid_t Nobody = 65534;

/// Runs `body` in a forked child, as an unprivileged user when `unprivileged` and this is root (root ignores
/// file permissions). Limits set in `body` stay in the child; its failures are printed as usual and fail
/// the calling test.
void InChild(bool unprivileged, const std::function<void()>& body)
{
    // Output still in the buffer would be copied by the fork and printed by both processes.
    std::fflush(stdout);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        // The order matters: groups first, then group id, then user id, because a process that has
        // given up root may no longer change its groups. Exit code 3 tells a failed drop from a
        // failed check, which gives 1.
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(3);
        body();
        std::fflush(stdout);
        // Leaving with _exit skips destructors and the fixture's TearDown, which would delete the
        // folder the parent still needs. It also skips stdio flushing, hence the explicit flush
        // before it.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child ended by a signal, such as a crash, has not exited normally and fails here as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

/// Hands a folder tree to the user InChild runs as.
void GiveToChild(const fs::path& root)
{
    // Without root, InChild does not change the user, so the files already belong to the one the
    // child runs as.
    if (geteuid() != 0)
        return;
    // The recursive iteration below visits what is inside the folder but not the folder itself, so
    // that one is handed over separately.
    ASSERT_EQ(chown(root.c_str(), Nobody, Nobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        ASSERT_EQ(lchown(entry.path().c_str(), Nobody, Nobody), 0) << entry.path();
}

// A direct connection, to look at or tamper with the file.
class RawDb
{
  public:
    explicit RawDb(const fs::path& file)
    {
        // SQLite creates a missing database file but not the folder it goes into.
        fs::create_directories(file.parent_path());
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    // Closing rolls back a transaction still open. The unwritable setups rely on this: the row
    // their lock holder inserted disappears with the connection.
    ~RawDb() { sqlite3_close(_db); }
    // A copy would close the same connection twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        // Runs several statements separated by semicolons and stops at the first that fails. The
        // message stays null on success, which the free below accepts.
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    /// The first column of every row, as text.
    std::vector<std::string> Column(const std::string& sql)
    {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        // Only the first statement in the text is compiled. On an error the statement stays null,
        // so the loop is skipped and finalizing does nothing.
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
        {
            // The text belongs to SQLite and is valid only until the next step, so it is copied at
            // once. An SQL NULL becomes the word NULL; text is cut at its first zero byte.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }

  private:
    sqlite3* _db = nullptr;
};

// Gives each test a temporary folder of its own and a database path in a subfolder that does not
// exist yet. Tests may remove or lock that subfolder while the root stays. The global Prefs store
// is reset before and after, so nothing leaks from one test into the next.
class SqlitePrefsFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _file = _root / "data" / "prefs.sqlite";
        Prefs::SetStore(nullptr);
    }
    void TearDown() override
    {
        // The installed store goes first, because closing it may still write into the folder that
        // is about to be deleted.
        Prefs::SetStore(nullptr);
        std::error_code ec;
        // A test may have made the folder read-only, which would keep its entries from being
        // deleted. With the error code, a folder that was never created is no failure.
        fs::permissions(_root / "data", fs::perms::owner_all, ec);
        fs::remove_all(_root, ec);
    }

    // The result may also be a store that only keeps values in memory, so tests call IsDatabase
    // before they rely on the file.
    std::unique_ptr<PrefsStore> Open() { return OpenSqlitePrefs(_file); }

    static bool IsDatabase(const PrefsStore& store)
    {
        // Both halves are needed: the cast gives null for a store of another type, and a SQLite
        // store counts only while its database is open.
        auto* sqlite = dynamic_cast<const SqlitePrefsStore*>(&store);
        return sqlite && sqlite->IsOpen();
    }

    /// Files next to the database whose names start with "prefs.sqlite.corrupt-".
    std::vector<fs::path> SetAside() const
    {
        // Includes -wal and -shm companions, so the size can exceed the number of databases moved.
        // The parent folder must exist, or the iterator throws.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_file.parent_path()))
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
                found.push_back(entry.path());
        // Directory order is unspecified; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path _root;
    fs::path _file;
};

TEST_F(SqlitePrefsFile, ValuesSurviveReopenWithTheirKindAndExactValue)
{
    // The explicit length keeps the zero byte; built from the literal alone the string would end
    // after "a".
    const std::string nul("a\0b", 3);
    const std::string big(200000, 'z');
    // Keys that go wrong if they are pasted into SQL text instead of bound, matched as patterns,
    // cut at a zero byte or treated as absent when empty. Each gets its own number, so a mix-up
    // between two of them shows.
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
    // Negative zero equals zero in a comparison, so only the sign bit shows that it survived. The
    // positive default makes a missing key fail too.
    EXPECT_TRUE(std::signbit(store->GetFloat("negZero", 1.0f)));
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(store->HasKey("empty"));
    // The default differs from the empty string, which tells a stored empty value from an absent
    // one.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("nul"), nul);
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("sql"), "'); DELETE FROM prefs; --");
    for (std::size_t i = 0; i < trickyKeys.size(); ++i)
        EXPECT_EQ(store->GetInt(trickyKeys[i], -1), static_cast<int>(i) + 100) << trickyKeys[i];
    // Ten named keys and eight tricky ones make 18; two keys folded into one would lower the
    // count.
    EXPECT_EQ(store->Count(), 10u + trickyKeys.size());
    store.reset();

    // The file is readable as plain SQL: one table, each kind with its natural SQLite type.
    RawDb raw(_file);
    EXPECT_EQ(raw.Column("SELECT name FROM sqlite_master WHERE type = 'table'"), std::vector<std::string>{"prefs"});
    // Ordered by key the rows are intMax, sql, third, which gives int, string, float.
    EXPECT_EQ(raw.Column("SELECT kind || ':' || typeof(value) FROM prefs WHERE key IN ('intMax', 'third', 'sql') "
                         "ORDER BY key"),
              (std::vector<std::string>{"int:integer", "string:text", "float:real"}));
    // WAL mode is recorded in the database file, so a new connection reports it without having set
    // it.
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SqlitePrefsFile, DeletesAndPendingChangesPersist)
{
    {
        auto store = Open();
        for (const char* key : {"a", "b", "c"})
            store->SetString(key, key);
        // Puts all three rows on disk, so that the delete and the change below act on saved rows
        // and not just on pending ones.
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
        // The wipe and the new key go into the same commit, and their order has to hold: clearing
        // after the insert would lose "d" as well.
        store->DeleteAll();
        store->SetInt("d", 4);
    }
    auto store = Open();
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->GetInt("d"), 4);
}

TEST_F(SqlitePrefsFile, EndFrameWritesOneTransactionOnlyWhenSomethingChanged)
{
    EXPECT_FALSE(Prefs::IsPersistent()); // in memory until a store is installed
    Prefs::SetStore(Open());
    ASSERT_TRUE(IsDatabase(Prefs::Store()));
    EXPECT_TRUE(Prefs::IsPersistent());
    EXPECT_EQ(Prefs::PersistenceReason(), "");
    // Nothing was set yet, so ending the frame must not count as a commit.
    Prefs::EndFrame();
    EXPECT_EQ(Prefs::Store().CommitCount(), 0);
    for (int i = 0; i < 30; ++i)
        Prefs::SetInt("level" + std::to_string(i), i);
    Prefs::EndFrame();
    Prefs::EndFrame();
    // Thirty writes in one frame make one commit, and the second EndFrame finds nothing left to
    // write.
    EXPECT_EQ(Prefs::Store().CommitCount(), 1);
    RawDb raw(_file);
    EXPECT_EQ(raw.Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"30"});
}

TEST_F(SqlitePrefsFile, CommitBlockedByAnotherWriterIsRetriedLater)
{
    Prefs::SetStore(Open());
    auto& store = dynamic_cast<SqlitePrefsStore&>(Prefs::Store());
    // Each blocked commit waits this long for the lock, so a short timeout keeps the test quick.
    store.SetBusyTimeout(std::chrono::milliseconds(10));
    Prefs::SetInt("kept", 1);
    // Puts "kept" = 1 on disk before the lock is taken; the check for half-written data below
    // compares against it.
    Prefs::Save();

    LogCapture log;
    RawDb other(_file);
    // Takes the write lock at once, without having to write anything. The store's commits now fail
    // while reading stays possible.
    other.Exec("BEGIN IMMEDIATE");
    Prefs::SetInt("kept", 2);
    Prefs::SetInt("added", 3);
    EXPECT_NO_THROW(Prefs::EndFrame());
    // A second failed attempt shows that the first neither threw nor dropped the pending changes.
    EXPECT_NO_THROW(Prefs::EndFrame());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
    other.Exec("COMMIT");
    // One row with the old value: neither the change to "kept" nor the new key "added" got
    // through.
    EXPECT_EQ(other.Column("SELECT value FROM prefs"), std::vector<std::string>{"1"}); // nothing half written

    // Nothing new was set since the lock went away, so this commit can only come from the changes
    // kept from the failed frames.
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
    // Has to create the file and its folder itself, because the loop removes the folder before
    // each case.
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
             // A sound database as far as SQLite is concerned, but with name and data where key,
             // kind and value are needed. Damage here covers every file that cannot be read as
             // preferences.
             RawDb raw(file);
             raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('coins', x'01')");
         }},
        {"overwritten pages",
         [](const fs::path& file) {
             {
                 // 400 values of 100 bytes take at least 40000 bytes, well over the three pages
                 // needed below. Leaving the scope closes the store, so the rows end up in the
                 // main file before it is read.
                 auto store = OpenSqlitePrefs(file);
                 for (int i = 0; i < 400; ++i)
                     store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(file);
             // A failed assertion in a lambda leaves only the lambda; the test itself goes on.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Overwrites bytes 4096 to 12287, the second and third page of 4096 bytes. The first
             // page, with the header and the table definitions, stays valid, so the damage shows
             // only when rows are read.
             bytes.replace(4096, 8192, Garbage(8192, 6));
             WriteBytes(file, bytes);
         }},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes what the previous case set aside, which would otherwise be counted again.
        fs::remove_all(_file.parent_path());
        c.damage(_file);
        ASSERT_TRUE(fs::exists(_file));
        // Taken before the store opens, since opening is what moves the file.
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
            // Left uncommitted on purpose: closing has to save it into the fresh database.
            store->SetInt("coins", 5);
        }
        const std::vector<fs::path> aside = SetAside();
        std::vector<fs::path> mains;
        // Companion files share the name prefix, so they are filtered out to leave the databases
        // alone.
        for (const fs::path& p : aside)
            if (p.string().find("-wal") == std::string::npos && p.string().find("-shm") == std::string::npos)
                mains.push_back(p);
        ASSERT_EQ(mains.size(), 1u);
        EXPECT_EQ(ReadBytes(mains[0]), original);
        if (hadWal)
        {
            // The companion has to keep the database's new name plus -wal, because SQLite pairs
            // the two by name.
            EXPECT_EQ(ReadBytes(mains[0].string() + "-wal"), originalWal);
        }
        // The log has to name both the damaged path and the place its content went to, so that it
        // can be found again.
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
    // Opening moves the garbage aside and starts a fresh file; the reset closes that before the
    // next line overwrites it.
    Open().reset();
    WriteBytes(_file, second);
    Open().reset();
    const std::vector<fs::path> aside = SetAside();
    ASSERT_EQ(aside.size(), 2u);
    // The names need not sort in the order of the damage, so both lists are sorted and compared by
    // content.
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(SqlitePrefsFile, RowsWithUnknownKindOrWrongTypeAreSkippedAlone)
{
    {
        // The store writes the first rows itself, so the bad ones go into a table with its real
        // layout.
        auto store = Open();
        store->SetInt("good", 1);
        store->SetString("name", "ace");
    }
    {
        RawDb raw(_file);
        // Lifting the check lets the kind 'bool' in. 1099511627776 is 2 to the power of 40, too
        // big for an int, and 1e300 is too big for a float. The NULL key is accepted because
        // SQLite allows NULL in a primary key that is not INTEGER.
        raw.Exec("PRAGMA ignore_check_constraints = ON;"
                 "INSERT INTO prefs VALUES('unknownKind', 'bool', 1);"
                 "INSERT INTO prefs VALUES('intAsText', 'int', '12');"
                 "INSERT INTO prefs VALUES('intAsBadText', 'int', '12 coins');"
                 "INSERT INTO prefs VALUES('intTooBig', 'int', 1099511627776);"
                 "INSERT INTO prefs VALUES('floatAsInt', 'float', 3);"
                 "INSERT INTO prefs VALUES('floatTooBig', 'float', 1e300);"
                 "INSERT INTO prefs VALUES('stringAsBlob', 'string', x'41');"
                 "INSERT INTO prefs VALUES(NULL, 'int', 5);");
    }
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(IsDatabase(*store));
    // Ten rows are in the table. The two good ones and the two that convert exactly remain: good,
    // name, intAsText and floatAsInt.
    EXPECT_EQ(store->Count(), 4u);
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_EQ(store->GetString("name"), "ace");
    // A value of another SQLite type that converts exactly is read as its kind.
    EXPECT_EQ(store->Find("intAsText")->kind, PrefsKind::Int);
    EXPECT_EQ(store->GetInt("intAsText"), 12);
    EXPECT_EQ(store->Find("floatAsInt")->kind, PrefsKind::Float);
    EXPECT_EQ(store->GetFloat("floatAsInt"), 3.0f);
    for (const char* key : {"unknownKind", "intAsBadText", "intTooBig", "floatTooBig", "stringAsBlob"})
    {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(key, LogLevel::Warning)) << key;
    }
    // Bad rows alone do not make a database count as damaged.
    EXPECT_TRUE(SetAside().empty());

    // Setting a skipped key replaces the bad row; the others stay as they were.
    store->SetInt("intAsBadText", 4);
    store.reset();
    EXPECT_EQ(Open()->GetInt("intAsBadText"), 4);
    RawDb raw(_file);
    // Neither reading nor the later commit touched the other rows: '12' is still text, and the row
    // of unknown kind is still there.
    EXPECT_EQ(raw.Column("SELECT typeof(value) || ':' || value FROM prefs WHERE key IN ('intAsText', 'unknownKind') "
                         "ORDER BY key"),
              (std::vector<std::string>{"text:12", "integer:1"}));
}

// One stored row and the answer a typed read must give. The kind is put between quotes by the
// test, while the value goes in as raw SQL and brings its own: '7' is text, 3 is a number.
struct KindCase
{
    const char* kind;                   // as stored
    const char* valueSql;               // as stored
    PrefsKind read;                     // as the game reads it
    std::optional<PrefsValue> expected; // nothing: the default
};

TEST_F(SqlitePrefsFile, KeysStoredWithAnotherKindReadConvertedWhenExactAndAreKeptOtherwise)
{
    using V = PrefsValue;
    // A value converts only if nothing is lost: '3.0' gives the int 3, while 2.5 or 3.5 give none.
    // 99999999999 and 1e10 exceed the largest int, 2147483647. 16777217 is 2 to the power of 24
    // plus 1, the first whole number a float cannot hold. Spaces and trailing words also rule a
    // text out.
    const KindCase cases[] = {
        {"string", "'7'", PrefsKind::Int, V::Int(7)},
        {"string", "'-12'", PrefsKind::Int, V::Int(-12)},
        {"string", "'3.0'", PrefsKind::Int, V::Int(3)},
        {"string", "'2.5'", PrefsKind::Float, V::Float(2.5f)},
        {"int", "3", PrefsKind::Float, V::Float(3.0f)},
        {"float", "3.0", PrefsKind::Int, V::Int(3)},
        {"float", "-0.0", PrefsKind::Int, V::Int(0)},
        {"int", "42", PrefsKind::String, V::String("42")},
        {"float", "0.5", PrefsKind::String, V::String("0.5")},
        {"int", "'7'", PrefsKind::String, V::String("7")}, // a text '7' of kind int is the int 7
        {"string", "'7 lives'", PrefsKind::Int, std::nullopt},
        {"string", "' 7'", PrefsKind::Int, std::nullopt},
        {"string", "''", PrefsKind::Int, std::nullopt},
        {"string", "'2.5'", PrefsKind::Int, std::nullopt},
        {"string", "'99999999999'", PrefsKind::Int, std::nullopt},
        {"string", "'nan'", PrefsKind::Float, std::nullopt},
        {"float", "3.5", PrefsKind::Int, std::nullopt},
        {"float", "1e10", PrefsKind::Int, std::nullopt},
        {"int", "16777217", PrefsKind::Float, std::nullopt},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.valueSql + " read as " +
                     (c.read == PrefsKind::Int     ? "int"
                      : c.read == PrefsKind::Float ? "float"
                                                   : "string"));
        fs::remove_all(_file.parent_path());
        std::vector<std::string> before;
        {
            RawDb raw(_file);
            // The value column has no declared type, so SQLite keeps '7' as text and 3 as an
            // integer, just as written.
            raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                     "('int','float','string')), value NOT NULL);"
                     "INSERT INTO prefs VALUES('level', '" +
                     std::string(c.kind) + "', " + c.valueSql + ")");
            // quote() puts text in quotes and leaves numbers bare, so together with typeof a
            // silent conversion of the row would show.
            before = raw.Column("SELECT kind || ':' || typeof(value) || ':' || quote(value) FROM prefs");
        }
        Prefs::SetStore(Open());
        ASSERT_TRUE(IsDatabase(Prefs::Store()));
        // Starts after the store has opened, so only messages caused by reading are counted.
        LogCapture log;
        // Read as every frame would: the value (or the default) each time, the key logged once.
        for (int frame = 0; frame < 3; ++frame)
        {
            switch (c.read)
            {
                case PrefsKind::Int:
                    // The defaults -1, -1.5 and "default" equal none of the expected values, so a
                    // fallback cannot pass for a conversion.
                    EXPECT_EQ(Prefs::GetInt("level", -1), c.expected ? c.expected->intValue : -1);
                    break;
                case PrefsKind::Float:
                    EXPECT_EQ(Prefs::GetFloat("level", -1.5f), c.expected ? c.expected->floatValue : -1.5f);
                    break;
                case PrefsKind::String:
                    EXPECT_EQ(Prefs::GetString("level", "default"), c.expected ? c.expected->stringValue : "default");
                    break;
            }
            // Changing another key makes each EndFrame really commit, which shows that a commit
            // leaves the "level" row alone.
            Prefs::SetInt("frame", frame);
            Prefs::EndFrame();
        }
        int mentions = 0;
        // Adds 1 for each line that names the key. Three frames of reads must still add up to a
        // single mention.
        for (const LogCapture::Line& line : log.Lines())
            mentions += line.text.find("'level'") != std::string::npos;
        EXPECT_EQ(mentions, 1);
        // A warning appears exactly when the default was returned; an exact conversion is logged
        // at another level.
        EXPECT_EQ(log.Contains("'level'", LogLevel::Warning), !c.expected);
        Prefs::SetStore(nullptr);
        // Reading converts nothing on disk: the row is as it was until the game writes the key.
        RawDb raw(_file);
        EXPECT_EQ(
            raw.Column("SELECT kind || ':' || typeof(value) || ':' || quote(value) FROM prefs WHERE key = 'level'"),
            before);
    }
}

TEST_F(SqlitePrefsFile, ProgressStoredAsTextIsCountedOnFromByTheNextWrite)
{
    {
        RawDb raw(_file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                 "('int','float','string')), value NOT NULL);"
                 "INSERT INTO prefs VALUES('level', 'string', '7')");
    }
    Prefs::SetStore(Open());
    // The text '7' reads as 7, so 8 is written. Had the read fallen back to its default, 2 would
    // have replaced the player's progress.
    Prefs::SetInt("level", Prefs::GetInt("level", 1) + 1);
    // No frame ends here; replacing the store closes it, and that saves the write.
    Prefs::SetStore(nullptr);
    auto store = Open();
    EXPECT_EQ(store->Find("level")->kind, PrefsKind::Int);
    EXPECT_EQ(store->GetInt("level"), 8);
}

struct SchemaCase
{
    const char* name;
    std::string sql; // makes the table and its rows
    // What must be readable from the old table and still be there in the new one.
    std::vector<std::pair<std::string, PrefsValue>> values;
};

TEST_F(SqlitePrefsFile, TablesThatReadButRefuseWritesAreSetAsideAndTheirValuesCarriedOver)
{
    using V = PrefsValue;
    const std::vector<std::pair<std::string, PrefsValue>> named = {
        {"coins", V::Int(12)}, {"name", V::String("ace")}, {"speed", V::Float(1.5f)}};
    // Names its columns, so the same rows fit each table that has these three, whatever their
    // declared types.
    constexpr const char* Rows = "INSERT INTO prefs(key, kind, value) VALUES('coins', 'int', 12), "
                                 "('name', 'string', 'ace'), ('speed', 'float', 1.5);";
    // Each table can be read but refuses some write. The extra column has no default, so an insert
    // that leaves it out fails. The update trigger lets inserts through, so trying inserts alone
    // would miss it. An INTEGER key takes no text such as "level", and its 7 and 8 read as "7" and
    // "8". Without a primary key nothing keeps keys unique.
    const SchemaCase cases[] = {
        {"an extra NOT NULL column",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, owner TEXT NOT NULL);"
         "INSERT INTO prefs VALUES('coins', 'int', 12, 'me'), ('name', 'string', 'ace', 'me'), "
         "('speed', 'float', 1.5, 'me');",
         named},
        {"a trigger that aborts inserts",
         (std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);") + Rows +
          "CREATE TRIGGER keep BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no new keys'); END;"),
         named},
        {"a trigger that aborts updates",
         (std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);") + Rows +
          "CREATE TRIGGER keep BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'frozen'); END;"),
         named},
        {"an INTEGER key column",
         "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES(7, 'int', 12), (8, 'string', 'ace');",
         {{"7", V::Int(12)}, {"8", V::String("ace")}}},
        {"no primary key", std::string("CREATE TABLE prefs(key TEXT, kind TEXT, value);") + Rows, named},
    };
    for (const SchemaCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(_file.parent_path());
        {
            RawDb raw(_file);
            raw.Exec(c.sql);
        }
        const std::string original = ReadBytes(_file);

        LogCapture log;
        {
            auto store = Open();
            ASSERT_TRUE(IsDatabase(*store));
            EXPECT_EQ(store->Persistence(), PrefsPersistence::Saved);
            EXPECT_EQ(store->Count(), c.values.size());
            store->SetInt("level", 3);
            // Saving has to work within the same session, not just after the next start.
            EXPECT_TRUE(store->Commit());
        }
        const std::vector<fs::path> aside = SetAside();
        // The list would include companions, so exactly one entry means the database was moved
        // without a -wal or -shm file.
        ASSERT_EQ(aside.size(), 1u);
        // Whatever was tried on the old table to find that it refuses writes left no trace in the
        // file.
        EXPECT_EQ(ReadBytes(aside[0]), original);
        EXPECT_TRUE(log.Contains(aside[0].string(), LogLevel::Error));

        auto store = Open();
        ASSERT_TRUE(IsDatabase(*store));
        // The carried values plus "level", so three named values make four keys.
        EXPECT_EQ(store->Count(), c.values.size() + 1);
        EXPECT_EQ(store->GetInt("level"), 3);
        for (const auto& [key, value] : c.values)
        {
            const PrefsValue* found = store->Find(key);
            ASSERT_NE(found, nullptr) << key;
            // Comparing all the fields whatever the kind also catches a value left in a field that
            // does not belong to its kind.
            EXPECT_EQ(found->kind, value.kind) << key;
            EXPECT_EQ(found->intValue, value.intValue) << key;
            EXPECT_EQ(found->floatValue, value.floatValue) << key;
            EXPECT_EQ(found->stringValue, value.stringValue) << key;
        }
        EXPECT_EQ(SetAside().size(), 1u);
        store.reset();
        RawDb raw(_file);
        // A text primary key brings an index of its own, so table and index make two. A trigger
        // copied from the old file would make it three.
        EXPECT_EQ(raw.Column("SELECT count(*) FROM sqlite_master"), std::vector<std::string>{"2"}); // table, key
    }
}

TEST_F(SqlitePrefsFile, FolderThatCannotBeCreatedFallsBackToMemory)
{
    // A plain file in the folder's place makes creating it fail for root too, which permissions
    // would not.
    WriteBytes(_root / "blocker", "a file where the folder should be");
    _file = _root / "blocker" / "prefs.sqlite";
    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(IsDatabase(*store));
    EXPECT_TRUE(log.Contains((_root / "blocker").string(), LogLevel::Error));
    store->SetInt("coins", 3);
    // In memory a commit succeeds although nothing reaches the disk, so its result does not tell
    // whether progress is kept. Persistence does.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(SqlitePrefsFile, ReadOnlyFolderFallsBackToMemoryAndLeavesTheFileAlone)
{
    fs::create_directories(_file.parent_path());
    const std::string garbage = Garbage(6000, 20);
    // Done before the fork, while the process may still give files away.
    GiveToChild(_root);
    // As root in a child without its privileges: root writes into read-only folders.
    InChild(true, [&] {
        // Nothing there yet: the database cannot be created.
        fs::permissions(_file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        {
            LogCapture log;
            auto store = Open();
            EXPECT_FALSE(IsDatabase(*store));
            EXPECT_EQ(store->Persistence(), PrefsPersistence::NotSaved);
            EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
            store->SetInt("coins", 3);
            EXPECT_TRUE(store->Commit());
            EXPECT_EQ(store->GetInt("coins"), 3);
        }
        // Checked after the memory store is gone, so closing it created no file either.
        EXPECT_FALSE(fs::exists(_file));

        // A damaged file that cannot be moved aside is not overwritten either.
        fs::permissions(_file.parent_path(), fs::perms::owner_all);
        // Runs as the unprivileged user, so the folder has to be writable for this moment and is
        // locked again right after.
        WriteBytes(_file, garbage);
        fs::permissions(_file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        {
            LogCapture log;
            auto store = Open();
            EXPECT_FALSE(IsDatabase(*store));
            EXPECT_TRUE(log.Contains(_file.string(), LogLevel::Error));
            // Pending when the store closes; it must not end up in the damaged file.
            store->SetInt("coins", 3);
        }
    });
    // Checked in the parent after the child has ended, so what the child's store did on closing is
    // covered too.
    EXPECT_EQ(ReadBytes(_file), garbage);
    EXPECT_TRUE(SetAside().empty());
}

struct UnwritableSetup
{
    const char* name;
    bool unprivileged;                               // permissions that root would ignore
    std::function<void(const fs::path& file)> apply; // in the child, before the store opens
    const char* reason;                              // in the player's notice
    bool readable;                                   // the saved values can still be read
};

TEST_F(SqlitePrefsFile, StoreThatCannotBeWrittenIsReadAndSaysProgressWillNotBeKept)
{
    // Held by the child for the whole check; a second connection locks like another process would.
    std::unique_ptr<RawDb> locker;
    const UnwritableSetup setups[] = {
        {"read-only file", true, [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read); },
         "read-only", true},
        {"read-only folder", true,
         [](const fs::path& file) {
             fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         "read-only", true},
        {"locked by another writer", false,
         [&](const fs::path& file) {
             // Opened inside the child, because a SQLite connection must not be carried across a
             // fork. The open transaction holds the write lock, but in WAL mode others can still
             // read, so the saved values stay available.
             locker = std::make_unique<RawDb>(file);
             locker->Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other', 'int', 1)");
         },
         "locked", true},
        {"locked exclusively", false,
         [&](const fs::path& file) {
             locker = std::make_unique<RawDb>(file);
             // In WAL mode BEGIN EXCLUSIVE alone would still let others read; the exclusive
             // locking mode shuts them out. That is why this setup counts as unreadable.
             locker->Exec(
                 "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 'int', 1)");
         },
         "locked", false},
        {"disk full", false,
         [&](const fs::path& file) {
             // The file may not grow past its first kilobyte, as on a full disk. The other connection keeps
             // the shared-memory file in place, which would not fit either.
             locker = std::make_unique<RawDb>(file);
             // Opening a connection does not touch the file yet. This read does, and so puts the
             // shared-memory file in place before the limit applies. It also confirms both saved
             // rows.
             EXPECT_EQ(locker->Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"2"});
             // By default this signal ends the process. Ignored, an oversized write fails with an
             // error the store can report.
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{1024, 1024};
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
         },
         "disk is full", true},
    };
    for (const UnwritableSetup& setup : setups)
    {
        SCOPED_TRACE(setup.name);
        fs::remove_all(_file.parent_path());
        {
            auto store = Open();
            // Saved by a healthy store in the parent, so each setup starts from the same two keys.
            store->SetInt("coins", 12);
            store->SetString("name", "ace");
        }
        GiveToChild(_root);
        InChild(setup.unprivileged, [&] {
            // The obstacle has to be in place before the store opens, because the verdict is
            // expected right after opening.
            setup.apply(_file);
            // Clears earlier notices, so the single one expected below must come from this
            // opening.
            Notice::Clear();
            Prefs::SetStore(Open());
            EXPECT_FALSE(Prefs::IsPersistent());
            EXPECT_EQ(Prefs::Persistence(), PrefsPersistence::NotSaved);
            const std::string& reason = Prefs::PersistenceReason();
            EXPECT_NE(reason.find(setup.reason), std::string::npos) << reason;
            // If the file cannot even be read, the game sees the defaults instead of the saved 12
            // and "ace".
            EXPECT_EQ(Prefs::GetInt("coins", -1), setup.readable ? 12 : -1);
            EXPECT_EQ(Prefs::GetString("name"), setup.readable ? "ace" : "");
            ASSERT_EQ(Notice::All().size(), 1u);
            EXPECT_NE(Notice::All()[0].find("not be saved"), std::string::npos) << Notice::All()[0];
            // The player's notice has to contain the same reason that Prefs reports.
            EXPECT_NE(Notice::All()[0].find(reason), std::string::npos) << Notice::All()[0];
            // The game plays on in memory.
            Prefs::SetInt("coins", 99);
            Prefs::EndFrame();
            EXPECT_FALSE(Prefs::Store().HasPendingChanges());
            EXPECT_EQ(Prefs::GetInt("coins"), 99);
            // The store is closed while the lock is still held, so the 99 cannot slip into the
            // file. Releasing the lock afterwards rolls back its "other" row.
            Prefs::SetStore(nullptr);
            locker.reset();
        });
        std::error_code ec;
        // The child's file changes outlive it, unlike its limits, so the parent makes folder and
        // file writable again before reopening.
        fs::permissions(_file.parent_path(), fs::perms::owner_all, ec);
        fs::permissions(_file, fs::perms::owner_read | fs::perms::owner_write, ec);

        // Nothing was written or moved: the next launch that can write finds the progress as it was.
        EXPECT_TRUE(SetAside().empty());
        auto store = Open();
        ASSERT_TRUE(IsDatabase(*store));
        EXPECT_EQ(store->Persistence(), PrefsPersistence::Saved);
        // Just "coins" and "name": neither the 99 played in memory nor the lock holder's row was
        // saved.
        EXPECT_EQ(store->Count(), 2u);
        EXPECT_EQ(store->GetInt("coins"), 12);
    }
}

// The child process: frames of several writes each, reporting on `ready` once frame `reportAfter` has
// ended. Never returns; it is killed or exits without running any teardown.
[[noreturn]] void RunFramesUntilKilled(const fs::path& file, int reportAfter, int ready)
{
    Prefs::SetStore(OpenSqlitePrefs(file));
    // A memory store would make the run meaningless. Leaving here closes the pipe without a
    // report, which the parent sees as an early exit.
    if (!dynamic_cast<SqlitePrefsStore*>(&Prefs::Store()))
        _exit(2);
    // The upper bound lets the child end by itself if the kill never comes.
    for (int frame = 1; frame < reportAfter + 1000000; ++frame)
    {
        // These keys are new in every frame and their values encode it: frame 25 with k = 3 stores
        // 253. The "lastFrame" keys below are overwritten each time, so they name the newest
        // committed frame.
        for (int k = 0; k < 4; ++k)
            Prefs::SetInt("frame" + std::to_string(frame) + ".k" + std::to_string(k), frame * 10 + k);
        Prefs::SetInt("lastFrame", frame);
        // Half of a whole number this small is exact in a float, so the parent can compare for
        // equality.
        Prefs::SetFloat("lastFrameFloat", static_cast<float>(frame) * 0.5f);
        Prefs::SetString("lastFrameName", "frame " + std::to_string(frame));
        Prefs::EndFrame();
        // Reported only after EndFrame has returned, so the byte stands for a frame that must
        // already be on disk.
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
        // Each run has its own folder, so keys of an earlier run cannot fill gaps in a later one.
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
        // The parent has to give up its copy of the write end. Otherwise a child that died early
        // would never produce an end of file, and the read below would wait forever.
        close(fds[1]);
        char byte = 0;
        ssize_t got = 0;
        // A signal may interrupt the read, which is then repeated. A result of 0 means the child
        // ended without reporting.
        do
            got = read(fds[0], &byte, 1);
        while (got < 0 && errno == EINTR);
        // The child goes on writing frames after its report, so the kill lands at an arbitrary
        // point, possibly in the middle of a commit.
        kill(pid, SIGKILL);
        int status = 0;
        // Once the child is gone its file locks are released too, so the store below can open the
        // database.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(fds[0]);
        ASSERT_EQ(got, 1) << "child exited early with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = OpenSqlitePrefs(file);
        ASSERT_TRUE(IsDatabase(*store));
        const int last = store->GetInt("lastFrame");
        // Can be higher than the reported frame, because more frames may have been committed
        // before the kill.
        ASSERT_GE(last, reportAfter);
        // Every frame up to the last committed one is whole, and nothing of a later frame exists.
        for (int frame = 1; frame <= last; ++frame)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(store->GetInt("frame" + std::to_string(frame) + ".k" + std::to_string(k), -1), frame * 10 + k)
                    << "frame " << frame;
        EXPECT_FALSE(store->HasKey("frame" + std::to_string(last + 1) + ".k0"));
        EXPECT_EQ(store->GetFloat("lastFrameFloat"), static_cast<float>(last) * 0.5f);
        EXPECT_EQ(store->GetString("lastFrameName"), "frame " + std::to_string(last));
        // Four keys per frame plus the three "lastFrame" keys: 25 committed frames make 103. Any
        // extra row would belong to a frame that was cut off.
        EXPECT_EQ(store->Count(), static_cast<std::size_t>(last) * 4 + 3);
    }
}

} // namespace
