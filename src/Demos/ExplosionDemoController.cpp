/*
 * Sets off one explosive after a delay and later loads the scene again, all on game time. Awake
 * provides the pool and the audio manager. Update makes the explosion manager at the first blast,
 * and that manager's existence is also the sign that the blast has been dealt with. OnDestroy
 * removes the manager before the pool.
 */
#include "Demos/ExplosionDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Explosions/ExplosionManager.h"
#include "Game/Explosive.h"
#include "Game/PatternController.h"
#include "Game/Pool/PoolConfig.h"
#include "Game/Pool/PoolManager.h"

namespace Demos
{

SPIRE_COMPONENT(ExplosionDemoController, _floors, _first, _firstDelay, _restartAfter)

ExplosionDemoController::ExplosionDemoController() = default;
ExplosionDemoController::~ExplosionDemoController() = default;

void ExplosionDemoController::Awake()
{
    // Started straight into this scene there was no boot to hand the pool its templates.
    if (!Game::Pool::PoolManager::Config())
        Game::Pool::PoolManager::SetPoolConfig(
            Engine::Resources::Load<Game::Pool::PoolConfig>(Game::Pool::PoolConfig::ResourcePath));
    if (!Game::Pool::PoolManager::Instance())
        _pool = std::make_unique<Game::Pool::PoolManager>();
    Game::Audio::AudioManager::Create();
}

void ExplosionDemoController::Update()
{
    _time += Engine::Time::DeltaTime();
    // True for one update only, as _manager is set inside. If the first explosive is missing or
    // already destroyed, the manager is still made and the blast isn't tried again.
    if (!_manager && _time >= _firstDelay)
    {
        // Made at the first blast, once the floors have measured themselves.
        std::vector<Game::PatternController*> floors;
        // Empty references are left out, so the manager gets no null floors.
        for (const auto& floor : _floors)
            if (Game::PatternController* pattern = floor.Get())
                floors.push_back(pattern);
        _manager = std::make_unique<Game::Explosions::ExplosionManager>(Engine::Camera::Main(), floors);
        if (Game::Explosive* first = _first.Get(); first && !first->IsDestroyed())
            _manager->ExplodeExplosive(*first);
    }
    // Counted from the start and not from the blast: with the defaults the chain has 7.0 - 0.8 =
    // 6.2 s. The flag limits this to one load request.
    if (_restartAfter > 0.0f && _time >= _restartAfter && !_restarting)
    {
        _restarting = true;
        Engine::SceneManager::LoadScene(GetGameObject().GetScene().Name());
    }
}

void ExplosionDemoController::OnDestroy()
{
    _manager.reset();
    // Empty when a pool already existed in Awake; that one belongs to someone else and is left
    // running.
    if (_pool)
        _pool->DeInit();
    _pool.reset();
}

} // namespace Demos
