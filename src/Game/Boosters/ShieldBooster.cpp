/*
 * Ties the number of owned shields to the shield's animator and collider. Bullets find the shield
 * by casting against that collider, so its enabled state decides whether they can reach
 * TryActivate. An activation spends one shield, then Update counts the timer up until it passes
 * the active time, while each bullet met pushes the timer back. The opening animation waits for
 * one camera event, after which the component stops listening.
 */
#include "Game/Boosters/ShieldBooster.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Game/Boosters/BoosterDescription.h"
#include "Game/Boosters/BoosterManager.h"
#include "Game/Camera/CameraAnimationListener.h"
#include "Generic/GlobalEventDispatcher.h"
#include "Var.h"

#include <algorithm>

namespace Game::Boosters
{

SPIRE_COMPONENT(ShieldBooster, _animator, _shieldCollider, _activeTime)

namespace
{
constexpr const char* kStart = "Start";
constexpr const char* kShow = "Show";
constexpr const char* kStop = "Stop";
} // namespace

void ShieldBooster::Awake()
{
    // Without a shield in stock nothing may meet the collider: bullets fly straight at the player.
    if (Engine::Collider* collider = _shieldCollider.Get())
        collider->SetEnabled(Var::ShieldBoosterCount() > 0);
    Generic::GlobalEventDispatcher::Instance().AddListener(this, &ShieldBooster::OnCameraAnimation);
    _listening = true;
}

void ShieldBooster::OnCameraAnimation(const Camera::CameraAnimationListener::Event& e)
{
    if (e.Type != static_cast<int>(Camera::CameraAnimationListener::EventType::ShowShield))
        return;
    StopListening();
    ShowAtStart();
}

void ShieldBooster::StopListening()
{
    // Both the camera event and OnDestroy come here, so the flag keeps the listener from being
    // removed twice.
    if (!_listening)
        return;
    _listening = false;
    Generic::GlobalEventDispatcher::Instance().RemoveListener(this, &ShieldBooster::OnCameraAnimation);
}

void ShieldBooster::OnDestroy()
{
    StopListening();
}

void ShieldBooster::ShowAtStart()
{
    if (_shownAtStart)
        return;
    _shownAtStart = true;
    if (Var::ShieldBoosterCount() > 0)
        SetTrigger(kStart);
}

void ShieldBooster::TryActivate(Engine::Vector3 bulletPosition, float time)
{
    if (Var::ShieldBoosterCount() > 0 && !_isActivated)
        Activate(bulletPosition);
    // Must follow Activate, which resets the timer. With an active time of 0.4 s, a bullet 0.5 s
    // away sets the timer to -0.55, so the shield stays up for about 0.95 s; a second such bullet
    // adds another 0.55 s.
    if (_isActivated)
        _timer -= kTimeExtension * time;
}

void ShieldBooster::Activate(Engine::Vector3 bulletPosition)
{
    _timer = 0.0f;
    _isActivated = true;
    Var::SetShieldBoosterCount(std::max(0, Var::ShieldBoosterCount() - 1));
    if (Engine::Collider* collider = _shieldCollider.Get())
        collider->SetEnabled(true);
    GetTransform().LookAt(bulletPosition);
    // The description's time replaces the component's own at each activation; without a
    // description the current value stays.
    if (const BoosterDescription* shield = BoosterManager::GetDescription(BoosterType::Shield))
        _activeTime = shield->ActiveTimeInSeconds();
    SetTrigger(kShow);
}

void ShieldBooster::Update()
{
    if (!_isActivated)
        return;
    _timer += Engine::Time::DeltaTime();
    if (_timer > _activeTime)
        Deactivate();
}

void ShieldBooster::Deactivate()
{
    _isActivated = false;
    SetTrigger(kStop);
    // While shields are left the collider stays on, so that the next bullet can find it and raise
    // the shield again.
    if (Var::ShieldBoosterCount() <= 0)
        if (Engine::Collider* collider = _shieldCollider.Get())
            collider->SetEnabled(false);
    Generic::GlobalEventDispatcher::Instance().Dispatch(ShouldUpdateShieldsLabelEvent());
}

void ShieldBooster::Kill()
{
    if (Engine::Collider* collider = _shieldCollider.Get())
        collider->SetEnabled(false);
}

void ShieldBooster::SetTrigger(const char* name)
{
    if (Engine::Animator* animator = _animator.Get())
        animator->SetTrigger(name);
}

} // namespace Game::Boosters
