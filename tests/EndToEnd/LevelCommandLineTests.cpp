// The generated level as a developer sees it from the command line: the summary, a screenshot of
// the tower and the content validator.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/RenderSettings.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using Testing::Quote;
using Testing::RunSpire;

namespace
{
nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Writes integer preferences the way the game stores them, before the game first opens the file.
void SeedIntPrefs(const fs::path& dataDir, const std::vector<std::pair<std::string, int>>& values)
{
    fs::create_directories(dataDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
                           "(kind IN ('int','float','string')), value NOT NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const auto& [key, value] : values)
    {
        const std::string sql =
            "INSERT OR REPLACE INTO prefs VALUES('" + key + "', 'int', " + std::to_string(value) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

void ExpectConsistentLevel(const nlohmann::json& level, int number)
{
    EXPECT_EQ(level["number"], number);
    ASSERT_TRUE(level["chunks"].is_array());
    EXPECT_GE(level["chunks"].size(), 2u);
    EXPECT_EQ(level["countFloors"], level["chunks"].size());
    EXPECT_GT(level["levelHeight"].get<double>(), 4.0 * static_cast<double>(level["chunks"].size()));
    EXPECT_TRUE(level["seed"].is_number_integer());
    EXPECT_FALSE(level["roof"].get<std::string>().empty());
}
} // namespace

TEST(LevelCommandLine, SummaryNamesTheChunksAndALostLevelReplaysThemWithANewSeed)
{
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // Past the tutorials, so the recipe is a random one and the replay matters.
    SeedIntPrefs(data, {{"level", 7}});

    const fs::path first = dir.Path() / "first.json";
    Testing::SpireRun run = RunSpire("--headless --scene GameplayScene --frames 120 --data-dir " + Quote(data) +
                                     " --summary " + Quote(first));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json a = ReadJson(first)["level"];
    ASSERT_TRUE(a.is_object()) << ReadJson(first).dump(2);
    ExpectConsistentLevel(a, 7);
    // A random recipe, named by its place in the catalogue, from the list of the level's difficulty.
    const std::string recipe = a.value("recipe", "");
    const std::string difficulty = a.value("difficulty", "");
    EXPECT_TRUE(recipe == difficulty + " 1" || recipe == difficulty + " 2") << a.dump();
    EXPECT_TRUE(difficulty == "easy" || difficulty == "normal" || difficulty == "hard") << a.dump();
    for (const auto& name : a["chunks"])
        EXPECT_TRUE(fs::exists(fs::path(SPIRE_CONTENT_DIR) / "Chunks" / (name.get<std::string>() + ".json"))) << name;

    // The seed is the wall clock's second: make sure the next build gets another one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The same level again, through the normal boot (the loading scene holds for two seconds).
    const fs::path second = dir.Path() / "second.json";
    run = RunSpire("--headless --frames 200 --data-dir " + Quote(data) + " --summary " + Quote(second));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json b = ReadJson(second)["level"];
    ASSERT_TRUE(b.is_object()) << ReadJson(second).dump(2);
    ExpectConsistentLevel(b, 7);
    EXPECT_EQ(b["chunks"], a["chunks"]);
    EXPECT_EQ(b["roof"], a["roof"]);
    EXPECT_EQ(b["recipe"], a["recipe"]);
    EXPECT_NE(b["seed"], a["seed"]);
}

TEST(LevelCommandLine, ScreenshotShowsTheGeneratedTowerAcrossTheFrame)
{
    Testing::TempDir dir;
    const fs::path png = dir.Path() / "tower.png";
    Testing::SpireRun run = RunSpire("--headless --scene GameplayScene --screenshot " + Quote(png) +
                                     " --at-frame 90 --data-dir " + Quote(dir.Path() / "data"));
    if (run.output.find("Rendering is unavailable") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this machine:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Engine::PixelImage image;
    std::string error;
    ASSERT_TRUE(Engine::PixelImage::ReadFile(png, image, &error)) << error;

    ASSERT_EQ(image.width, 540);

    // The same scene on the same virtual screen says where the floors are at that frame.
    Testing::HeadlessGame::Options options;
    options.scene = "GameplayScene";
    options.width = 540;
    options.height = 960;
    Testing::HeadlessGame game(options);
    game.RunFrames(89);
    const Engine::GameObject* controller = game.ActiveScene().Find("LevelController");
    ASSERT_NE(controller, nullptr);
    const auto* preview = controller->GetComponent<Game::LevelController>();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->Generator(), nullptr);
    ASSERT_TRUE(preview->Generator()->IsGenerationFinished());
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // Each floor's front, half-way up, is drawn where the sky would be otherwise: it matches
    // neither the sky straight above it in the frame nor the horizon colour.
    const Engine::SkyMaterial& sky = Engine::RenderSettings::Current().sky;
    auto distance = [](Engine::PixelImage::Pixel p, Engine::Color c) {
        auto d = [](uint8_t x, float y) { return std::abs(int(x) - int(std::lround(y * 255.0f))); };
        return d(p.r, c.r) + d(p.g, c.g) + d(p.b, c.b);
    };
    int floorsSeen = 0;
    const auto patterns = preview->Generator()->Patterns();
    for (const Game::PatternController* floor : patterns)
    {
        const Engine::Vector3 base = floor->GetTransform().Position();
        const Engine::Vector3 front = base + Engine::Vector3{0.0f, floor->ySize * 0.5f, 0.0f};
        const Engine::Vector3 screen = camera->WorldToScreenPoint(front);
        if (screen.z <= 0.0f || screen.x < 0 || screen.y < 0 || screen.x >= 540 || screen.y >= 960)
            continue;
        const auto pixel = image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const auto above = image.At(static_cast<int>(screen.x), 955);
        if (std::abs(int(pixel.r) - int(above.r)) + std::abs(int(pixel.g) - int(above.g)) +
                    std::abs(int(pixel.b) - int(above.b)) >
                40 &&
            distance(pixel, sky.horizon) > 40)
            ++floorsSeen;
    }
    EXPECT_GE(floorsSeen, 3) << "of " << patterns.size() << " floors";
}

TEST(LevelCommandLine, ValidatorNamesTheFileAndFieldOfABrokenTemplateAndABrokenRecipeLink)
{
    Testing::TempDir dir;
    const fs::path copy = dir.Path() / "content";
    fs::copy(SPIRE_CONTENT_DIR, copy, fs::copy_options::recursive);

    // A template nesting a part that does not exist, and a recipe naming a chunk that does not.
    {
        std::ofstream out(copy / "Chunks" / "Broken_Floor.json");
        out << R"({"components": [{"type": "PatternController"}],
                   "children": [{"name": "Balcony", "prefab": "Chunks/Parts/NoSuchBalcony"}]})";
    }
    {
        std::ofstream out(copy / "Configs" / "Patterns" / "Broken_Recipe.json");
        out << R"({"type": "RandomPatternsConfig",
                   "_entrances": [{"_path": "content/Resources/Chunks/NoSuchEntrance.json"}]})";
    }
    const Testing::SpireRun run = RunSpire("--validate-content --content " + Quote(copy));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Chunks/Broken_Floor.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("NoSuchBalcony"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Configs/Patterns/Broken_Recipe.json: _entrances[0]._path"), std::string::npos)
        << run.output;
}
