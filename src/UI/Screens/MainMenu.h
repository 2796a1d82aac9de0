#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "UI/BaseScreen.h"

#include <string_view>

namespace Engine
{
class Button;
class GameObject;
} // namespace Engine

namespace UI
{

namespace Elements
{
class LockableButton;
}

/// Which bottom-row buttons of the main menu are open.
struct MainMenuUnlocks
{
    bool missions = false;
    bool garage = false;
    bool look = false;
    bool guns = false;

    /// The bottom row is shown when any of its buttons is open.
    bool Any() const { return missions || garage || look || guns; }
};

/// The screen over a freshly built level: the start button and a bottom row of buttons (missions,
/// garage, look, guns) that open with the player's level. Start raises StartClicked; the level
/// controller closes the menu and starts the level (or ignores the tap while the level is still
/// being built).
class MainMenu final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(MainMenu)

  public:
    static constexpr std::string_view IconPath = "Content/icon";
    static constexpr std::string_view ShadowName = "Shadow";
    static constexpr std::string_view TextPath = "Content/Text";
    static constexpr std::string_view MarkPath = "Content/Mark";

    Engine::Event<> StartClicked;

    /// The look button also needs more than the default outfit parts owned, the guns button more
    /// than one weapon.
    static MainMenuUnlocks ComputeUnlocks(int level, int missionsLevel, int garageLevel, int outfitsLevel,
                                          int gunsLevel, bool characterCustomizeOpen, bool gunCustomizeOpen);
    /// For the stored level, the remote unlock levels and what the player owns.
    static MainMenuUnlocks CurrentUnlocks();

    void Show() override;
    void OnCloseAnimationFinished() override;
    bool ShouldHideOrbikBanner() const override { return true; }
    UIScreens GetScreenType() const override { return UIScreens::MainMenu; }

    const MainMenuUnlocks& Unlocks() const { return _unlocks; }
    Engine::Button* StartButton() const { return _startButton.Get(); }
    Elements::LockableButton* MissionsButton() const { return missionsButton.Get(); }
    Elements::LockableButton* GarageButton() const { return garageButton.Get(); }
    Elements::LockableButton* LookButton() const { return lookButton.Get(); }
    Elements::LockableButton* GunsButton() const { return gunsButton.Get(); }

    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

  private:
    using Handler = void (MainMenu::*)();
    void SetupButton(Elements::LockableButton* button, std::string_view icon, std::string_view text, Handler onClick,
                     bool unlocked);
    void RemoveHandlers();
    void OnStartClick();
    void OnMissionsClick();
    void OnGarageClick();
    void OnLookClick();
    void OnGunsClick();

    Engine::Ref<Engine::Button> _startButton;
    Engine::Ref<Engine::GameObject> _customizeUi;
    Engine::Ref<Elements::LockableButton> missionsButton;
    Engine::Ref<Elements::LockableButton> garageButton;
    Engine::Ref<Elements::LockableButton> lookButton;
    Engine::Ref<Elements::LockableButton> gunsButton;

    MainMenuUnlocks _unlocks;
    bool _wired = false;
};

} // namespace UI
