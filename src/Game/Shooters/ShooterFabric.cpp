#include "Game/Shooters/ShooterFabric.h"

#include "Engine/Core/Log.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Shooters/DirectShooter.h"

namespace Game::Shooters
{

std::vector<std::unique_ptr<Shooter>> ShooterFabric::GetShooters(GameLogic logic,
                                                                 const Configs::ShootModeConfig& config,
                                                                 WeaponData* weapon, Engine::Transform* ballsShooter,
                                                                 std::shared_ptr<const Engine::Prefab> bulletPrefab,
                                                                 Engine::Transform* character)
{
    std::vector<std::unique_ptr<Shooter>> shooters;
    if (logic != GameLogic::Default)
        return shooters;
    if (!weapon)
    {
        Engine::Log::Error("ShooterFabric: no weapon model to shoot with");
        return shooters;
    }
    DirectShooterInitializer init;
    init.IsInfinite = true;
    init.AmmoPrefab = std::move(bulletPrefab);
    init.ThrowParent = ballsShooter;
    init.BombConfigIndex = config.BombConfigIndex();
    init.ExplosionsEnabled = config.ExplosionsEnabled();
    init.ShootDelay = config.ShootDelay();
    init.ShootAnimationDelay = config.ShootAnimationDelay();
    init.ShootAnimationWaitTime = config.ShootAnimationWaitTime();
    init.ShootAnimationResetTime = config.ShootAnimationResetTime();
    shooters.push_back(std::make_unique<DirectShooter>(init, *weapon, character));
    return shooters;
}

} // namespace Game::Shooters
