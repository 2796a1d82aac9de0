#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <vector>

namespace Game
{
class Explosive;
class PatternController;
namespace Explosions
{
class ExplosionManager;
}
namespace Pool
{
class PoolManager;
}
} // namespace Game

namespace Demos
{

/// Drives the explosion demo scene: makes the pool and the audio manager, sets off the first
/// barrel of a row after a moment so the rest go off in a chain, and starts the scene over.
class ExplosionDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ExplosionDemoController)

  public:
    ExplosionDemoController();
    ~ExplosionDemoController() override;

    Game::Explosions::ExplosionManager* Manager() const { return _manager.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::vector<Engine::Ref<Game::PatternController>> _floors;
    Engine::Ref<Game::Explosive> _first;
    /// Game seconds from the start to the first blast.
    float _firstDelay = 0.8f;
    /// Game seconds from the start until the scene starts over; 0 never.
    float _restartAfter = 7.0f;

    std::unique_ptr<Game::Pool::PoolManager> _pool;
    std::unique_ptr<Game::Explosions::ExplosionManager> _manager;
    float _time = 0.0f;
    bool _restarting = false;
};

} // namespace Demos
