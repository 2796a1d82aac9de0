#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "UI/Screens/LevelFlow.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace Demos
{

/// Drives the win demo: the level-complete screen and the booster offer over a level backdrop.
/// `_preset` names the first arrangement; the NEXT button or N reloads the scene with the next.
/// The demo plays on saves kept in memory, so the player's own progress is never touched.
class WinDemoController final : public Engine::Component, public UI::ILevelFlow
{
    SPIRE_COMPONENT_BODY(WinDemoController)

  public:
    static constexpr std::array<std::string_view, 4> Presets{"Coins", "Outfit", "Shield", "Gun"};
    static constexpr std::string_view SceneName = "Scenes/WinDemo";

    void ShowPreset(int index);
    void NextPreset();

    bool IsStartAnimationTriggered() const override { return true; }
    void PauseGame() override {}
    void ResumeGame() override {}
    void ExitLevel() override {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Arrange();

    std::string _preset = "Coins";
    Engine::Ref<Engine::Button> _nextButton;
    Engine::Ref<Engine::Text> _caption;

    int _presetIndex = 0;
    // Carried over the reload that switches presets.
    static inline int _pendingPreset = -1;
};

} // namespace Demos
