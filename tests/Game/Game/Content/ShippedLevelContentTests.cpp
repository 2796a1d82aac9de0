// The shipped levels: every chunk template builds into a floor the generator can stack, its people
// stand on something and notice the player in time, tutorials point at the right kind of object,
// and every recipe of both catalogues names templates of the right kind.

#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/PatternConfigs/RandomPatternsConfig.h"
#include "Game/Configs/PatternConfigs/TutorialPatternsConfig.h"
#include "Game/Enemy.h"
#include "Game/Explosive.h"
#include "Game/Hostage.h"
#include "Game/Layers.h"
#include "Game/PatternBounds/RoundPatternBounds.h"
#include "Game/PatternBounds/StraightPatternBounds.h"
#include "Game/PatternController.h"
#include "Game/Tutorials/HostageTutorial.h"
#include "Game/Tutorials/Tutorial.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Resources;
using namespace Game;
using namespace Game::Configs;
using namespace Game::Configs::PatternConfigs;

namespace
{

// Worked out from the file name alone, and it decides which size, bounds and head count a chunk
// must have and where a recipe may use it.
enum class Kind
{
    TowerFloor,
    TowerRoof,
    StreetBuilding,
    StreetRoof,
};

// "Street_Roof_01" is a street roof, as it has both the prefix and "_Roof_" with its two
// underscores. Names that match neither rule count as tower floors, so the "Tutorial_" chunks must
// meet the tower floor checks too.
Kind KindOf(const std::string& name)
{
    const bool street = name.starts_with("Street_");
    const bool roof = name.find("_Roof_") != std::string::npos;
    if (street)
        return roof ? Kind::StreetRoof : Kind::StreetBuilding;
    return roof ? Kind::TowerRoof : Kind::TowerFloor;
}

bool IsHostageChunk(const std::string& name)
{
    return name.find("_hstg_") != std::string::npos;
}

// Directory order is unspecified, so the names are sorted to make runs and failure output
// repeatable. Subfolders are not searched.
std::vector<std::string> ChunkNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SPIRE_CONTENT_DIR) / "Chunks"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The members are set up before the constructor body runs: the old root is saved first, then the
// game is built, and only then does the root move to the shipped content. The destructor body
// restores the root while the game still exists.
class ShippedLevelContent : public ::testing::Test
{
  protected:
    ShippedLevelContent()
    {
        Resources::SetRoot(SPIRE_CONTENT_DIR);
        Resources::ClearCache();
    }
    ~ShippedLevelContent() override
    {
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
    }

    /// The template built and initialised as the generator does it, at a floor's height.
    PatternController* Build(const std::string& name)
    {
        GameObject& root = Engine::Instantiate(Resources::Load<Engine::Prefab>("Chunks/" + name));
        // The chunk is moved after it has been created, so parts that fail to follow their root
        // show up in the checks. A height of 23 is five tower floors of 4.6.
        root.GetTransform().SetPosition({0.0f, 23.0f, 0.0f});
        auto* pattern = root.GetComponent<PatternController>();
        // A root without a controller gives null, which callers must test before use.
        if (pattern)
            pattern->SetRandomColor();
        return pattern;
    }

    // Must stay declared before the game, so that the root is saved before the game's constructor
    // has a chance to change it.
    std::filesystem::path previousRoot = Resources::Root();
    Testing::HeadlessGame game;
};

} // namespace

