#pragma once

#include "Engine/Prefs/PrefsStore.h"

#include <filesystem>
#include <memory>

namespace Engine
{

/// Opens (creating it and its folders if needed) the preferences database at `file` and loads every
/// value. A damaged database is moved aside (`<file>.corrupt-<unix time>`) and a fresh one started; so is
/// one whose table reads but refuses writes, its values carried into the fresh file. When no database can
/// be written, whatever can be read is loaded, changes stay in memory (Persistence() is NotSaved) and a
/// Notice tells the player progress will not be kept. Never throws for file problems.
std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::filesystem::path& file);

} // namespace Engine
