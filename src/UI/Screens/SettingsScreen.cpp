/*
 * Shows the stored sound, music and haptic switches and changes them on tap. Each toggle handler
 * stores the new value, applies it to the running system and then redraws from the stored values,
 * so the faces follow what was stored. Awake finds the parts and wires the buttons; Show fills in
 * whatever may differ between openings, namely the version, the consent button and the toggle
 * faces.
 */
#include "UI/Screens/SettingsScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Audio/AudioManager.h"
#include "OrbikWrapper.h"
#include "Sdk/Orbik.h"
#include "UI/ScreenManager.h"
#include "Var.h"

#include <string>

namespace UI
{

SPIRE_COMPONENT_EXTENDS(SettingsScreen, PopupScreen)

namespace
{
// Registers the template's required children during static initialisation; the value itself isn't
// read.
[[maybe_unused]] const bool g_settingsScreenRule = [] {
    ScreenManager::RegisterTemplateRule(
        {UIScreens::SettingsScreen,
         "SettingsScreen",
         {SettingsScreen::RequiredChildren.begin(), SettingsScreen::RequiredChildren.end()}});
    return true;
}();
} // namespace

void SettingsScreen::Awake()
{
    // A screen animator that is already registered is kept; otherwise the one on this object takes
    // the role.
    if (RegisteredAnimatorCount() == 0)
        if (Engine::Animator* animator = GetComponent<Engine::Animator>())
            RegisterScreenAnimator(animator);
    _soundToggle = FindPart<Engine::Button>(SoundTogglePath);
    _musicToggle = FindPart<Engine::Button>(MusicTogglePath);
    _hapticToggle = FindPart<Engine::Button>(HapticTogglePath);
    _consentButton = FindPart<Engine::Button>(ConsentButtonPath);
    _closeButton = FindPart<Engine::Button>(CloseButtonPath);
    _versionText = FindPart<Engine::Text>(VersionPath);
    if (Engine::Button* b = _soundToggle.Get())
        b->onClick.Add(this, &SettingsScreen::OnSoundToggle);
    if (Engine::Button* b = _musicToggle.Get())
        b->onClick.Add(this, &SettingsScreen::OnMusicToggle);
    if (Engine::Button* b = _hapticToggle.Get())
        b->onClick.Add(this, &SettingsScreen::OnHapticToggle);
    if (Engine::Button* b = _consentButton.Get())
        b->onClick.Add(this, &SettingsScreen::OnConsentButton);
    if (Engine::Button* b = _closeButton.Get())
        b->onClick.Add(this, &SettingsScreen::OnCloseButton);
}

void SettingsScreen::Show()
{
    PopupScreen::Show();
    if (Engine::Text* version = _versionText.Get())
        version->SetText("v" + OrbikWrapper::GetAppVersionWithABTest());
    // Decided on each Show, so a button hidden by an earlier withdrawal comes back if consent
    // still applies.
    if (Engine::Button* consent = _consentButton.Get())
        consent->GetGameObject().SetActive(Orbik::isGdprApplicable());
    Refresh();
}

// Redraws all three toggles, whichever one changed.
void SettingsScreen::Refresh()
{
    ShowToggle(SoundTogglePath, Var::SoundEnabled());
    ShowToggle(MusicTogglePath, Var::MusicEnabled());
    ShowToggle(HapticTogglePath, Var::HapticEnabled());
}

// Switches the two faces in opposition, so one shows at a time. For "Window/SoundToggle" they are
// "Window/SoundToggle/On" and "Window/SoundToggle/Off"; a face that isn't found is skipped.
void SettingsScreen::ShowToggle(std::string_view path, bool on)
{
    const std::string base(path);
    if (Engine::GameObject* face = FindChild(base + "/" + std::string(OnFace)))
        face->SetActive(on);
    if (Engine::GameObject* face = FindChild(base + "/" + std::string(OffFace)))
        face->SetActive(!on);
}

void SettingsScreen::OnSoundToggle()
{
    const bool on = !Var::SoundEnabled();
    // Must come before Refresh, which reads the stored value back.
    Var::SetSoundEnabled(on);
    Game::Audio::AudioManager::EnableSounds(on);
    Refresh();
}

void SettingsScreen::OnMusicToggle()
{
    const bool on = !Var::MusicEnabled();
    Var::SetMusicEnabled(on);
    Game::Audio::AudioManager::EnableMusic(on);
    Refresh();
}

void SettingsScreen::OnHapticToggle()
{
    const bool on = !Var::HapticEnabled();
    Var::SetHapticEnabled(on);
    Engine::Haptics::SetHapticsEnabled(on);
    Refresh();
}

// Reads the button's own active flag instead of asking the SDK again, so it turns false right
// after a withdrawal.
bool SettingsScreen::IsConsentOffered() const
{
    const Engine::Button* consent = _consentButton.Get();
    return consent && consent->GetGameObject().ActiveSelf();
}

void SettingsScreen::OnConsentButton()
{
    // Asked again at the tap, since the button's visibility dates from the last Show.
    if (!Orbik::isGdprApplicable())
        return;
    Orbik::revokeGdprConsent();
    Engine::Log::Info("Settings: privacy consent withdrawn");
    if (Engine::Button* consent = _consentButton.Get())
        consent->GetGameObject().SetActive(false);
}

void SettingsScreen::OnCloseButton()
{
    Close();
}

} // namespace UI
