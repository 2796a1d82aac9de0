#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Object.h"
#include "UI/PopupScreen.h"

#include <array>
#include <string_view>

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace UI
{

/// Sound, music and haptics switches (stored with the progress and applied at once), the
/// application version and, where privacy consent applies, its withdrawal.
class SettingsScreen final : public PopupScreen
{
    SPIRE_COMPONENT_BODY(SettingsScreen)

  public:
    static constexpr std::string_view SoundTogglePath = "Window/SoundToggle";
    static constexpr std::string_view MusicTogglePath = "Window/MusicToggle";
    static constexpr std::string_view HapticTogglePath = "Window/HapticToggle";
    static constexpr std::string_view VersionPath = "Window/Version";
    static constexpr std::string_view ConsentButtonPath = "Window/ConsentButton";
    static constexpr std::string_view CloseButtonPath = "Window/CloseButton";
    /// Below each toggle: the face shown when it is on, and when it is off.
    static constexpr std::string_view OnFace = "On";
    static constexpr std::string_view OffFace = "Off";
    static constexpr std::array<std::string_view, 12> RequiredChildren{
        SoundTogglePath,         MusicTogglePath,          HapticTogglePath,         VersionPath,
        ConsentButtonPath,       CloseButtonPath,          "Window/SoundToggle/On",  "Window/SoundToggle/Off",
        "Window/MusicToggle/On", "Window/MusicToggle/Off", "Window/HapticToggle/On", "Window/HapticToggle/Off"};

    void Awake() override;
    void Show() override;
    UIScreens GetScreenType() const override { return UIScreens::SettingsScreen; }

    void OnSoundToggle();
    void OnMusicToggle();
    void OnHapticToggle();
    void OnConsentButton();
    void OnCloseButton();

    bool IsConsentOffered() const;

  private:
    void Refresh();
    void ShowToggle(std::string_view path, bool on);

    Engine::Ref<Engine::Button> _soundToggle;
    Engine::Ref<Engine::Button> _musicToggle;
    Engine::Ref<Engine::Button> _hapticToggle;
    Engine::Ref<Engine::Button> _consentButton;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Text> _versionText;
};

} // namespace UI
