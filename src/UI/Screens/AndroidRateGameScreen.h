#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "UI/BaseScreen.h"

#include <array>
#include <string_view>

namespace Engine
{
class Button;
}

namespace UI
{

/// Asks the player to rate the game. The rating itself is the publisher SDK's flow; the close
/// control appears only after the remote delay.
class AndroidRateGameScreen final : public BaseScreen
{
    SPIRE_COMPONENT_BODY(AndroidRateGameScreen)

  public:
    static constexpr std::string_view RateButtonPath = "Window/RateButton";
    static constexpr std::string_view CloseButtonPath = "Window/CloseButton";
    static constexpr std::array<std::string_view, 2> RequiredChildren{RateButtonPath, CloseButtonPath};
    /// The longest the close control waits, whatever the remote value says.
    static constexpr float MaxCloseDelaySeconds = 30.0f;

    void Awake() override;
    void Show() override;
    UIScreens GetScreenType() const override { return UIScreens::AndroidRateGameScreen; }

    void OnRateButton();
    void OnCloseButton();
    bool IsCloseButtonShown() const;
    /// Real seconds before the close control appears (the remote value, kept to 0..MaxCloseDelaySeconds).
    static float CloseDelaySeconds();

  private:
    Engine::Routine ShowCloseButtonLater(float seconds);

    Engine::Ref<Engine::Button> _rateButton;
    Engine::Ref<Engine::Button> _closeButton;
};

} // namespace UI
