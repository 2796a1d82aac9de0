#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"
#include "Game/Shooters/Shooter.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Game::Shooters
{

struct ThrowableShooterInitializer : ShooterInitializer
{
    /// Where balls wait and are thrown from (the game controller's BallsShooter). Not owned.
    Engine::Transform* ThrowParent = nullptr;
};

/// A shooter that lobs physical ammunition: a ball waits at the throw origin, grows in, and is
/// thrown on a ballistic arc onto the tapped point.
class ThrowableShooter : public Shooter
{
  public:
    /// The scale a new ball grows to.
    static constexpr float BallScale = 0.4f;
    /// Game seconds from the request to the new ball appearing.
    static constexpr float PrepareDelay = 0.1f;
    static constexpr float GrowSeconds = 0.35f;
    static constexpr float GrowAmplitude = 1.0f;
    static constexpr float GrowPeriod = 0.65f;

    ~ThrowableShooter() override;

    /// Prepares a ball, then raises Shown.
    void Show() override;
    /// Makes the next ball ready PrepareDelay later, unless one waits already; out of ammunition
    /// it raises NoAmmo instead.
    virtual void PrepareNewBall();

    /// The ball waiting to be thrown; null while reloading.
    Engine::GameObject* LastBall() const { return _lastBall.Get(); }
    Engine::Transform* ThrowParent() const { return _throwParent.Get(); }

  protected:
    explicit ThrowableShooter(const ThrowableShooterInitializer& initializer);

    /// Sets `ball` flying so that it comes down on `hitPoint`, at the angle its height relative to
    /// `otherPosition` asks for, and lets it go from the throw origin.
    void Throw(Engine::GameObject& ball, Engine::Vector3 otherPosition, Engine::Vector3 hitPoint);
    /// A new ball from the ammunition template at the throw origin, growing from nothing to
    /// BallScale; it becomes the waiting ball. Null without a template.
    Engine::GameObject* CreateBall();

    Engine::Ref<Engine::Transform> _throwParent;
    Engine::Ref<Engine::GameObject> _lastBall;
    /// The pending ball preparation, if any.
    Engine::Tween _prepareSequence;

  private:
    bool _reportedNoTemplate = false;
};

} // namespace Game::Shooters
