/*
 * Turns a game logic value into a list that holds at most one shooter, which the caller owns
 * through its unique_ptr. The switch either returns a finished list itself or breaks out to the
 * shared tail that builds the gun. Default takes that tail directly, and PlaceDynamite falls back
 * to it when no placement is live, so both end with the same gun setup.
 */
#include "Game/Shooters/ShooterFabric.h"

#include "Engine/Core/Log.h"
#include "Game/Configs/ShootModeConfig.h"
#include "Game/Shooters/BombShooter.h"
#include "Game/Shooters/DirectShooter.h"
#include "Game/Shooters/IDynamitePlacement.h"
#include "Game/Shooters/PlaceDynamiteShooter.h"

namespace Game::Shooters
{

std::vector<std::unique_ptr<Shooter>> ShooterFabric::GetShooters(GameLogic logic,
                                                                 const Configs::ShootModeConfig& config,
                                                                 WeaponData* weapon, Engine::Transform* ballsShooter,
                                                                 std::shared_ptr<const Engine::Prefab> bulletPrefab,
                                                                 Engine::Transform* character,
                                                                 std::shared_ptr<const Engine::Prefab> bombPrefab)
{
    std::vector<std::unique_ptr<Shooter>> shooters;
    switch (logic)
    {
        case GameLogic::Default:
            break;
        case GameLogic::OnlyBombs: {
            // A missing template or origin is only reported; the bomb shooter is still built and
            // returned.
            if (!bombPrefab)
                Engine::Log::Error("ShooterFabric: no bomb template; the bomb shooter has nothing to throw");
            if (!ballsShooter)
                Engine::Log::Warning("ShooterFabric: no throw origin; bombs wait at the scene origin");
            ThrowableShooterInitializer init;
            init.IsInfinite = true;
            // The move empties `bombPrefab`, so the null test above has to come first.
            init.AmmoPrefab = std::move(bombPrefab);
            init.ThrowParent = ballsShooter;
            shooters.push_back(std::make_unique<BombShooter>(init));
            return shooters;
        }
        case GameLogic::PlaceDynamite:
            // The placement is looked up once, at this call; a screen that goes live later does
            // not change a list already returned.
            if (IDynamitePlacement::Current())
            {
                shooters.push_back(std::make_unique<PlaceDynamiteShooter>(ShooterInitializer{}));
                return shooters;
            }
            // Charges are handed to the place-dynamite screen; with none live there is nowhere
            // to put them, so the level is played with the gun rather than not at all.
            Engine::Log::Warning("ShooterFabric: no place-dynamite screen is live; playing with the gun");
            break;
        default:
            return shooters;
    }
    // Tested after the switch because only the gun needs a weapon: the bomb and dynamite cases
    // have returned by now. The weapon is dereferenced below, so null must not get past this
    // point.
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
    // The weapon goes in by reference, while `character` stays a pointer because callers may leave
    // it null.
    shooters.push_back(std::make_unique<DirectShooter>(init, *weapon, character));
    return shooters;
}

} // namespace Game::Shooters
