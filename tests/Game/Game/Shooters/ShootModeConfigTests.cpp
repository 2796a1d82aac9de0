/*
 * Covers the shoot mode settings and the factory that turns a level's game logic into shooters.
 * The config half feeds small JSON objects to the asset loader and looks at the error text, then
 * loads the shipped asset. The factory half calls GetShooters with different logics, weapons and
 * placement screens, and identifies the result by dynamic_cast. Which shooter comes back depends
 * on the static current placement as well as on the arguments.
 */
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Shooters/BombShooter.h"
#include "Game/Shooters/DirectShooter.h"
#include "Game/Shooters/IDynamitePlacement.h"
#include "Game/Shooters/PlaceDynamiteShooter.h"
#include "Game/Shooters/ShooterFabric.h"
#include "Game/Shooters/WeaponData.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using namespace Game;
using Game::Configs::ShootModeConfig;

namespace
{

// Loads a config holding a single field and returns the error text, or an empty string when the
// load succeeds. The value is pasted into the JSON unquoted, so it must itself be valid JSON, such
// as -1.
std::string LoadError(const std::string& field, const std::string& value)
{
    const Json json = Json::parse("{\"" + field + "\": " + value + "}");
    try
    {
        AssetLoader<ShootModeConfig>::Load(
            AssetSource{"Configs/ShootModeConfig", "Configs/ShootModeConfig.json", json});
    }
    catch (const ContentError& e)
    {
        return e.what();
    }
    catch (const FieldError& e)
    {
        // A FieldError carries just the field path and the problem, so the file name is put in
        // front to give both kinds of error a similar form.
        return "Configs/ShootModeConfig.json: " + e.Path() + ": " + e.Problem();
    }
    return {};
}

TEST(ShootModeConfigTest, DefaultsAndShippedValuesLoad)
{
    const ShootModeConfig defaults;
    EXPECT_FLOAT_EQ(defaults.BallSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(defaults.BallSize(), 0.5f);
    EXPECT_FLOAT_EQ(defaults.BurstReloadTime(), 0.1f);
    EXPECT_EQ(defaults.BombConfigIndex(), 8);

    Testing::HeadlessGame game;
    const auto shipped = Resources::Load<ShootModeConfig>(ShootModeConfig::ResourcePath);
    ASSERT_NE(shipped, nullptr);
    // Only the lower bound is checked, so the shipped delay can be tuned without breaking this
    // test.
    EXPECT_GE(shipped->ShootDelay(), 0.0f);
}

TEST(ShootModeConfigTest, NegativeTimesNameTheField)
{
    for (const char* field : {"_shootDelay", "_shootAnimationDelay", "_ballSpeed", "_bombConfigIndex"})
    {
        const std::string error = LoadError(field, "-1");
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
    // Zero is accepted for the delay: its limit excludes negative values only.
    EXPECT_EQ(LoadError("_shootDelay", "0"), "");
}

TEST(ShooterFabricTest, EachGameLogicGetsItsShooter)
{
    Testing::HeadlessGame game;
    SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
    SceneManager::LoadSceneNow("Empty");
    auto& weapon = GameObject::Create("Gun").AddComponent<Shooters::WeaponData>();
    Transform& origin = GameObject::Create("BallsShooter").GetTransform();
    auto bomb = Resources::Load<Prefab>("Prefabs/Bombs/Bomb");
    const ShootModeConfig config;
    auto get = [&](GameLogic logic, Shooters::WeaponData* gun) {
        return Shooters::ShooterFabric::GetShooters(logic, config, gun, &origin, nullptr, nullptr, bomb);
    };

    auto shooters = get(GameLogic::Default, &weapon);
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_NE(dynamic_cast<Shooters::DirectShooter*>(shooters[0].get()), nullptr);
    EXPECT_TRUE(get(GameLogic::Default, nullptr).empty()) << "no gun without a weapon model";
    // A logic that the factory builds nothing for gives an empty list, even with a weapon at hand,
    // not the gun as a fallback.
    EXPECT_TRUE(get(static_cast<GameLogic>(7), &weapon).empty());

    shooters = get(GameLogic::OnlyBombs, &weapon);
    ASSERT_EQ(shooters.size(), 1u);
    // Borrowed from the list, so it must not be used once `shooters` is assigned again below.
    auto* bombs = dynamic_cast<Shooters::BombShooter*>(shooters[0].get());
    ASSERT_NE(bombs, nullptr);
    EXPECT_EQ(bombs->ThrowParent(), &origin);
    bombs->Show();
    game.RunFrames(7);
    ASSERT_NE(bombs->LastBall(), nullptr) << "the bomb template is its ammunition";
    EXPECT_EQ(bombs->LastBall()->Name(), "Bomb");

    {
        // No place-dynamite screen to hand charges to: the level is played with the gun.
        LogCapture log;
        shooters = get(GameLogic::PlaceDynamite, &weapon);
        ASSERT_EQ(shooters.size(), 1u);
        EXPECT_NE(dynamic_cast<Shooters::DirectShooter*>(shooters[0].get()), nullptr);
        EXPECT_TRUE(log.Contains("no place-dynamite screen", LogLevel::Warning));
    }
    // The shooter is only created here and never fired, so a null prefab is enough.
    struct Screen final : Shooters::IDynamitePlacement
    {
        bool CanPlaceBomb() const override { return true; }
        std::shared_ptr<const Prefab> DynamitePrefab() const override { return nullptr; }
        void BombPlaced(GameObject&) override {}
    } screen;
    Shooters::IDynamitePlacement::SetCurrent(&screen);
    shooters = get(GameLogic::PlaceDynamite, &weapon);
    // Cleared before the assertions because a failing ASSERT returns at once, and the static
    // pointer would then outlive this local screen.
    Shooters::IDynamitePlacement::SetCurrent(nullptr);
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_NE(dynamic_cast<Shooters::PlaceDynamiteShooter*>(shooters[0].get()), nullptr);
}

} // namespace
