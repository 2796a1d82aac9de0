/*
 * Forwards the static preference calls to one process-wide store, held in a slot that Installed()
 * owns. Reads, writes and Save() go through Store(), which fills an empty slot with an in-memory
 * store, so values set before SetStore() live in that store and are not carried over to the next
 * one. EndFrame() and HasPendingChanges() look at the slot directly and create nothing.
 */
#include "Engine/Prefs/Prefs.h"

#include "Engine/Core/Log.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/PrefsStore.h"

namespace Engine
{

namespace
{
std::unique_ptr<PrefsStore>& Installed()
{
    // The store logs when it closes at exit, so the log must be constructed first (and so destroyed
    // after it).
    Log::Enabled(LogLevel::Debug);
    static std::unique_ptr<PrefsStore> store;
    return store;
}
} // namespace

PrefsStore& Prefs::Store()
{
    std::unique_ptr<PrefsStore>& store = Installed();
    if (!store)
        store = std::make_unique<MemoryPrefsStore>();
    return *store;
}

// Destroys the current store, so a reference obtained earlier from Store() must not be used after
// this call.
void Prefs::SetStore(std::unique_ptr<PrefsStore> store)
{
    std::unique_ptr<PrefsStore>& installed = Installed();
    // Close the old store before the new one takes over (both may point at the same file).
    installed.reset();
    installed = std::move(store);
}

bool Prefs::IsPersistent()
{
    return Persistence() == PrefsPersistence::Saved;
}

PrefsPersistence Prefs::Persistence()
{
    return Store().Persistence();
}

const std::string& Prefs::PersistenceReason()
{
    return Store().PersistenceReason();
}

int Prefs::GetInt(std::string_view key, int defaultValue)
{
    return Store().GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value)
{
    Store().SetInt(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue)
{
    return Store().GetFloat(key, defaultValue);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Store().SetFloat(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return Store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key)
{
    return Store().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key)
{
    Store().DeleteKey(key);
}

void Prefs::DeleteAll()
{
    Store().DeleteAll();
}

// The result of the commit is not passed on; changes that could not be written stay pending, and
// the next EndFrame() tries them again.
void Prefs::Save()
{
    Store().Commit();
}

void Prefs::EndFrame()
{
    // Going through Store() here would allocate an in-memory store in a game that has not touched
    // its preferences.
    std::unique_ptr<PrefsStore>& store = Installed();
    if (store && store->HasPendingChanges())
        store->Commit();
}

bool Prefs::HasPendingChanges()
{
    std::unique_ptr<PrefsStore>& store = Installed();
    return store && store->HasPendingChanges();
}

} // namespace Engine