// Builds one chunk at a time and checks its size, its bounds, its people and the ground below
// them, then removes it before the next one is built.
TEST_F(ShippedLevelContent, EveryChunkStacksAndItsPeopleStandReadyInTime)
{
    const std::vector<std::string> names = ChunkNames();
    // Without a lower limit, an empty or half-copied folder would let the loop pass with nothing
    // checked.
    ASSERT_GE(names.size(), 17u);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        PatternController* pattern = Build(name);
        ASSERT_NE(pattern, nullptr) << "a chunk root carries the PatternController";
        GameObject& root = pattern->GetGameObject();
        const Kind kind = KindOf(name);

        // Floors have fixed heights because others are stacked on them: 4.6 for a tower floor and
        // 9.2, twice that, for a street building. Roofs only need a positive height.
        switch (kind)
        {
            case Kind::TowerFloor:
                EXPECT_NEAR(pattern->ySize, 4.6f, 1e-3f) << "tower floors stack 4.6 apart";
                break;
            case Kind::StreetBuilding:
                EXPECT_NEAR(pattern->ySize, 9.2f, 1e-3f) << "a street building is two floors";
                break;
            default:
                EXPECT_GT(pattern->ySize, 0.0f);
        }
        // Street chunks need straight bounds with a lower and an upper end, while tower chunks
        // need round bounds that start at direction 0.
        const bool street = kind == Kind::StreetBuilding || kind == Kind::StreetRoof;
        if (street)
        {
            auto* bounds = root.GetComponent<PatternBounds::StraightPatternBounds>();
            ASSERT_NE(bounds, nullptr);
            EXPECT_LT(bounds->patternMinBound, bounds->patternMaxBound);
        }
        else
        {
            auto* bounds = root.GetComponent<PatternBounds::RoundPatternBounds>();
            ASSERT_NE(bounds, nullptr);
            EXPECT_EQ(bounds->patternStartDirection, 0.0f);
            // Only x and z are checked, since Build sets the height itself.
            const Engine::Vector3 p = root.GetTransform().Position();
            EXPECT_EQ(p.x, 0.0f) << "tower floors sit on the tower axis";
            EXPECT_EQ(p.z, 0.0f);
        }

        const auto enemies = root.GetComponentsInChildren<Enemy>(true);
        const auto hostages = root.GetComponentsInChildren<Hostage>(true);
        // Roofs are free of this limit, but tutorial chunks count as tower floors and need two to
        // seven enemies as well.
        if (kind == Kind::TowerFloor || kind == Kind::StreetBuilding)
        {
            EXPECT_GE(enemies.size(), 2u);
            EXPECT_LE(enemies.size(), 7u);
        }
        // Comparing two bools makes this fail in both directions: a "_hstg_" chunk without
        // hostages, and hostages in a chunk not named for them. "Tutorial_Hostage_01" passes
        // because its name makes both sides false.
        EXPECT_EQ(IsHostageChunk(name), !hostages.empty() && !name.starts_with("Tutorial_"))
            << "hostages live in chunks named _hstg_ (and the hostage tutorial)";

        for (const Enemy* enemy : enemies)
        {
            SCOPED_TRACE(enemy->GetGameObject().Path());
            EXPECT_GE(enemy->AttentionPercent(), 0.0f);
            EXPECT_LT(enemy->AttentionPercent(), 1.0f);
            EXPECT_GE(enemy->ShootPercent(), 0.0f);
            // Both values are fractions of a turn. Noticing at 0.30 and firing at 0.50 leaves 0.20
            // and passes, while 0.30 and 0.33 fails. Together with the limit of 1, the gap means
            // that noticing can't come later than 0.95.
            EXPECT_LE(enemy->ShootPercent(), 1.0f);
            // Less than 0.05 of a turn between noticing and firing leaves the player no time.
            EXPECT_GE(enemy->ShootPercent() - enemy->AttentionPercent(), 0.05f);
            EXPECT_NE(enemy->WeaponPrefab(), nullptr);
            EXPECT_NE(enemy->WeaponParent(), nullptr);
        }
        // Enemies and hostages share the KillableRagdoll base, so they go into one list and get
        // the same collider and footing checks.
        std::vector<const Ragdoll::KillableRagdoll*> people(enemies.begin(), enemies.end());
        people.insert(people.end(), hostages.begin(), hostages.end());
        for (const Ragdoll::KillableRagdoll* person : people)
        {
            SCOPED_TRACE(person->GetGameObject().Path());
            EXPECT_NE(person->HeadCollider(), nullptr);
            EXPECT_NE(person->BodyCollider(), nullptr);
            // An enemy with nothing under its feet dies at once, a hostage falls: both need ground.
            const Engine::Vector3 feet = person->GetTransform().Position();
            // The ray starts 0.1 above the feet and is 0.3 long, so it finds ground down to 0.2
            // below them. Starting higher avoids beginning on or inside the floor surface. Only
            // colliders in the HardAll mask count as ground.
            EXPECT_TRUE(Engine::Physics::Raycast(feet + Engine::Vector3{0.0f, 0.1f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.3f,
                                                 LayerMaskCustom::HardAll))
                << "stands in the air at " << feet.x << ", " << feet.y << ", " << feet.z;
        }
        // Each chunk is built at the same spot, so the old one has to be gone before the next is
        // tested. Otherwise its floor could answer the next chunk's rays. The frame gives the
        // removal time to take effect.
        Engine::Destroy(&root);
        game.RunFrames(1);
    }
}

