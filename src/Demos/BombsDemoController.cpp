/*
 * Switches the global game logic to bombs and then loads the gameplay scene, so the mode is
 * already set when that scene starts.
 */
#include "Demos/BombsDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Game/GameLogic.h"
#include "GlobalSettings.h"

namespace Demos
{

SPIRE_COMPONENT(BombsDemoController)

void BombsDemoController::Awake()
{
    GlobalSettings::GameLogicType = Game::GameLogic::OnlyBombs;
    Engine::SceneManager::LoadScene("Scenes/GameplayScene");
}

} // namespace Demos
