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

namespace UI
{
class LevelBar;
}

namespace Demos
{

/// Drives the screens demo: shows one arrangement of the game's screens over a level backdrop.
/// `_preset` names the first one; the NEXT button, N or the number keys reload the scene with
/// another. It stands in for the level flow, so pause, resume and home are logged rather than acted on.
class ScreensDemoController final : public Engine::Component, public UI::ILevelFlow
{
    SPIRE_COMPONENT_BODY(ScreensDemoController)

  public:
    static constexpr std::array<std::string_view, 6> Presets{"Playing",  "BeforeStart", "Pause",
                                                             "Settings", "RateGame",    "BonusLevel"};
    static constexpr std::string_view SceneName = "Scenes/ScreensDemo";

    int PresetIndex() const { return _presetIndex; }
    /// Reloads the scene showing preset `index` (wrapping around).
    void ShowPreset(int index);
    void NextPreset();

    bool IsStartAnimationTriggered() const override { return _started; }
    void PauseGame() override;
    void ResumeGame() override;
    void ExitLevel() override;
    bool IsPaused() const { return _paused; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Arrange();
    static void ShowDemoOnly(UI::LevelBar& bar, std::string_view path, std::string_view count);

    std::string _preset = "Playing";
    Engine::Ref<Engine::Button> _nextButton;
    Engine::Ref<Engine::Text> _caption;

    int _presetIndex = 0;
    bool _started = false;
    bool _paused = false;
    // Carried over the reload that switches presets.
    static inline int _pendingPreset = -1;
};

} // namespace Demos
