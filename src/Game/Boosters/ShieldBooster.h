#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Game/Camera/CameraAnimationListener.h"

namespace Engine
{
class Animator;
class Collider;
} // namespace Engine

namespace Game::Boosters
{

/// The player's shield in a level. Each activation spends one owned shield; it stays up for its
/// active time plus a little more than the flight time of every bullet that meets it while up, so
/// one shield absorbs a whole volley. The collider sits on the Shield layer, where enemy bullets
/// look for it when they are fired and as they fly.
class ShieldBooster final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(ShieldBooster)

  public:
    /// How much longer than the bullet's flight the shield stays up for each bullet it meets.
    static constexpr float kTimeExtension = 1.1f;
    static constexpr float kDefaultActiveTime = 0.4f;

    /// A bullet was fired along a line through the shield and reaches the player after `time`
    /// seconds: raises the shield if one is owned and it is down, then keeps it up for that bullet.
    void TryActivate(Engine::Vector3 bulletPosition, float time);
    /// The player died: bullets no longer meet the shield.
    void Kill();
    /// The camera's start animation reached the moment to show the shield: plays "Start" when the
    /// player owns one. The first call only; later ones do nothing.
    void ShowAtStart();

    bool Activated() const { return _isActivated; }
    bool ShownAtStart() const { return _shownAtStart; }
    float Timer() const { return _timer; }
    float ActiveTime() const { return _activeTime; }
    void SetActiveTime(float seconds) { _activeTime = seconds; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Activate(Engine::Vector3 bulletPosition);
    void Deactivate();
    void SetTrigger(const char* name);
    /// The camera's start animation: the first ShowShield shows the shield; other events are ignored.
    void OnCameraAnimation(const Camera::CameraAnimationListener::Event& e);
    void StopListening();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Collider> _shieldCollider;
    float _activeTime = kDefaultActiveTime;
    float _timer = 0.0f;
    bool _isActivated = false;
    bool _shownAtStart = false;
    bool _listening = false;
};

} // namespace Game::Boosters
