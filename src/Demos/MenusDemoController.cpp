/*
 * Runs a loop of two screens without a level behind them: main menu, start, lose screen, and back
 * to the menu. Start picks the first screen, and from then on the screens' own events drive
 * everything. The revive and skip handlers both end in OnRestart, so there is one way back to the
 * menu. Without a ScreenManager nothing is shown.
 */
#include "Demos/MenusDemoController.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Tween/Tweens.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/LoseScreen.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

namespace Demos
{

SPIRE_COMPONENT(MenusDemoController, _startWith, _reason, _progress, _progressPoints)

void MenusDemoController::Start()
{
    // Values other than 1 open the main menu.
    if (_startWith == 1)
        ShowLoseScreen();
    else
        ShowMainMenu();
}

void MenusDemoController::ShowMainMenu()
{
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (!screens)
        return;
    // The cast gives null when Show returns nothing or another type of screen, and then no handler
    // is added.
    if (auto* menu = dynamic_cast<UI::MainMenu*>(screens->Show(UI::UIScreens::MainMenu)))
    {
        // Removed before it is added, so coming back to a menu that still has the handler doesn't
        // make one tap count twice.
        menu->StartClicked.Remove(this, &MenusDemoController::OnStartClicked);
        menu->StartClicked.Add(this, &MenusDemoController::OnStartClicked);
    }
}

void MenusDemoController::ShowLoseScreen()
{
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (!screens)
        return;
    auto* lose = dynamic_cast<UI::LoseScreen*>(screens->Show(UI::UIScreens::GameOverScreen));
    if (!lose)
        return;
    lose->RestartButtonClicked.Add(this, &MenusDemoController::OnRestart);
    lose->ReviveButtonVideoSuccess.Add(this, &MenusDemoController::OnRevive);
    lose->SkipButtonVideoSuccess.Add(this, &MenusDemoController::OnSkip);
    UI::GameOverInfo info;
    info.Level = Var::CurrentLevel();
    info.Progress = _progress;
    info.ProgressPoints = _progressPoints;
    info.Reason = static_cast<Generic::GameOverReason>(_reason);
    lose->SetGameOverInfo(info);
}

void MenusDemoController::OnStartClicked()
{
    Engine::Log::Info("Menus demo: start tapped; the level is lost at once");
    // The menu is hidden before the lose screen is shown; OnRestart keeps the same order the other
    // way round.
    if (UI::ScreenManager* screens = UI::ScreenManager::Instance())
        screens->Hide(UI::UIScreens::MainMenu);
    ShowLoseScreen();
}

void MenusDemoController::OnRestart()
{
    Engine::Log::Info("Menus demo: restart tapped");
    if (UI::ScreenManager* screens = UI::ScreenManager::Instance())
        screens->Hide(UI::UIScreens::GameOverScreen);
    ShowMainMenu();
}

void MenusDemoController::OnRevive(std::optional<Game::Boosters::BoosterType> booster)
{
    Engine::Log::Info("Menus demo: revived{}", booster ? " with a shield" : "");
    // Going through OnRestart also writes its "restart tapped" line, so a revive or a skip leaves
    // two lines in the log.
    OnRestart();
}

void MenusDemoController::OnSkip()
{
    Engine::Log::Info("Menus demo: level skipped");
    OnRestart();
}

} // namespace Demos
