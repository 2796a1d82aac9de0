#include "Engine/Content/ContentError.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Shooters/DirectShooter.h"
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
    EXPECT_GE(shipped->ShootDelay(), 0.0f);
}

TEST(ShootModeConfigTest, NegativeTimesNameTheField)
{
    for (const char* field : {"_shootDelay", "_shootAnimationDelay", "_ballSpeed", "_bombConfigIndex"})
    {
        const std::string error = LoadError(field, "-1");
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
    EXPECT_EQ(LoadError("_shootDelay", "0"), "");
}

TEST(ShooterFabricTest, DefaultLogicGetsOneGunOthersNone)
{
    Testing::HeadlessGame game;
    SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
    SceneManager::LoadSceneNow("Empty");
    auto& weapon = GameObject::Create("Gun").AddComponent<Shooters::WeaponData>();
    const ShootModeConfig config;

    auto shooters = Shooters::ShooterFabric::GetShooters(GameLogic::Default, config, &weapon, nullptr, nullptr);
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_NE(dynamic_cast<Shooters::DirectShooter*>(shooters[0].get()), nullptr);

    for (GameLogic other : {GameLogic::PlaceDynamite, GameLogic::OnlyBombs, static_cast<GameLogic>(7)})
        EXPECT_TRUE(Shooters::ShooterFabric::GetShooters(other, config, &weapon, nullptr, nullptr).empty());
    EXPECT_TRUE(Shooters::ShooterFabric::GetShooters(GameLogic::Default, config, nullptr, nullptr, nullptr).empty());
}

} // namespace
