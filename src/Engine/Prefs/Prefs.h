#pragma once

#include "Engine/Prefs/PrefsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

/// The game's preferences: typed values by key, kept in memory and committed by the installed store.
/// A Get of a missing key, or of a key stored with another kind that does not convert exactly, returns the
/// default.
class Prefs
{
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Commits every pending change at once (also used on pause and quit).
    static void Save();
    /// Called by the frame loop at the end of every frame: commits the frame's changes in one
    /// transaction when something changed; does nothing (and allocates nothing) otherwise.
    static void EndFrame();
    /// Whether something was written since the last commit.
    static bool HasPendingChanges();
    /// Installs the backend (takes ownership); the previous one commits and closes. Without one (or after
    /// SetStore(nullptr)), a fresh in-memory store is used.
    static void SetStore(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();
    /// Whether what the game writes now is kept for the next run (false for an in-memory store, and for a
    /// database that could not be written when opened).
    static bool IsPersistent();
    static PrefsPersistence Persistence();
    /// Why values are not saved (empty while they are), in words fit for the player.
    static const std::string& PersistenceReason();
};

} // namespace Engine
