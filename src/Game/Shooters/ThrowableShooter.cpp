#include "Game/Shooters/ThrowableShooter.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Tween/Tweens.h"
#include "Game/ProjectileMath.h"
#include "Utils/Math3d.h"

#include <cmath>

namespace Game::Shooters
{

ThrowableShooter::ThrowableShooter(const ThrowableShooterInitializer& initializer)
    : Shooter(initializer), _throwParent(initializer.ThrowParent)
{
}

ThrowableShooter::~ThrowableShooter()
{
    // Pending preparations and shrinks call back into this shooter.
    Engine::Tweens::Kill(this);
}

void ThrowableShooter::Show()
{
    PrepareNewBall();
    Shown.Invoke();
}

void ThrowableShooter::PrepareNewBall()
{
    if (_lastBall || _prepareSequence.IsActive())
        return;
    if (!_isInfinite && _ammoCount <= 0)
    {
        InvokeNoAmmo();
        return;
    }
    _prepareSequence = Engine::Tweens::DelayedCall(PrepareDelay, [this] {
                           _prepareSequence = {};
                           CreateBall();
                       }).SetId(this);
}

Engine::GameObject* ThrowableShooter::CreateBall()
{
    if (!_ammoPrefab)
    {
        if (!_reportedNoTemplate)
            Engine::Log::Error("ThrowableShooter: no ammunition template to make a ball from");
        _reportedNoTemplate = true;
        return nullptr;
    }
    Engine::GameObject& ball = Engine::Instantiate(_ammoPrefab, _throwParent.Get());
    Engine::Transform& transform = ball.GetTransform();
    transform.SetLocalPositionAndRotation(Engine::Vector3::Zero(), Engine::Quaternion::Identity());
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(transform, BallScale, GrowSeconds)
        .SetEase(Engine::Ease::OutElastic, GrowAmplitude, GrowPeriod);
    _lastBall = &ball;
    return &ball;
}

void ThrowableShooter::Throw(Engine::GameObject& ball, Engine::Vector3 otherPosition, Engine::Vector3 hitPoint)
{
    Engine::Transform& transform = ball.GetTransform();
    Engine::Rigidbody* body = ball.GetComponent<Engine::Rigidbody>();
    if (body)
    {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    else
        Engine::Log::Error("ThrowableShooter: '{}' has no rigid body to throw", ball.Name());

    const Engine::Vector3 start = transform.Position();
    float angle = ProjectileMath::GetThrowAngleBetweenObjects(start, otherPosition);
    const Engine::Vector3 toTarget = hitPoint - start;
    const Engine::Vector3 horizontal = Math3d::ProjectVectorOnPlane(Engine::Vector3::Up(), toTarget);
    const float distance = horizontal.Magnitude();
    const float gravity = Engine::Physics::Gravity().Magnitude();
    float speed = ProjectileMath::LaunchSpeed(distance, -toTarget.y, gravity, angle * Engine::Mathf::Deg2Rad);
    if (!std::isfinite(speed) && distance > 0.0f)
    {
        // Higher above than this angle can reach. The angle of least speed would only graze it at
        // the top of the arc; halfway from there to straight up, the bomb comes down onto it.
        const float leastSpeed = 45.0f + 0.5f * std::atan2(toTarget.y, distance) * Engine::Mathf::Rad2Deg;
        angle = 0.5f * (leastSpeed + 90.0f);
        speed = ProjectileMath::LaunchSpeed(distance, -toTarget.y, gravity, angle * Engine::Mathf::Deg2Rad);
    }
    if (!std::isfinite(speed))
        speed = 0.0f; // straight below: let it drop

    Engine::Transform* parent = _throwParent.Get();
    if (distance > 0.0f)
    {
        // The origin looks along the throw; the ball, on it, tilts up by the angle, so that its up
        // axis is the launch direction.
        const Engine::Quaternion look =
            Engine::Quaternion::LookRotation(horizontal / distance) * Engine::Quaternion::Euler(-90.0f, -90.0f, 0.0f);
        const Engine::Quaternion tilt = Engine::Quaternion::Euler(90.0f, 90.0f, 0.0f) *
                                        Engine::Quaternion::AngleAxis(angle, Engine::Vector3::Forward());
        if (parent && transform.Parent() == parent)
        {
            parent->SetRotation(look);
            transform.SetLocalRotation(tilt);
        }
        else
            transform.SetRotation(look * tilt);
    }
    else
        transform.SetRotation(Engine::Quaternion::Identity());

    // Let go of it before it moves on its own, keeping where it is in the world.
    transform.SetParent(nullptr, true);
    if (parent)
        parent->SetLocalRotation(Engine::Quaternion::Identity());
    if (body)
    {
        body->SetAngularVelocity({static_cast<float>(Engine::Random::Range(0, 10)),
                                  static_cast<float>(Engine::Random::Range(0, 10)),
                                  static_cast<float>(Engine::Random::Range(0, 10))});
        body->SetVelocity(transform.Up() * speed);
    }
}

} // namespace Game::Shooters
