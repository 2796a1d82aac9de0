// The weapon screen through the real binary: opened from the main menu by taps, a weapon taken,
// and the level started with it.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"
#include "Support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

namespace fs = std::filesystem;
using Testing::Quote;
using Testing::RunSpire;

namespace
{
// Saves as the game writes them, before it first opens the file.
void SeedStringPrefs(const fs::path& dataDir, const std::string& values)
{
    fs::create_directories(dataDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
                            "(kind IN ('int','float','string')), value NOT NULL); INSERT INTO prefs VALUES " +
                            values;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST(CustomizeScreensEndToEnd, AWeaponTakenOnTheWeaponScreenIsTheGunOfTheLevelThatStarts)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // Level 5 opens the guns button (unlock level 3) for a player with two guns: the pistol in
    // hand and the SMG (id 3).
    SeedStringPrefs(data, "('level', 'int', 5), ('WeaponSkinInfoId', 'int', 0), ('ownedWeapons', 'string', '0,3')");
    // No booster offer before the level, so PLAY starts it at once.
    Testing::WriteTextFile(
        dir.Path() / "remote.json",
        R"({"booster_sequence_start_level": 1000, "weaponbooster_start_level": 1000, "shield_start_level": 1000,
                  "booster_weapon_to_level_mapping": "{\"mappings\":[]}"})");
    // Pixels from the bottom-left of the 540x960 window (the canvas is laid out at half scale):
    // GUNS in the bottom row, the SMG (second cell of the first grid row), the close button, PLAY.
    Testing::WriteTextFile(dir.Path() / "taps.txt",
                           "30 tap 459 110\n60 tap 270 335\n90 tap 483 468\n160 tap 270 252\n");

    Testing::SpireRun run =
        RunSpire("--headless --scene GameplayScene --frames 400 --data-dir " + Quote(data) + " --remote-config " +
                 Quote(dir.Path() / "remote.json") + " --script " + Quote(dir.Path() / "taps.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Guns"), std::string::npos) << run.output;

    std::ifstream log(data / "analytics.jsonl");
    std::string line;
    std::string gun;
    while (std::getline(log, line))
    {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || entry.value("name", "") != "level_config")
            continue;
        const nlohmann::json params = nlohmann::json::parse(entry["params"][0].get<std::string>());
        if (params.value("eventId", "") == "started")
            gun = params.value("gun_name", "");
    }
    EXPECT_EQ(gun, "SMG") << run.output;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    int stored = -1;
    sqlite3_exec(
        db, "SELECT value FROM prefs WHERE key = 'WeaponSkinInfoId'",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::stoi(values[0]);
            return 0;
        },
        &stored, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(stored, 3);
}
