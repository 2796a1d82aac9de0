/*
 * Carries out a timed walk. Enter fixes both end points and faces the enemy along the way, and
 * Update places it by elapsed time until it arrives and returns to idle.
 */
#include "Game/EnemyBehaviours/MoveBehaviour.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Game/Enemy.h"
#include "Game/EnemyMovement.h"

namespace Game::EnemyBehaviors
{

void MoveBehaviour::Enter()
{
    Engine::Transform& transform = _enemy->GetTransform();
    _timeSinceStart = 0.0f;
    _initialPos = transform.Position();
    const EnemyMovement* movement = _enemy->MovementConfig();
    // Without walk settings the destination is the start itself, so the facing is left alone.
    const Engine::Vector3 destination = movement ? movement->destinationPoint : _initialPos;
    _destinationPos = {destination.x, _initialPos.y, destination.z};
    const Engine::Vector3 way = _destinationPos - _initialPos;
    if (way.SqrMagnitude() > 1e-8f)
        transform.SetRotation(Engine::Quaternion::LookRotation(way.Normalized()));
}

void MoveBehaviour::Update()
{
    Engine::Transform& transform = _enemy->GetTransform();
    const EnemyMovement* movement = _enemy->MovementConfig();
    const float movementTime = movement ? movement->movementTime : 0.0f;
    _timeSinceStart += Engine::Time::DeltaTime();
    // A walk of no length (or no settings left) arrives at once.
    const float t = movementTime > 0.0f ? _timeSinceStart / movementTime : 1.0f;
    if (t < 1.0f)
    {
        // With a walk time of 2 seconds, 0.5 seconds in gives t = 0.25, a quarter of the way.
        Engine::Vector3 at = Engine::Vector3::Lerp(_initialPos, _destinationPos, Engine::Mathf::Clamp01(t));
        at.y = transform.Position().y;
        transform.SetPosition(at);
        return;
    }
    // Lands exactly on the destination, which IdleBehavior's distance test relies on.
    transform.SetPosition(_destinationPos);
    const float endTurn = movement ? movement->endPointDirection : 0.0f;
    // The fraction turns against the positive angle about the up axis: 0.25 gives -90 degrees from
    // world forward.
    const Engine::Vector3 facing =
        Engine::Quaternion::AngleAxis(-360.0f * endTurn, Engine::Vector3::Up()) * Engine::Vector3::Forward();
    transform.SetRotation(Engine::Quaternion::LookRotation(facing));
    _enemy->ChangeToIdle();
}

} // namespace Game::EnemyBehaviors
