#pragma once

#include "Engine/Prefs/PrefsStore.h"

namespace Engine
{

/// Keeps everything in memory only (tests, and the fallback when no database can be opened). A commit
/// writes nothing but still counts, so tests can see how often the game commits.
class MemoryPrefsStore final : public PrefsStore
{
  protected:
    bool WriteChanges(bool, std::span<const PrefsChange>) override { return true; }
};

} // namespace Engine
