#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <array>
#include <memory>

namespace Engine
{
class Canvas;
}

namespace Game
{
class Enemy;
class Timer;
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
class TimeController;
}

namespace Demos
{

/// Drives the camera demo: three guards stand in front of the helicopter; on a timer the held
/// pistol (the game's own gun shooter) drops the first two and then puts a bullet through the
/// last one's head, so the follow camera rides it in. Then the captions parade over the fallen
/// guards while the camera zooms in and out, and the scene starts over.
class CameraDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(CameraDemoController)

  public:
    static constexpr int kTargets = 3;

    CameraDemoController();
    ~CameraDemoController() override;

    /// Real seconds since the scene started.
    float Elapsed() const { return _elapsed; }
    Game::Shooters::Shooter* CurrentShooter() const { return _shooter.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Shoot(int target, bool head);
    void Parade(int step);

    std::array<Engine::Ref<Game::Enemy>, kTargets> _targets;
    /// Real seconds before the scene is loaded again (0: never).
    float _loopSeconds = 9.0f;

    std::unique_ptr<Game::Pool::PoolManager> _pool;
    std::unique_ptr<Game::Timer> _timer;
    std::unique_ptr<Generic::TimeController> _timeController;
    std::unique_ptr<Game::Shooters::Shooter> _shooter;
    float _elapsed = 0.0f;
    int _nextStep = 0;
    bool _reloading = false;
};

} // namespace Demos
