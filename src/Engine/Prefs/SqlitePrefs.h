#pragma once

#include "Engine/Prefs/PrefsStore.h"

#include <filesystem>
#include <memory>

namespace Engine
{

/// Opens (creating it and its folders if needed) the preferences database at `file` and loads every
/// value. A damaged database is moved aside (`<file>.corrupt-<unix time>`) and a fresh one started; when
/// no database can be used at all, the error is logged and an in-memory store is returned. Never throws
/// for file problems.
std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::filesystem::path& file);

} // namespace Engine
