// A launch from the loading scene to the first gameplay scene, through the real binary.
#include "Support/HeadlessGame.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{
// Runs the binary through the shell, with the listed variables unset so the host's display and
// consent settings cannot change the result. The arguments are pasted in as shell text, so callers
// must quote paths themselves.
int RunSpireQuietly(const std::string& args)
{
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SPIRE_GDPR_APPLICABLE " + std::string(SPIRE_BINARY) +
                          " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked; anything but
    // a normal exit becomes -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns empty text both when the database cannot be opened and when the key is absent. Opening
// read-only means a missing file is not created.
std::string StoredValue(const fs::path& db, const std::string& key)
{
    sqlite3* handle = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr) == SQLITE_OK)
        {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The statement must be finalized before the close below, which would otherwise refuse
            // and leave the connection open.
            sqlite3_finalize(stmt);
        }
    }
    // Runs after a failed open too, since SQLite usually hands out a handle even then; closing
    // null does nothing.
    sqlite3_close(handle);
    return value;
}
} // namespace

TEST(Boot, LoadingSceneWaitsForTheBarAndTheSdkThenFadesIntoTheGameplayScene)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path summaryFile = dir.Path() / "s.json";
    ASSERT_EQ(RunSpireQuietly("--headless --frames 400 --data-dir '" + data.string() + "' --summary '" +
                              summaryFile.string() + "'"),
              0);

    nlohmann::json summary = nlohmann::json::parse(std::ifstream(summaryFile));
    EXPECT_EQ(summary["scene"], "GameplayScene");
    ASSERT_EQ(summary["sceneLoads"].size(), 2u);
    EXPECT_EQ(summary["sceneLoads"][0]["scene"], "LoadingScene");
    EXPECT_EQ(summary["sceneLoads"][1]["scene"], "GameplayScene");
    // Two seconds of bar, then the 0.4-second fade out, at 60 frames a second.
    EXPECT_GE(summary["sceneLoads"][1]["realTime"].get<double>(), 2.4 - 1e-6);
    // The upper bound leaves 0.2 seconds, or 12 frames, for the scene change.
    EXPECT_LE(summary["sceneLoads"][1]["realTime"].get<double>(), 2.6);

    std::ifstream analytics(data / "analytics.jsonl");
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(analytics, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    // Stops the test here on an empty log, before lines[0] is read.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["call"], "trackEvent");
    EXPECT_EQ(lines[0]["name"], "performance_config");
    EXPECT_EQ(lines[0]["params"].dump(), R"([0,"start",""])");

    EXPECT_EQ(StoredValue(data / "prefs.sqlite", "PerformanceConfig"), "2");
    // The getter's default is 30, so 60 shows that the launch itself stored a value.
    EXPECT_EQ(StoredValue(data / "prefs.sqlite", "TargetFps"), "60");
}
