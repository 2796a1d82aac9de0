/*
 * Checks the chunk progress on each update and hands the enemy over to walking or to aggression.
 * The walk is tested first, so it wins when both are due.
 */
#include "Game/EnemyBehaviours/IdleBehavior.h"

#include "Engine/Core/Transform.h"
#include "Game/CurveProgress.h"
#include "Game/Enemy.h"
#include "Game/EnemyMovement.h"

namespace Game::EnemyBehaviors
{

void IdleBehavior::Update()
{
    const std::optional<float> progress = CurveProgress::CurrentChunkProgress();
    if (!progress)
        return;
    if (const EnemyMovement* movement = _enemy->MovementConfig(); movement && *progress >= movement->movementStart)
    {
        const Engine::Vector3 position = _enemy->GetTransform().Position();
        const Engine::Vector3 target{movement->destinationPoint.x, position.y, movement->destinationPoint.z};
        // A finished walk leaves the enemy on this point, so the test keeps idle from starting it
        // again.
        if (Engine::Vector3::Distance(position, target) > 0.001f)
        {
            _enemy->ChangeToMove();
            return;
        }
    }
    if (*progress >= _enemy->AttentionPercent())
        _enemy->ChangeToAggressive();
}

} // namespace Game::EnemyBehaviors
