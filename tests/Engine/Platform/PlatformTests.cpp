/*
 * Checks what the static Platform and Screen calls report in a headless game, and what happens
 * when the game goes to the background or loses focus. Each test first creates a HeadlessGame and
 * then drives those calls against it. The pause test asks for SQLite preferences, so that a pause
 * has something to commit, and records the notifications twice: through a service added to the app
 * and through a listener.
 */
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
class PauseRecorder final : public EngineService
{
  public:
    void OnPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};
} // namespace

TEST(Platform, DeviceFactsDescribeThisMachine)
{
    Testing::HeadlessGame game;
    EXPECT_EQ(Platform::Kind(), PlatformKind::LinuxDesktop);
    EXPECT_FALSE(Platform::IsMobile());
    // A search that may only start at index 0 makes this a prefix test: "Linux " has to open the
    // text.
    EXPECT_EQ(Platform::OperatingSystem().rfind("Linux ", 0), 0u) << Platform::OperatingSystem();
    EXPECT_FALSE(Platform::DeviceModel().empty());
    EXPECT_GE(Platform::ProcessorCount(), 1);
    EXPECT_GT(Platform::SystemMemoryMegabytes(), 0);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Platform::TargetFrameRate(), 60);
    Platform::SetTargetFrameRate(30);
    EXPECT_EQ(Platform::TargetFrameRate(), 30);
}

TEST(Platform, GoingToTheBackgroundSavesPreferencesThenTellsServicesAndListeners)
{
    Testing::HeadlessGame::Options options;
    options.sqlitePrefs = true;
    Testing::HeadlessGame game(options);
    auto& recorder = static_cast<PauseRecorder&>(game.App().AddService(std::make_unique<PauseRecorder>()));
    std::vector<bool> heard;
    bool savedWhenHeard = false;
    Platform::PauseChanged().AddListener([&](bool paused) {
        heard.push_back(paused);
        // Nothing is pending any more: it was committed before anyone was told.
        savedWhenHeard = !Prefs::Store().HasPendingChanges();
    });
    // Leaves a change unsaved. Without it nothing would be pending anyway, and savedWhenHeard
    // would prove nothing.
    Prefs::SetInt("coins", 7);
    Platform::NotifyPaused(true);
    // A repeated state is not announced again: true, true, false must arrive as true, false.
    Platform::NotifyPaused(true);
    EXPECT_TRUE(Platform::IsPaused());
    Platform::NotifyPaused(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(savedWhenHeard);

    std::vector<bool> focus;
    Platform::FocusChanged().AddListener([&](bool f) { focus.push_back(f); });
    Platform::NotifyFocus(false);
    Platform::NotifyFocus(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}
