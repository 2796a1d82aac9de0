#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Configs/GunType.h"

#include <memory>
#include <vector>

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace Game
{
namespace Ragdoll
{
class KillableRagdoll;
}
class ShootLogic;
class TouchController;
namespace Pool
{
class PoolManager;
}
namespace Shooters
{
class Shooter;
}
} // namespace Game

namespace Demos
{

/// Drives the shooting range scene: makes the pool and the audio manager, steps a touch controller
/// every frame and hands the frame's last tap to the shot logic with the current gun's shooter.
/// The gun button or Tab picks the next gun. Shooters come from ShooterMaker; without one a tap is
/// reported once and does nothing. Every character in the range is alive from the start, and each
/// one shot down is logged ("ShootingRange: Target_2 down").
class ShootingRangeController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ShootingRangeController)

  public:
    using MakeShooter = std::unique_ptr<Game::Shooters::Shooter> (*)(Game::Configs::GunType);
    /// Makes the shooter for a gun; null until the game's guns plug themselves in.
    static inline MakeShooter ShooterMaker = nullptr;

    ShootingRangeController();
    ~ShootingRangeController() override;

    Game::Configs::GunType Gun() const { return _gun; }
    /// Pistol, automatic, shotgun, pistol, ...
    void NextGun();
    /// Null while no maker is set.
    Game::Shooters::Shooter* CurrentShooter() const { return _shooter.get(); }
    /// Taps handed to the shot logic so far.
    int TapsShot() const { return _tapsShot; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnTap(Engine::Vector3 position);
    void MakeCurrentShooter();
    void ShowGun();
    void ReportKills();

    Engine::Ref<Engine::Button> _gunButton;
    Engine::Ref<Engine::Text> _gunLabel;
    /// The tap area's extents from the screen centre (ShootLogic), leaving the gun button's strip.
    Engine::Vector4 _shootScreenRect{0.5f, 0.5f, 0.8f, 0.9f};
    float _shootScreenRadius = 0.05f;

    std::unique_ptr<Game::Pool::PoolManager> _pool;
    std::unique_ptr<Game::TouchController> _touch;
    std::unique_ptr<Game::ShootLogic> _shootLogic;
    std::unique_ptr<Game::Shooters::Shooter> _shooter;
    Game::Configs::GunType _gun = Game::Configs::GunType::Pistol;
    Engine::Vector3 _tap{};
    bool _hasTap = false;
    bool _reportedNoShooter = false;
    int _tapsShot = 0;
    /// Every character of the range, alive from the start; a kill is logged once.
    std::vector<Engine::Ref<Game::Ragdoll::KillableRagdoll>> _characters;
    std::vector<bool> _reportedKilled;
};

} // namespace Demos
