#include "Game/Shooters/BombShooter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"

namespace Game::Shooters
{

BombShooter::BombShooter(const ThrowableShooterInitializer& initializer) : ThrowableShooter(initializer) {}

void BombShooter::PrepareNewBall()
{
    // One bomb at a time: shown again while one waits (and is not shrinking away), it stays.
    if (_lastBall && _lastBall.Get() != _shrinking.Get())
        return;
    _prepareSequence.Kill();
    _prepareSequence = Engine::Tweens::DelayedCall(PrepareDelay, [this] {
                           if (Engine::Transform* origin = _throwParent.Get())
                               origin->SetLocalRotation(Engine::Quaternion::Identity());
                           CreateBall();
                           _prepareSequence = {};
                       }).SetId(this);
}

void BombShooter::Hide()
{
    _prepareSequence.Kill();
    _prepareSequence = {};
    if (Engine::GameObject* bomb = _lastBall.Get())
    {
        Engine::Transform& transform = bomb->GetTransform();
        Engine::Tweens::Kill(&transform);
        Engine::Tweens::Scale(transform, 0.0f, HideSeconds);
        Engine::Ref<Engine::GameObject> shrinking(bomb);
        _shrinking = shrinking;
        Engine::Tweens::DelayedCall(HideSeconds,
                                    [this, shrinking] {
                                        Engine::GameObject* gone = shrinking.Get();
                                        // Shown again meanwhile, a new bomb may wait already: forget only this one.
                                        if (_lastBall.Get() == gone)
                                            _lastBall.Reset();
                                        Engine::Destroy(gone);
                                    })
            .SetTarget(bomb)
            .SetId(this);
    }
    Hidden.Invoke();
}

void BombShooter::Shoot(const Engine::RaycastHit& hitInfo)
{
    Engine::GameObject* bomb = _lastBall.Get();
    if (!bomb)
        return;
    Throw(*bomb, hitInfo.point, hitInfo.point);
    _lastBall.Reset();
    if (!_isInfinite)
        SetAmmoCount(_ammoCount - 1);
    // A bomb that falls past everything must not fly forever.
    Engine::Destroy(bomb, ThrownLifetime);
    PrepareNewBall();
    ShotPerformed.Invoke();
}

} // namespace Game::Shooters
