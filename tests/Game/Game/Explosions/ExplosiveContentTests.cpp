// What content may say about an explosive: no negative blast numbers, and only effects the pool
// can spawn. Each mistake is reported with the file and the field that holds it.

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Game/Explosive.h"
#include "Game/Pool/PoolConfig.h"
#include "Support/HeadlessGame.h"
#include "Support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Engine::ContentError;

namespace
{

/// A scratch content tree whose pool can spawn a barrel blast and floor fire only.
class ExplosiveContentTest : public ::testing::Test
{
  protected:
    ExplosiveContentTest()
    {
        Testing::WriteTextFile(_dir.Path() / "Prefabs/Effects/Blast.json",
                               R"({"components": [{"type": "PoolItemTime"}]})");
        // Only these two types get a template, and both share the same prefab. Other effect names
        // can therefore be used in a barrel to provoke an error; adding one here would change what
        // the tests expect.
        Testing::WriteTextFile(_dir.Path() / "Configs/PoolConfig.json", R"({"_poolItemInfos": [
            {"_type": "BarrelExplosion", "_prefab": "asset:Prefabs/Effects/Blast"},
            {"_type": "FireOnFloor", "_prefab": "asset:Prefabs/Effects/Blast"}]})");
    }

    /// A barrel prefab with these Explosive fields.
    void Barrel(const std::string& name, const std::string& fields)
    {
        // The fields are pasted in as raw JSON, so callers pass comma-separated pairs without a
        // leading comma. The comma is added only when there are fields, which keeps the text valid
        // for an empty string.
        Testing::WriteTextFile(_dir.Path() / ("Prefabs/" + name + ".json"),
                               R"({"layer": 16, "components": [{"type": "Explosive")" +
                                   (fields.empty() ? "" : ", " + fields) + "}]}");
    }

    std::vector<ContentError> Validate()
    {
        return Engine::ValidateContent(_dir.Path(), Engine::ValidationScope::PartialTree);
    }

    Testing::TempDir _dir;
};

} // namespace

TEST_F(ExplosiveContentTest, BadBlastNumbersAndUnspawnableEffectsNameTheFileAndField)
{
    struct Case
    {
        const char* fields;
        const char* field;
        const char* problem;
    };
    // The first three break the lower limit. C4Explosion and FireSmallOnFloor are effect names
    // without a template in this pool, whereas for BigBang the message only has to repeat the
    // name.
    const Case cases[] = {
        {R"("_explosionRadius": -1)", "_explosionRadius", "must not be negative"},
        {R"("_explosionForce": -900)", "_explosionForce", "must not be negative"},
        {R"("_nextExplosionDelay": -0.25)", "_nextExplosionDelay", "must not be negative"},
        {R"("_explosionPrefab": "C4Explosion")", "_explosionPrefab", "'C4Explosion' has no template"},
        {R"("_floorBurnPrefab": "FireSmallOnFloor")", "_floorBurnPrefab", "'FireSmallOnFloor' has no template"},
        {R"("_explosionPrefab": "BigBang")", "_explosionPrefab", "BigBang"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        // The same file name is used for each case, so every new barrel takes the place of the
        // last and only one bad prefab exists at a time.
        Barrel("Bad", c.fields);
        const std::vector<ContentError> errors = Validate();
        // Fatal because errors[0] is read below. Exactly one error also shows that the rest of the
        // scratch tree raises none.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "Prefabs/Bad.json");
        EXPECT_NE(errors[0].field.find(c.field), std::string::npos) << errors[0].what();
        EXPECT_NE(errors[0].problem.find(c.problem), std::string::npos) << errors[0].what();
    }
}

TEST_F(ExplosiveContentTest, AnOverrideInAChunkIsCheckedLikeTheTemplate)
{
    // The template itself is valid, so the one error can come only from the override, and it must
    // name the chunk's file rather than the prefab's.
    Barrel("Barrel", R"("_explosionRadius": 4.5, "_explosionPrefab": "BarrelExplosion")");
    Testing::WriteTextFile(_dir.Path() / "Chunks/Floor.json",
                           R"({"children": [{"prefab": "Prefabs/Barrel", "name": "Barrel_1",
        "overrides": {"": {"components": {"Explosive": {"_explosionForce": -5}}}}}]})");
    const std::vector<ContentError> errors = Validate();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Chunks/Floor.json");
    EXPECT_NE(errors[0].field.find("_explosionForce"), std::string::npos) << errors[0].what();
}

TEST_F(ExplosiveContentTest, ZeroAndTheListedEffectsAreFine)
{
    // Zero is the edge of the "must not be negative" rule and has to pass for all three numbers.
    Barrel("Quiet", R"("_explosionRadius": 0, "_explosionForce": 0, "_nextExplosionDelay": 0,
                      "_explosionPrefab": "BarrelExplosion", "_floorBurnPrefab": "FireOnFloor")");
    EXPECT_TRUE(Validate().empty());
}

TEST(ExplosiveContent, ShippedExplosivesUseEffectsTheShippedPoolSpawns)
{
    Testing::HeadlessGame game;
    for (const char* path : {"Prefabs/Props/Barrel", "Prefabs/Props/BarrelSmall"})
    {
        SCOPED_TRACE(path);
        const auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
        Engine::GameObject& barrel = Engine::Instantiate(prefab);
        const Game::Explosive* explosive = barrel.GetComponent<Game::Explosive>();
        // Fatal, because the pointer is dereferenced right below.
        ASSERT_NE(explosive, nullptr);
        EXPECT_GT(explosive->ExplosionRadius(), 0.0f);
        EXPECT_GT(explosive->ExplosionForce(), 0.0f);
        const auto config = Engine::Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath);
        for (Game::Pool::PoolItemType kind : {explosive->ExplosionPrefab(), explosive->FloorBurnPrefab()})
        {
            // One matching entry per list is enough, but it has to carry a prefab; an entry that
            // names the type without one does not count. The two lists are checked separately, so
            // an effect found only among the normal items still fails.
            bool normal = false;
            bool low = false;
            for (const auto& info : config->PoolItemInfos())
                normal = normal || (info.Type() == kind && info.Prefab());
            for (const auto& info : config->LowPoolItems())
                low = low || (info.Type() == kind && info.Prefab());
            EXPECT_TRUE(normal) << Game::Pool::PoolItemTypeName(kind);
            EXPECT_TRUE(low) << Game::Pool::PoolItemTypeName(kind) << " has a low-effects variant";
        }
    }
}
