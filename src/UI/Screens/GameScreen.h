#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "UI/BaseScreen.h"

#include <array>
#include <string_view>

namespace Engine
{
class Button;
class Image;
} // namespace Engine

namespace UI
{

/// The in-fight controls: the weapon switch button, the tap-to-next-floor text and the
/// ball-switch button (kept hidden by the fight) with its radial timer.
class GameScreen final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(GameScreen)

  public:
    static constexpr std::string_view WeaponSwitchButtonPath = "WeaponSwitchButton";
    static constexpr std::string_view NextFloorTextPath = "TapToNextFloor";
    static constexpr std::string_view BallSwitchButtonPath = "BallSwitchButton";
    static constexpr std::string_view LastBallTimerPath = "BallSwitchButton/Timer";
    static constexpr std::array<std::string_view, 4> RequiredChildren{WeaponSwitchButtonPath, NextFloorTextPath,
                                                                      BallSwitchButtonPath, LastBallTimerPath};

    /// Raised when the player presses the weapon switch button.
    Engine::Event<> WeaponSwitched;

    void Awake() override;
    void Show() override;
    void Close() override;
    UIScreens GetScreenType() const override { return UIScreens::GameScreen; }

    void ActivateSwitchBallButton(bool activate);
    void ShowTapToNextFloor(bool show);
    /// Stops the timer's fill animation and hides it.
    void DeactivateLastBallTimer();

    bool IsTapToNextFloorShown() const;
    bool IsSwitchBallButtonShown() const;

  private:
    void OnWeaponSwitchClicked();

    Engine::Ref<Engine::Button> _ballSwitchButton;
    Engine::Ref<Engine::Image> _lastBallThrowedTimer;
    Engine::Ref<Engine::Button> _weaponSwitchButton;
    Engine::Ref<Engine::GameObject> _nextFloorTextObject;
    bool _buttonsAttached = false;
};

} // namespace UI