TEST_F(ShippedLevelContent, BarrelsStayOnTheFloorTheyWereBuiltWith)
{
    // The generator moves each floor up after building it; loose bodies must move along and rest there.
    struct Placed
    {
        std::string chunk;
        const Explosive* explosive;
        // The height the floor was moved to, kept because the check runs after all chunks have
        // been placed and simulated.
        float floorY;
        float height;
    };
    std::vector<Placed> placed;
    float y = 0.0f;
    for (const std::string& name : ChunkNames())
    {
        PatternController* pattern = Build(name);
        ASSERT_NE(pattern, nullptr) << name;
        // This is the move under test: the chunk was built at height 23 and now jumps to its own
        // place, and its barrels have to come along.
        pattern->GetTransform().SetPosition({0.0f, y, 0.0f});
        for (const Explosive* explosive : pattern->GetGameObject().GetComponentsInChildren<Explosive>(true))
            placed.push_back({name, explosive, y, pattern->ySize});
        // Chunks go to 0, 40, 80 and so on, far more than the 9.2 of a street building, so a
        // barrel can't come to rest on the wrong chunk unnoticed.
        y += 40.0f;
    }
    // Guards against a pass with nothing to check, should no chunk hold an explosive.
    ASSERT_FALSE(placed.empty());
    game.RunSeconds(1.0);
    for (const Placed& p : placed)
    {
        const Engine::Vector3 at = p.explosive->GetTransform().Position();
        // For a floor at 40 with height 4.6, a barrel must end between 40.3 and 44.6. One that
        // stayed behind near 23, or dropped through the floor, ends too low. For the first floor
        // at 0, a barrel left near 23 breaks the upper limit.
        EXPECT_GT(at.y, p.floorY + 0.3f) << p.chunk << "/" << p.explosive->GetGameObject().Name();
        EXPECT_LT(at.y, p.floorY + p.height) << p.chunk << "/" << p.explosive->GetGameObject().Name();
    }
}

// Each tutorial chunk is built by name and its lesson is followed to the object it refers to, so a
// reference that was lost or points at the wrong kind of object fails here.
TEST_F(ShippedLevelContent, TutorialsPointAtWhatTheyTeach)
{
    struct Case
    {
        const char* chunk;
        int tutorialType; // -1: the hostage tutorial
    };
    for (const Case& c :
         {Case{"Tutorial_Shoot_01", 0}, Case{"Tutorial_Explode_01", 1}, Case{"Tutorial_Hostage_01", -1}})
    {
        SCOPED_TRACE(c.chunk);
        PatternController* pattern = Build(c.chunk);
        ASSERT_NE(pattern, nullptr);
        GameObject& root = pattern->GetGameObject();
        if (c.tutorialType < 0)
        {
            // Taps find the tutorial from the hostage's collider upwards.
            const Hostage* hostage = root.GetComponentInChildren<Hostage>(true);
            ASSERT_NE(hostage, nullptr);
            // Searches upwards from the hostage, so a tutorial component placed on a sibling or a
            // child would not be found.
            EXPECT_NE(hostage->GetComponentInParent<HostageTutorial>(), nullptr);
        }
        else
        {
            auto* tutorial = root.GetComponentInChildren<Tutorial>(true);
            ASSERT_NE(tutorial, nullptr);
            EXPECT_EQ(static_cast<int>(tutorial->Type()), c.tutorialType);
            EXPECT_GT(tutorial->startProgress, 0.0f);
            // The target is a stored reference and yields null when it isn't linked, hence the
            // fatal check before it is used.
            GameObject* target = tutorial->targetObject.Get();
            ASSERT_NE(target, nullptr);
            if (c.tutorialType == 0)
            {
                auto* enemy = target->GetComponent<Enemy>();
                ASSERT_NE(enemy, nullptr);
                // Both numbers are positions on the enemy's turn. If he notices at 0.4, the
                // tutorial must start below 0.4 and, by the check above, after 0.
                EXPECT_GT(enemy->AttentionPercent(), tutorial->startProgress)
                    << "the game stops before the guard turns on the player";
            }
            else
                EXPECT_NE(target->GetComponent<Explosive>(), nullptr);
        }
        Engine::Destroy(&root);
        game.RunFrames(1);
    }
}

