// The range's guns: the game's own weapon models held in front of the camera, each fired by the
// gun shooter the default game logic plays with, so the range shoots exactly as a level will.
#include "Demos/ShootingRangeController.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/GameLogic.h"
#include "Game/Shooters/ShooterFabric.h"
#include "Game/Shooters/WeaponData.h"

#include <exception>
#include <string_view>

namespace Demos
{
namespace
{
using Game::Configs::GunType;

Engine::Ref<Engine::GameObject> g_heldModel;

std::string_view ModelOf(GunType gun)
{
    switch (gun)
    {
        case GunType::Automate:
            return "Prefabs/Weapons/Rifle";
        case GunType::Shotgun:
            return "Prefabs/Weapons/Shotgun";
        case GunType::Pistol:
        default:
            return "Prefabs/Weapons/Pistol";
    }
}

std::unique_ptr<Game::Shooters::Shooter> MakeRangeGun(GunType gun)
{
    // One gun in the hand at a time: the previous model goes with its shooter.
    Engine::Destroy(g_heldModel.Get());
    g_heldModel.Reset();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
    {
        Engine::Log::Error("ShootingRange: no main camera to hold the gun");
        return nullptr;
    }
    try
    {
        auto config =
            Engine::Resources::Load<Game::Configs::ShootModeConfig>(Game::Configs::ShootModeConfig::ResourcePath);
        Engine::GameObject& model =
            Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>(ModelOf(gun)), &camera->GetTransform());
        // Low on the right of the view, pointing into the range, as the player holds it.
        model.GetTransform().SetLocalPosition({0.32f, -0.42f, 1.1f});
        g_heldModel = &model;
        auto shooters = Game::Shooters::ShooterFabric::GetShooters(
            Game::GameLogic::Default, *config, model.GetComponent<Game::Shooters::WeaponData>(), nullptr, nullptr);
        if (shooters.empty())
            return nullptr;
        return std::move(shooters.front());
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("ShootingRange: the gun cannot be made: {}", e.what());
        return nullptr;
    }
}

[[maybe_unused]] const bool registered = [] {
    ShootingRangeController::ShooterMaker = &MakeRangeGun;
    return true;
}();
} // namespace
} // namespace Demos
