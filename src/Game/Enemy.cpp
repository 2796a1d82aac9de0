#include "Game/Enemy.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Game/EnemyMovement.h"

namespace Game
{

SPIRE_COMPONENT_EXTENDS(Enemy, KillableRagdoll, _exclamationMarkPrefab, _attentionPercent, _shootPercent, _idleState,
                        _weaponParent, _weaponPrefab, _isKillByGravity, _exclamationMarkDelay)

EnemyMovement* Enemy::MovementConfig() const
{
    return GetComponent<EnemyMovement>();
}

} // namespace Game
