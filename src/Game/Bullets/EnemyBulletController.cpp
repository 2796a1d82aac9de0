#include "Game/Bullets/EnemyBulletController.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Game::Bullets
{

SPIRE_COMPONENT(EnemyBulletController)

void EnemyBulletController::Init(float, Engine::Transform*, Enemy*) {}

} // namespace Game::Bullets
