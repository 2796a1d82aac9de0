#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/CurveProgress.h"

#include <memory>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Game
{
namespace Explosions
{
class ExplosionManager;
}
namespace Bullets
{
class EnemyBulletController;
}
class PatternController;
class Player;
class ShootLogic;
class Timer;
class TouchController;
namespace Camera
{
class CameraTransformManager;
}
namespace Pool
{
class PoolManager;
}
namespace Shooters
{
class Shooter;
}
} // namespace Game

namespace Generic
{
class BulletCollideObjectEvent;
class KillCameraFinished;
class TimeController;
} // namespace Generic

namespace Demos
{

/// The demo's chunk progress: a fraction of the rig's sweep around the floor, so the enemies'
/// attention and shoot fractions come up as the helicopter passes them.
class WorldDemoProgress final : public Game::CurveProgress
{
    SPIRE_COMPONENT_BODY(WorldDemoProgress)

  public:
    void SetProgress(float progress) { _progress = progress; }

  protected:
    float GetPatternPercent() override { return _progress; }

  private:
    float _progress = 0.0f;
};

/// One tower floor seen from the helicopter, fought for real: the rig circles the floor, the
/// chunk's characters are switched on, enemy bullets fly at the player, a tap shoots the player's
/// gun through the shot logic. The player's death is logged and, once its slow motion is over,
/// the demo starts again. With `_demoShotAt` at or above 0 the nearest living enemy fires one
/// bullet at that game time (and F fires one at any time), so enemy fire shows even while the
/// enemies themselves do not shoot.
class WorldDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(WorldDemoController)

  public:
    WorldDemoController();
    ~WorldDemoController() override;

    /// Fires one enemy bullet at the player's head from the nearest living enemy (or from the
    /// floor's centre without one). False when there is no player or no bullet in the pool.
    bool FireEnemyBullet();
    /// The floor's chunk progress, 0 to 1.
    float Progress() const { return _progress; }
    int Restarts() const { return _restarts; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnTap(Engine::Vector3 position);
    void OnBulletTouched(const Generic::BulletCollideObjectEvent& e);
    void OnKillCameraFinished(const Generic::KillCameraFinished& e);
    void OnPlayerHit(Game::Bullets::EnemyBulletController& bullet);
    /// A player bullet met an explosive: it goes off, and sets off others in range.
    void SetOffExplosive(Engine::GameObject& explosive);
    void MakeShooter();

    Engine::Ref<Engine::Transform> _rig;
    Engine::Ref<Game::PatternController> _chunk;
    /// Degrees per second the rig turns around the tower (clockwise seen from above).
    float _degreesPerSecond = 9.0f;
    /// The rig's sweep over which the floor's progress runs from 0 to 1.
    float _sweepDegrees = 180.0f;
    float _demoShotAt = 2.0f;
    float _enemyBulletSpeed = 25.0f;
    Engine::Vector4 _shootScreenRect{0.5f, 0.5f, 0.8f, 0.9f};
    float _shootScreenRadius = 0.05f;

    std::unique_ptr<Game::Timer> _timer;
    std::unique_ptr<Generic::TimeController> _timeController;
    std::unique_ptr<Game::Pool::PoolManager> _pool;
    std::unique_ptr<Game::Camera::CameraTransformManager> _rigDriver;
    std::unique_ptr<Game::TouchController> _touch;
    std::unique_ptr<Game::ShootLogic> _shootLogic;
    std::unique_ptr<Game::Shooters::Shooter> _shooter;
    std::unique_ptr<Game::Explosions::ExplosionManager> _explosions;
    Engine::Ref<WorldDemoProgress> _curveProgress;
    float _swept = 0.0f;
    /// Game seconds since the demo started.
    float _elapsed = 0.0f;
    float _progress = 0.0f;
    bool _demoShotDone = false;
    bool _restartPending = false;
    Engine::Vector3 _tap{};
    bool _hasTap = false;
    static inline int _restarts = 0;
};

} // namespace Demos
