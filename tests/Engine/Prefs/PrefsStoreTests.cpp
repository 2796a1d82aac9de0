/*
 * Exercises stored preferences from two sides: the static Prefs calls over an in-memory store, and
 * the commit logic in PrefsStore over a scripted subclass whose writes can fail or throw. Setters
 * and deletes gather as pending changes until EndFrame, Save or Commit passes them on as one
 * batch, and a failed batch stays pending. The store that Prefs uses is process-wide, so a test
 * that installs one must put null back before it ends. Tests that reach into an installed store
 * keep a plain pointer or reference to it, taken before ownership moves to Prefs.
 */
#include "Engine/Core/Log.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace
{

class PrefsFacade : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        auto store = std::make_unique<MemoryPrefsStore>();
        // The address must be read before the move below, which leaves the unique_ptr empty. Prefs
        // owns the store from then on, so this pointer is only for looking at commit counts and
        // pending changes.
        _store = store.get();
        Prefs::SetStore(std::move(store));
    }
    void TearDown() override { Prefs::SetStore(nullptr); }

    MemoryPrefsStore* _store = nullptr;
};

TEST_F(PrefsFacade, GetReturnsTheValueOfItsKindOrAnExactConversion)
{
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "hi");
    Prefs::SetString("empty", "");
    Prefs::SetInt("zero", 0);

    enum class Get
    {
        Int,
        Float,
        String
    };
    struct Case
    {
        const char* key;
        Get get;
        const char* expected; // printed form of the expected result; "default" for the default
    };
    // An int widens to float or text without loss, so 7 reads back as 7 in each kind. 2.5 has no
    // exact int, so that read gives the default, and text such as "hi" gives no number. A stored 0
    // or empty string is a real value, not a missing one. The last two rows show that keys match
    // exactly, including case and a trailing space.
    const Case cases[] = {
        {"int", Get::Int, "7"},           {"int", Get::Float, "7"},           {"int", Get::String, "7"},
        {"float", Get::Int, "default"},   {"float", Get::Float, "2.5"},       {"float", Get::String, "2.5"},
        {"string", Get::Int, "default"},  {"string", Get::Float, "default"},  {"string", Get::String, "hi"},
        {"empty", Get::String, ""},       {"empty", Get::Int, "default"},     {"zero", Get::Int, "0"},
        {"missing", Get::Int, "default"}, {"missing", Get::Float, "default"}, {"missing", Get::String, "default"},
        {"INT", Get::Int, "default"},     {"int ", Get::Int, "default"},
    };
    for (const Case& c : cases)
    {
        // The kind prints as its number: 0 for Int, 1 for Float, 2 for String.
        SCOPED_TRACE(std::string(c.key) + " as kind " + std::to_string(static_cast<int>(c.get)));
        const bool wantDefault = std::string(c.expected) == "default";
        switch (c.get)
        {
            case Get::Int:
                // The conditional also guards std::stoi, which would throw on the word "default".
                // No row stores -99, so getting it back proves that the fallback was used.
                EXPECT_EQ(Prefs::GetInt(c.key, -99), wantDefault ? -99 : std::stoi(c.expected));
                break;
            case Get::Float:
                EXPECT_EQ(Prefs::GetFloat(c.key, -99.5f), wantDefault ? -99.5f : std::stof(c.expected));
                break;
            case Get::String:
                // The fallback passed here is the word "default" itself, so String rows need no
                // separate branch for the missing case.
                EXPECT_EQ(Prefs::GetString(c.key, "default"), c.expected);
                break;
        }
    }
    EXPECT_TRUE(Prefs::HasKey("int"));
    EXPECT_TRUE(Prefs::HasKey("float"));
    // A key holding an empty string still counts as present.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_FALSE(Prefs::HasKey("missing"));
    // With no fallback argument, a missing key reads as zero or as empty text.
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
}

TEST_F(PrefsFacade, SettingAnotherKindReplacesTheKind)
{
    Prefs::SetInt("key", 3);
    Prefs::SetString("key", "three");
    // The old 3 must be gone: a leftover int would be returned here instead of the fallback.
    EXPECT_EQ(Prefs::GetInt("key", -1), -1);
    EXPECT_EQ(Prefs::GetString("key"), "three");
    Prefs::SetFloat("key", 3.0f);
    // Only the stored entry can tell the kinds apart here, since an int 3 would also read as "3"
    // and as 3.0f.
    EXPECT_EQ(Prefs::Store().Find("key")->kind, PrefsKind::Float);
    EXPECT_EQ(Prefs::GetString("key", "none"), "3"); // read as its text
    EXPECT_EQ(Prefs::GetFloat("key"), 3.0f);
}

TEST_F(PrefsFacade, DeletedKeysReturnDefaults)
{
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    // The fallback 5 differs from both the deleted value 1 and the built-in 0, so neither can pass
    // for it.
    EXPECT_EQ(Prefs::GetInt("a", 5), 5);
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // A value set after DeleteAll must survive it, so the clear may not linger and swallow later
    // writes.
    Prefs::SetInt("b", 4);
    EXPECT_EQ(Prefs::GetInt("b"), 4);
}

TEST_F(PrefsFacade, NaNIsRefusedAndTheOldValueKept)
{
    // The capture has to exist before the refused write, or the warning would be missed.
    LogCapture log;
    Prefs::SetFloat("speed", 1.5f);
    Prefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
    EXPECT_TRUE(log.Contains("speed", LogLevel::Warning));
    // Infinities are storable.
    Prefs::SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetFloat("speed"), std::numeric_limits<float>::infinity());
}

