/*
 * Builds towers and streets from one recipe with the real generators and checks the chunks, their
 * positions, the roofs, the seed and the completion event. `Make` asks the fabric for a generator,
 * `Build` starts it and hands it to a driver component, and each game frame then advances it
 * through that component. `Replay` fixes which chunks come up by saving a sequence, so tests that
 * expect exact names call it before `Make`. Expected heights come from a table rather than from
 * the generator, and stacks start at the platform's top.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Prefs/Prefs.h"
#include "Game/Configs/PatternConfigs/PatternsConfig.h"
#include "Game/LevelGenerator.h"
#include "Game/ModeServicesFabric.h"
#include "Game/PatternController.h"
#include "GlobalSettings.h"
#include "LevelTestSupport.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Game::GameMode;
using Game::LevelGenerator;
using Game::ModeServicesFabric;
using Game::PatternController;

namespace
{

/// Steps a generator once per frame, as the level flow does.
class TestGeneratorDriver final : public Engine::Component
{
  public:
    // Runs inside `RunFrames`, so the generator advances by one step per game frame. With no
    // generator attached, frames can run without building anything.
    void Update() override
    {
        if (generator)
            generator->Update();
    }
    // Not owned. `Build` clears it when done because the generators are locals of the tests, while
    // the driver stays in the game.
    LevelGenerator* generator = nullptr;
};

// Measured heights of the fixture floors.
const std::map<std::string, float> floorHeights = {{"Tower_Entrance_01", 4.6f},
                                                   {"Tower_Middle_01", 4.6f},
                                                   {"Tower_Middle_02", 6.0f},
                                                   {"Tower_Middle_03", 3.0f},
                                                   {"Tower_Special_01", 5.2f}};

constexpr float eps = 1e-4f;

// The base fixture is built first, so the fixture content is in place when `recipe` is loaded and
// the game exists when the driver object is created.
class Generator : public LevelTest::LevelFixture
{
  protected:
    Generator()
        : recipe(Engine::Resources::Load<Game::Configs::PatternConfigs::PatternsConfig>("Configs/Patterns/TowerRandom"))
    {
        // The generator takes its seed from the clock, so a fixed time makes the seed known. The
        // base destructor puts the clock back.
        Engine::Clock::SetFixed(1'700'000'000.0);
    }

    std::unique_ptr<LevelGenerator> Make(GameMode mode, Engine::Transform& platform)
    {
        return ModeServicesFabric::GetLevelGenerator(mode, *recipe, &platform, Game::GameDifficulty::Easy, nullptr, 4,
                                                     1, false, recipe->GetLevelFeaturesSettings());
    }

    /// Starts the generator and runs frames until it reports completion (at most `maxFrames`).
    void Build(LevelGenerator& generator, int maxFrames = 10)
    {
        generator.StartGeneration();
        driver.generator = &generator;
        // A tower of n floors needs n frames after the start: n - 1 for the remaining floors and
        // one to finish, so ten cover the five floors used here. Running out of frames is no error
        // at this point; the loop just ends, so a test has to check the result itself.
        for (int i = 0; i < maxFrames && !generator.IsGenerationFinished(); ++i)
            game.RunFrames(1);
        driver.generator = nullptr;
    }

    // The sequence holds one index per floor in generation order, then one for the roof, so it
    // needs `chunks` + 1 entries. Indices count from zero within each kind: for 3 chunks, {0, 2,
    // 1, 0} gives Entrance_01, Middle_03, Middle_02 and Roof_01. The restart flag goes with it, so
    // that the generator replays the sequence instead of drawing a new one.
    void Replay(int chunks, const std::vector<int>& sequence)
    {
        remote->chunks_per_level = chunks;
        Var::SetIsRestarted(true);
        Var::SetRestartRandomSequence(sequence);
    }

    /// The platform's children named `name`, in the order they were made.
    static std::vector<Engine::Transform*> Children(Engine::Transform& platform, const std::string& name)
    {
        std::vector<Engine::Transform*> found;
        for (int i = 0; i < platform.GetGameObject().ChildCount(); ++i)
            if (Engine::GameObject* child = platform.GetGameObject().ChildObject(i); child->Name() == name)
                found.push_back(&child->GetTransform());
        return found;
    }

    std::shared_ptr<const Game::Configs::PatternConfigs::PatternsConfig> recipe;
    TestGeneratorDriver& driver = Engine::GameObject::Create("Driver").AddComponent<TestGeneratorDriver>();
};

} // namespace

// Steps frame by frame instead of using `Build`, because the timing is tested: one floor at the
// start, one more on each of the next four frames, then a frame that only finishes. No sequence is
// replayed, so the checks must work for whatever middle floors come up.
TEST_F(Generator, TowerBuildsOneFloorPerFrameStackedByMeasuredHeights)
{
    remote->chunks_per_level = 5;
    Engine::Transform& platform = MakePlatform();
    auto generator = Make(GameMode::AroundTower, platform);
    ASSERT_EQ(generator->CountFloors(), 5);
    int raised = 0;
    generator->LevelGenerated.AddListener([&] { ++raised; });

    generator->StartGeneration();
    EXPECT_EQ(generator->Patterns().size(), 1u) << "floor 0 is built with the start";
    driver.generator = generator.get();
    for (int frame = 1; frame <= 4; ++frame)
    {
        game.RunFrames(1);
        EXPECT_EQ(generator->Patterns().size(), static_cast<size_t>(frame + 1)) << "frame " << frame;
        EXPECT_FALSE(generator->IsGenerationFinished()) << "frame " << frame;
        EXPECT_EQ(generator->RoofName().empty(), frame < 4) << "the roof comes with the top floor";
    }
    EXPECT_EQ(raised, 0);
    game.RunFrames(1); // the sixth frame counting the one that started the build
    EXPECT_TRUE(generator->IsGenerationFinished());
    EXPECT_EQ(raised, 1);
    game.RunFrames(3);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(generator->Patterns().size(), 5u);

    // Names follow the templates (not the template roots' authored names), floors from the bottom up.
    const std::vector<std::string> names = generator->PatternNames();
    EXPECT_EQ(names[0], "Tower_Entrance_01");
    // Bottom of the next floor: it starts at 1.5 and grows by each floor's table height, so an
    // entrance of 4.6 puts floor 1 at 6.1. After the loop it is the top of the tower, which both
    // the level height and the roof must match.
    float y = LevelTest::PlatformTop;
    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(floorHeights.count(names[i]));
        EXPECT_EQ(generator->Templates()[i]->AssetPath(), "Chunks/" + names[i]);
        PatternController* floor = generator->Patterns()[i];
        EXPECT_EQ(floor->GetTransform().Parent(), &platform);
        EXPECT_NEAR(floor->ySize, floorHeights.at(names[i]), eps);
        const Engine::Vector3 p = floor->GetTransform().Position();
        EXPECT_NEAR(p.y, y, eps);
        EXPECT_NEAR(p.x, 3.0f, eps) << "keeps the platform's X and Z";
        EXPECT_NEAR(p.z, -2.0f, eps);
        y += floorHeights.at(names[i]);
    }
    EXPECT_NEAR(generator->LevelHeight(), y, eps);

    const auto roofs = Children(platform, generator->RoofName());
    ASSERT_EQ(roofs.size(), 1u);
    EXPECT_EQ("Chunks/" + generator->RoofName(), generator->Templates().back()->AssetPath());
    EXPECT_NEAR(roofs[0]->Position().y, y, eps) << "the roof sits on the top floor";
}

TEST_F(Generator, StreetPutsEveryBuildingOnThePlatformWithItsOwnRoof)
{
    Replay(3, {0, 1, 2, 0}); // entrance, middle 2, middle 3, roof 1
    Engine::Transform& platform = MakePlatform();
    auto generator = Make(GameMode::BetweenBuildings, platform);
    Build(*generator);
    ASSERT_TRUE(generator->IsGenerationFinished());
    ASSERT_EQ(generator->PatternNames(),
              (std::vector<std::string>{"Tower_Entrance_01", "Tower_Middle_02", "Tower_Middle_03"}));

    // The first building made stands farthest out and each later one 14 closer, the last on the
    // platform's own X: 31, 17 and 3 for a platform at 3.
    const float offsets[] = {28.0f, 14.0f, 0.0f};
    const auto roofs = Children(platform, "Tower_Roof_01");
    ASSERT_EQ(roofs.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const PatternController* building = generator->Patterns()[i];
        SCOPED_TRACE(building->GetGameObject().Name());
        const Engine::Vector3 p = building->GetTransform().Position();
        EXPECT_NEAR(p.x, 3.0f + offsets[i], eps);
        EXPECT_NEAR(p.y, LevelTest::PlatformTop, eps);
        EXPECT_NEAR(p.z, -2.0f, eps);
        // Roofs are made in generation order, each right after its building.
        const Engine::Vector3 r = roofs[i]->Position();
        EXPECT_NEAR(r.x, p.x, eps);
        // Each roof rests on its own building, so with heights of 4.6, 6.0 and 3.0 the roofs sit
        // at 6.1, 7.5 and 4.5.
        EXPECT_NEAR(r.y, LevelTest::PlatformTop + building->ySize, eps);
        EXPECT_NEAR(r.z, p.z, eps);
    }
    EXPECT_NEAR(generator->LevelHeight(), LevelTest::PlatformTop, eps) << "a street does not grow";
}

TEST_F(Generator, FirstChunkOverrideReplacesOnlyTheTopFloor)
{
    // Gives Entrance_01, Middle_01, Middle_02, Middle_03, Middle_01 and Roof_02. The top floor
    // thus starts at 1.5 + 4.6 + 4.6 + 6.0 + 3.0 = 19.7.
    const std::vector<int> sequence = {0, 0, 1, 2, 0, 1};
    struct Built
    {
        std::vector<std::string> names;
        std::vector<float> ys;
        float roofY = 0.0f;
    };
    auto build = [&](const std::string& platformName) {
        Replay(5, sequence);
        Engine::Transform& platform = MakePlatform(platformName);
        auto generator = Make(GameMode::AroundTower, platform);
        Build(*generator);
        EXPECT_EQ(generator->Templates()[4]->AssetPath(), "Chunks/Tower_Middle_01") << "the recipe is unchanged";
        Built b{generator->PatternNames(), {}, Children(platform, "Tower_Roof_02").at(0)->Position().y};
        for (const PatternController* p : generator->Patterns())
            b.ys.push_back(p->GetTransform().Position().y);
        return b;
    };

    const Built plain = build("Plain");
    GlobalSettings::CustomFirstChunk = Engine::Resources::Load<Engine::Prefab>("Chunks/Tower_Special_01");
    const Built custom = build("Custom");

    ASSERT_EQ(plain.names.size(), 5u);
    ASSERT_EQ(custom.names.size(), 5u);
    EXPECT_EQ(plain.names[4], "Tower_Middle_01");
    EXPECT_EQ(custom.names[4], "Tower_Special_01");
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(custom.names[i], plain.names[i]);
        EXPECT_NEAR(custom.ys[i], plain.ys[i], eps);
    }
    EXPECT_NEAR(custom.ys[4], plain.ys[4], eps);
    // Both top floors start at 19.7; the override is 5.2 high instead of 4.6, so the roof moves
    // from 24.3 to 24.9.
    EXPECT_NEAR(custom.roofY - plain.roofY, 5.2f - 4.6f, eps) << "the roof sits on the override";

    // With a single floor, that floor is the top one.
    Replay(1, {0, 0});
    Engine::Transform& platform = MakePlatform("Single");
    auto single = Make(GameMode::AroundTower, platform);
    Build(*single);
    // The override is still set from above, and it also wins over the entrance when that is the
    // only floor.
    EXPECT_EQ(single->PatternNames(), std::vector<std::string>{"Tower_Special_01"});
    EXPECT_NEAR(single->LevelHeight(), LevelTest::PlatformTop + 5.2f, eps);
}

TEST_F(Generator, SameSavedSequenceGivesTheSameChunksWithAFreshSeed)
{
    std::vector<std::string> names[2];
    const double seconds[2] = {1'700'000'000.0, 1'700'000'007.0};
    for (int build = 0; build < 2; ++build)
    {
        Replay(3, {0, 2, 1, 0});
        Engine::Clock::SetFixed(seconds[build]);
        Engine::Transform& platform = MakePlatform("Platform" + std::to_string(build));
        auto generator = Make(GameMode::AroundTower, platform);
        generator->StartGeneration();
        EXPECT_EQ(generator->Seed(), static_cast<int>(seconds[build]));
        EXPECT_EQ(Engine::Prefs::GetInt("generationSeed", 0), static_cast<int>(seconds[build]));
        // The shared generator was seeded with it.
        const float drawn = Engine::Random::Value();
        // Restarting from the seed repeats `drawn` only if the start drew nothing from the shared
        // generator after seeding it; a single extra draw would have moved the stream along.
        Engine::Random::InitState(generator->Seed());
        EXPECT_EQ(Engine::Random::Value(), drawn);

        driver.generator = generator.get();
        // Three floors need three frames after the start, so four leave one spare.
        game.RunFrames(4);
        driver.generator = nullptr;
        ASSERT_TRUE(generator->IsGenerationFinished());
        names[build] = generator->PatternNames();
        EXPECT_EQ(Var::RestartRandomSequence(), (std::vector<int>{0, 2, 1, 0}));
    }
    EXPECT_EQ(names[0], (std::vector<std::string>{"Tower_Entrance_01", "Tower_Middle_03", "Tower_Middle_02"}));
    EXPECT_EQ(names[1], names[0]);
}

TEST_F(Generator, FabricGivesTheModesGeneratorAndRejectsOtherModes)
{
    remote->chunks_per_level = 2;
    Engine::Transform& platform = MakePlatform();
    EXPECT_TRUE(dynamic_cast<Game::TowerLevelGenerator*>(Make(GameMode::AroundTower, platform).get()));
    EXPECT_TRUE(dynamic_cast<Game::StreetLevelGenerator*>(Make(GameMode::BetweenBuildings, platform).get()));
    try
    {
        // No generator answers to 7. `FAIL` leaves the test if nothing is thrown, and another
        // exception type gets past the catch and is reported by the test framework.
        Make(static_cast<GameMode>(7), platform);
        FAIL() << "mode 7 made a generator";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Game mode not supported!");
    }
}
