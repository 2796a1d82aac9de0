#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

#include <optional>

namespace Game::Boosters
{
enum class BoosterType;
}

namespace Demos
{

/// Drives the menus demo scene the way the level controller will: the main menu first; its start
/// button "loses" the level at once and shows the lose screen; restart, revive and skip bring the
/// main menu back. Each step is logged. `_startWith` 1 opens on the lose screen instead, with the
/// cause `_reason` (0 shot, 1 hostage down).
class MenusDemoController final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(MenusDemoController)

  public:
    void ShowMainMenu();
    void ShowLoseScreen();

    void Start() override;

  private:
    void OnStartClicked();
    void OnRestart();
    void OnRevive(std::optional<Game::Boosters::BoosterType> booster);
    void OnSkip();

    int _startWith = 0;
    int _reason = 0;
    int _progress = 2;
    int _progressPoints = 5;
};

} // namespace Demos