TEST_F(PrefsFacade, EndFrameCommitsOnlyFramesThatChangedSomething)
{
    Prefs::EndFrame();
    Prefs::EndFrame();
    EXPECT_EQ(_store->CommitCount(), 0);

    // Several changes in one frame: one transaction.
    Prefs::SetInt("coins", 10);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "ace");
    // Deleting and setting the same key again within a frame still ends in one commit.
    Prefs::DeleteKey("coins");
    Prefs::SetInt("coins", 11);
    Prefs::EndFrame();
    EXPECT_EQ(_store->CommitCount(), 1);
    EXPECT_FALSE(_store->HasPendingChanges());
    Prefs::EndFrame();
    EXPECT_EQ(_store->CommitCount(), 1);

    // Writing back what is already stored, or deleting a missing key, changes nothing.
    Prefs::SetInt("coins", 11);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "ace");
    Prefs::DeleteKey("never-set");
    Prefs::EndFrame();
    EXPECT_EQ(_store->CommitCount(), 1);

    // -0.0 compares equal to 0.0 but is another value.
    Prefs::SetFloat("volume", 0.0f);
    Prefs::EndFrame();
    // The EndFrame between the two writes matters: 0.5 to 0.0 is commit 2 and 0.0 to -0.0 is
    // commit 3. A plain == comparison would drop the second write and leave the count at 2.
    Prefs::SetFloat("volume", -0.0f);
    Prefs::EndFrame();
    EXPECT_EQ(_store->CommitCount(), 3);

    Prefs::SetInt("coins", 12);
    // Save commits at once, without waiting for EndFrame, and like EndFrame it does nothing when
    // no change is pending.
    Prefs::Save();
    EXPECT_EQ(_store->CommitCount(), 4);
    Prefs::Save();
    EXPECT_EQ(_store->CommitCount(), 4);
}

// Records each batch it is given; fails or throws on request.
class ScriptedStore final : public PrefsStore
{
  public:
    enum class Mode
    {
        Write,
        Fail,
        Throw
    };
    Mode mode = Mode::Write;
    bool lastClearAll = false;
    std::map<std::string, std::optional<int>> lastBatch; // key -> int written, nullopt when deleted

  protected:
    // Both failure modes leave before anything is recorded, so lastBatch and lastClearAll keep
    // describing the last batch that succeeded.
    bool WriteChanges(bool clearAll, std::span<const PrefsChange> changes) override
    {
        if (mode == Mode::Throw)
            throw std::runtime_error("disk on fire");
        if (mode == Mode::Fail)
            return false;
        lastClearAll = clearAll;
        lastBatch.clear();
        // Only intValue is recorded, whatever the kind, so tests on this store should write ints.
        // The map sorts by key, which makes comparisons independent of the order of the changes.
        for (const PrefsChange& change : changes)
            lastBatch[std::string(change.key)] =
                change.value ? std::optional<int>(change.value->intValue) : std::optional<int>();
        return true;
    }
};

TEST(PrefsStore, FailedCommitKeepsEveryChangeForTheNextOne)
{
    // Returning false and throwing must have the same effect on the pending changes, so both go
    // through the same steps.
    for (ScriptedStore::Mode failure : {ScriptedStore::Mode::Fail, ScriptedStore::Mode::Throw})
    {
        LogCapture log;
        auto owned = std::make_unique<ScriptedStore>();
        ScriptedStore& store = *owned;
        Prefs::SetStore(std::move(owned));

        Prefs::SetInt("a", 1);
        Prefs::SetInt("b", 2);
        // This first commit succeeds, so "a" is stored and deleting it later is a real change.
        Prefs::Save();
        Prefs::SetInt("b", 3);
        Prefs::DeleteKey("a");
        store.mode = failure;
        // An exception from WriteChanges must not escape through either call. Both retry the same
        // changes and both fail.
        EXPECT_NO_THROW(Prefs::EndFrame());
        EXPECT_NO_THROW(Prefs::Save());
        EXPECT_TRUE(store.HasPendingChanges());
        // Still 1 from the first Save: failed attempts are not counted.
        EXPECT_EQ(store.CommitCount(), 1);
        if (failure == ScriptedStore::Mode::Throw)
        {
            EXPECT_TRUE(log.Contains("disk on fire", LogLevel::Error));
        }

        Prefs::SetInt("c", 4);
        store.mode = ScriptedStore::Mode::Write;
        Prefs::EndFrame();
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(store.CommitCount(), 2);
        // One batch carries the delete of "a" and the new "b" from before the failure, together
        // with the "c" set after it.
        const std::map<std::string, std::optional<int>> expected = {{"a", std::nullopt}, {"b", 3}, {"c", 4}};
        EXPECT_EQ(store.lastBatch, expected);
        EXPECT_FALSE(store.lastClearAll);
        Prefs::SetStore(nullptr);
    }
}

// The batch after a clear holds only what was set later. Here "b" was never committed and drops
// out, "a" needs no delete entry because the clear covers it, and "c" remains.
TEST(PrefsStore, DeleteAllClearsTheBackendAndSupersedesEarlierChanges)
{
    ScriptedStore store;
    store.SetInt("a", 1);
    store.Commit();
    store.SetInt("b", 2);
    store.DeleteAll();
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(store.lastClearAll);
    const std::map<std::string, std::optional<int>> expected = {{"c", 3}};
    EXPECT_EQ(store.lastBatch, expected);

    // The clear is pending too: a DeleteAll alone still commits.
    store.DeleteAll();
    EXPECT_TRUE(store.HasPendingChanges());
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(store.lastClearAll);
    EXPECT_TRUE(store.lastBatch.empty());
}

} // namespace