TEST_F(ShippedLevelContent, RecipesNameTemplatesOfTheRightKind)
{
    // Shared by all link lists of a recipe. The fatal assertion inside returns from the lambda
    // only, so a link that fails to load ends this list while the other lists are still checked.
    auto check = [](const std::vector<TemplateLink>& links, std::initializer_list<Kind> kinds, const char* field) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(links.empty());
        for (const TemplateLink& link : links)
        {
            SCOPED_TRACE(link._path);
            auto prefab = link.Load();
            ASSERT_NE(prefab, nullptr);
            EXPECT_EQ(prefab->Name(), link.GetName()) << "the root is named after its file (analytics reads it)";
            // The kind is read from the link's name, which the line above ties to the prefab's own
            // name.
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), KindOf(link.GetName())), kinds.end());
        }
    };

    struct Catalogue
    {
        const char* path;
        bool street;
        bool hasTutorials;
    };
    for (const Catalogue& cat : {Catalogue{"Configs/Levels/LevelsConfig", false, true},
                                 Catalogue{"Configs/Levels/StreetLevelsConfig", true, false}})
    {
        SCOPED_TRACE(cat.path);
        auto levels = Resources::Load<LevelsConfig>(cat.path);
        // The street catalogue must have no tutorials at all, so the loop below does nothing for
        // it.
        EXPECT_EQ(levels->TutorialLevels().size(), cat.hasTutorials ? 3u : 0u);
        const Kind floor = cat.street ? Kind::StreetBuilding : Kind::TowerFloor;
        const Kind roof = cat.street ? Kind::StreetRoof : Kind::TowerRoof;

        for (const auto& recipe : levels->TutorialLevels())
        {
            // The cast gives null for a recipe of another type, so a wrong recipe in the tutorial
            // list stops the test here.
            auto* tutorial = dynamic_cast<const TutorialPatternsConfig*>(recipe.get());
            ASSERT_NE(tutorial, nullptr);
            EXPECT_GE(tutorial->_patternsSequence.size(), 2u);
            EXPECT_LE(tutorial->_patternsSequence.size(), 3u);
            check(tutorial->_patternsSequence, {floor}, "_patternsSequence");
            // A tutorial has a single roof and not a list, so it is wrapped in one to go through
            // the same check.
            check({tutorial->_roof}, {roof}, "_roof");
            // The top floor (last) is the one the player meets first: that is where the lesson is.
            EXPECT_TRUE(tutorial->_patternsSequence.back().GetName().starts_with("Tutorial_"));
        }
        // Collected over the easy, normal and hard lists together and judged once after the loop,
        // since no single recipe is required to have hostages.
        bool anyHostageChunk = false;
        for (auto list : {levels->EasyLevels(), levels->NormalLevels(), levels->HardLevels()})
        {
            EXPECT_FALSE(list.empty());
            for (const auto& recipe : list)
            {
                auto* random = dynamic_cast<const RandomPatternsConfig*>(recipe.get());
                ASSERT_NE(random, nullptr);
                // Entrances and middle patterns share one kind, because an entrance is an ordinary
                // floor that stands at the bottom of the building.
                check(random->_entrances, {floor}, "_entrances");
                check(random->_middlePatternsPrefabs, {floor}, "_middlePatternsPrefabs");
                check(random->_roofs, {roof}, "_roofs");
                for (const TemplateLink& link : random->_middlePatternsPrefabs)
                    anyHostageChunk = anyHostageChunk || IsHostageChunk(link.GetName());
            }
        }
        // Applies to the tower catalogue only. As the loop below bans hostage chunks from easy
        // levels, the one required here has to come from a normal or hard level.
        if (!cat.street)
        {
            EXPECT_TRUE(anyHostageChunk) << "hard levels bring the hostage floors";
        }
        for (const auto& recipe : levels->EasyLevels())
        {
            // Casting to a reference throws on a wrong type, but the loop above has already
            // stopped the test if an easy recipe is not a RandomPatternsConfig.
            for (const TemplateLink& link : dynamic_cast<const RandomPatternsConfig&>(*recipe)._middlePatternsPrefabs)
            {
                EXPECT_FALSE(IsHostageChunk(link.GetName())) << "no hostages on easy levels: " << link._path;
            }
        }
    }
}
