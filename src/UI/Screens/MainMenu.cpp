/*
 * Sets up the main menu's start button and four lockable buttons each time it is shown, and takes
 * their handlers off when it goes away. Show works out what the player's level and the settings
 * unlock, then passes each button through SetupButton with its icon, caption, handler and lock
 * state. The _wired flag ties Show to RemoveHandlers, so handlers are never added twice. Start is
 * passed on as an event, while the look and guns buttons open their screens through the
 * ScreenManager.
 */
#include "UI/Screens/MainMenu.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "UI/Elements/LockableButton.h"
#include "UI/ScreenManager.h"
#include "Var.h"

namespace UI
{

using Elements::LockableButton;

SPIRE_COMPONENT_EXTENDS(MainMenu, BaseScreen, _startButton, _customizeUi, missionsButton, garageButton, lookButton,
                        gunsButton)

namespace
{
// Registers the template rule during static initialization; the variable exists only so that the
// lambda runs.
[[maybe_unused]] const bool g_mainMenuRule = [] {
    ScreenManager::RegisterTemplateRule({UIScreens::MainMenu, "MainMenu", {}});
    return true;
}();
} // namespace

// Works on its arguments alone, so the rules can be checked without settings or a saved level.
// Reaching the level is enough: at level 5 with a threshold of 5, missions unlock. Look and guns
// also need their customize flag, so at the same numbers guns stay locked while gunCustomizeOpen
// is false.
MainMenuUnlocks MainMenu::ComputeUnlocks(int level, int missionsLevel, int garageLevel, int outfitsLevel, int gunsLevel,
                                         bool characterCustomizeOpen, bool gunCustomizeOpen)
{
    MainMenuUnlocks unlocks;
    unlocks.missions = level >= missionsLevel;
    unlocks.garage = level >= garageLevel;
    unlocks.look = level >= outfitsLevel && characterCustomizeOpen;
    unlocks.guns = level >= gunsLevel && gunCustomizeOpen;
    return unlocks;
}

MainMenuUnlocks MainMenu::CurrentUnlocks()
{
    return ComputeUnlocks(Var::CurrentLevel(), RemoteConfigWrapper::UnlockLevelMissions(),
                          RemoteConfigWrapper::UnlockLevelGarage(), RemoteConfigWrapper::UnlockLevelOutfits(),
                          RemoteConfigWrapper::UnlockLevelGuns(), GlobalSettings::IsCharacterCustomizeOpen(),
                          GlobalSettings::IsGunCustomizeOpen());
}

void MainMenu::Show()
{
    BaseScreen::Show();
    RemoveHandlers(); // a second Show must not double the handlers
    // Taken once per Show; a level or setting that changes while the menu is open counts from the
    // next Show.
    _unlocks = CurrentUnlocks();
    if (Engine::GameObject* row = _customizeUi.Get())
        row->SetActive(_unlocks.Any());
    SetupButton(missionsButton.Get(), "IconMissions", "MISSIONS", &MainMenu::OnMissionsClick, _unlocks.missions);
    SetupButton(garageButton.Get(), "IconGarage", "GARAGE", &MainMenu::OnGarageClick, _unlocks.garage);
    SetupButton(lookButton.Get(), "IconLook", "LOOK", &MainMenu::OnLookClick, _unlocks.look);
    SetupButton(gunsButton.Get(), "IconGuns", "GUNS", &MainMenu::OnGunsClick, _unlocks.guns);
    if (Engine::Button* start = _startButton.Get())
        start->onClick.Add(this, &MainMenu::OnStartClick);
    else
        Engine::Log::Error("{}: the main menu has no _startButton", GetGameObject().Path());
    // Set even if a button was missing, since RemoveHandlers checks each one for null.
    _wired = true;
}

// Expects each button to hold all the icons as children and picks one by name. The icon, label and
// mark are optional and skipped when absent; only a missing button is logged.
void MainMenu::SetupButton(LockableButton* button, std::string_view icon, std::string_view text, Handler onClick,
                           bool unlocked)
{
    if (!button)
    {
        Engine::Log::Error("{}: the main menu's {} button is not set", GetGameObject().Path(), text);
        return;
    }
    Engine::Transform& root = button->GetTransform();
    if (Engine::Transform* icons = root.Find(IconPath))
    {
        for (int i = 0; i < icons->ChildCount(); ++i)
        {
            Engine::GameObject& child = icons->GetChild(i)->GetGameObject();
            // For "IconGuns", that child and the shadow stay on and the rest go off. A name that
            // matches no child leaves the shadow alone.
            child.SetActive(child.Name() == icon || child.Name() == ShadowName);
        }
    }
    if (Engine::Transform* label = root.Find(TextPath))
        if (Engine::Text* t = label->GetGameObject().GetComponent<Engine::Text>())
            t->SetText(text);
    if (Engine::Transform* mark = root.Find(MarkPath))
        mark->GetGameObject().SetActive(false);
    // Added for locked buttons as well; the lock state goes to SetLocked separately.
    if (Engine::Button* b = button->Button())
        b->onClick.Add(this, onClick);
    button->SetLocked(!unlocked);
}

void MainMenu::RemoveHandlers()
{
    // Makes the call harmless before the first Show and when repeated.
    if (!_wired)
        return;
    _wired = false;
    if (Engine::Button* start = _startButton.Get())
        start->onClick.Remove(this, &MainMenu::OnStartClick);
    // Must mirror the SetupButton calls in Show: a handler is removed only if the same button and
    // method pair is listed here, so a new button needs an entry in both.
    const std::pair<LockableButton*, Handler> buttons[] = {{missionsButton.Get(), &MainMenu::OnMissionsClick},
                                                           {garageButton.Get(), &MainMenu::OnGarageClick},
                                                           {lookButton.Get(), &MainMenu::OnLookClick},
                                                           {gunsButton.Get(), &MainMenu::OnGunsClick}};
    for (const auto& [button, handler] : buttons)
        if (Engine::Button* b = button ? button->Button() : nullptr)
            b->onClick.Remove(this, handler);
}

void MainMenu::OnCloseAnimationFinished()
{
    // The handlers stay on through the close animation and come off here, before the base finishes
    // closing.
    RemoveHandlers();
    BaseScreen::OnCloseAnimationFinished();
}

void MainMenu::OnDestroy()
{
    // For a menu destroyed before its close animation ended; otherwise _wired is already false and
    // nothing happens.
    RemoveHandlers();
}

void MainMenu::OnStartClick()
{
    // The menu starts nothing itself; whoever listens to StartClicked does.
    StartClicked.Invoke();
}

void MainMenu::OnMissionsClick()
{
    Engine::Log::Info("Missions");
}

void MainMenu::OnGarageClick()
{
    // The garage has nothing behind it yet.
}

void MainMenu::OnLookClick()
{
    Engine::Log::Info("Look");
    // Without a ScreenManager the click is only logged.
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->Show(UIScreens::CharactersScreen);
}

void MainMenu::OnGunsClick()
{
    Engine::Log::Info("Guns");
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->Show(UIScreens::GunsScreen);
}

} // namespace UI
