/*
 * Opens the settings screen and checks, by tapping at canvas positions, that toggles and consent
 * withdrawal take effect in stored settings, the engine and the SDK. SDK settings are configured
 * before the screen is opened, since the version text and the consent offer are read from the
 * screen after that.
 */
#include "Engine/Core/Transform.h"
#include "Engine/Haptics/Haptics.h"
#include "Engine/UI/Text.h"
#include "Game/UI/Screens/ScreenFixture.h"
#include "UI/Screens/SettingsScreen.h"
#include "Var.h"

#include <functional>

using UI::SettingsScreen;
using UI::UIScreens;

namespace
{
class SettingsScreenTest : public ScreenTests::ScreenFixture
{
  protected:
    SettingsScreen* Open()
    {
        SettingsScreen* screen = Show<SettingsScreen>(UIScreens::SettingsScreen);
        game.RunSeconds(0.5); // the pop-in
        return screen;
    }
    // A toggle without an On child counts as off. The view is copied into a std::string so that
    // the child name can be appended.
    static bool FaceOn(SettingsScreen& screen, std::string_view toggle)
    {
        Engine::Transform* on = screen.GetTransform().Find(std::string(toggle) + "/On");
        return on && on->GetGameObject().ActiveSelf();
    }
};
} // namespace

TEST_F(SettingsScreenTest, EachToggleIsStoredAndAppliedAtOnce)
{
    struct Case
    {
        const char* name;
        std::string_view path;
        float x;
        std::function<bool()> stored;
        std::function<bool()> applied;
    };
    // The toggles sit in one row at x 280, 540 and 800. Sound and music have no engine state to
    // compare here, so their applied check is an empty function, which tests as false and is
    // skipped.
    const Case cases[] = {
        {"sound", SettingsScreen::SoundTogglePath, 540 - 260, [] { return Var::SoundEnabled(); }, nullptr},
        {"music", SettingsScreen::MusicTogglePath, 540, [] { return Var::MusicEnabled(); }, nullptr},
        {"haptics", SettingsScreen::HapticTogglePath, 540 + 260, [] { return Var::HapticEnabled(); },
         [] { return Engine::Haptics::HapticsEnabled(); }},
    };
    SettingsScreen* screen = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool before = c.stored();
        EXPECT_EQ(FaceOn(*screen, c.path), before);
        Tap(c.x, 960 + 150);
        EXPECT_EQ(c.stored(), !before);
        EXPECT_EQ(FaceOn(*screen, c.path), !before);
        if (c.applied)
        {
            EXPECT_EQ(c.applied(), !before);
        }
        // The second tap checks the way back and leaves the setting as it was found.
        Tap(c.x, 960 + 150);
        EXPECT_EQ(c.stored(), before);
    }
}

TEST_F(SettingsScreenTest, TheVersionCarriesTheTestSegment)
{
    OrbikSettings settings;
    settings.appVersion = "2.4.1";
    settings.testSegment = 3;
    Orbik::Configure(settings);
    SettingsScreen* screen = Open();
    EXPECT_EQ(SettingsScreen::GetTextByPath(screen->GetGameObject(), SettingsScreen::VersionPath)->text, "v2.4.1.3");
}

TEST_F(SettingsScreenTest, ConsentWithdrawalIsOfferedOnlyWhereConsentApplies)
{
    SettingsScreen* screen = Open();
    EXPECT_FALSE(screen->IsConsentOffered());
    // The first instance is closed and given time to finish its animation before the screen is
    // opened again under the new consent settings.
    screen->Close();
    game.RunSeconds(0.6);

    OrbikSettings settings;
    settings.gdprApplicable = true;
    Orbik::Configure(settings);
    // Consent has to be given first, so that the tap below has something to withdraw.
    Orbik::AnswerConsent(true);
    screen = Open();
    ASSERT_TRUE(screen->IsConsentOffered());
    Tap(540, 960 - 190);
    EXPECT_FALSE(Orbik::HasConsent());
    EXPECT_FALSE(screen->IsConsentOffered());
}
