#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "UI/PopupScreen.h"

#include <array>
#include <string_view>

namespace Engine
{
class Button;
}

namespace UI
{

/// Shown while the game is paused. Resume closes it and resumes the game once its close animation
/// has finished; home leaves the level.
class PauseScreen final : public PopupScreen
{
    SPIRE_COMPONENT_BODY(PauseScreen)

  public:
    static constexpr std::string_view ResumeButtonPath = "Window/ResumeButton";
    static constexpr std::string_view HomeButtonPath = "Window/HomeButton";
    static constexpr std::array<std::string_view, 2> RequiredChildren{ResumeButtonPath, HomeButtonPath};

    /// Raised when the game is resumed (after the close animation).
    Engine::Event<> Resumed;
    /// Raised when the player asks to leave the level.
    Engine::Event<> HomeClicked;

    void Awake() override;
    void OnCloseAnimationFinished() override;
    UIScreens GetScreenType() const override { return UIScreens::PauseScreen; }

    void OnResumeButton();
    void OnHomeButton();

  private:
    Engine::Ref<Engine::Button> _resumeButton;
    Engine::Ref<Engine::Button> _homeButton;
    bool _resume = false;
};

} // namespace UI
