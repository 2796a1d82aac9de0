#pragma once

// The menus demo scene as a test bench: its screen manager and the shipped templates, with the
// simulated SDK answering fast.

#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"

#include <gtest/gtest.h>

namespace Testing
{

class MenusTestScene : public ::testing::Test
{
  protected:
    MenusTestScene()
    {
        OrbikSettings settings;
        settings.startupSeconds = 0.0;
        settings.rewardedSeconds = 0.5;
        settings.interstitialSeconds = 0.5;
        Orbik::Configure(settings);
        game.RunFrames(2); // the demo shows the main menu on its first frame
    }
    ~MenusTestScene() override { Orbik::Configure({}); }

    UI::ScreenManager& Screens() { return *UI::ScreenManager::Instance(); }

    HeadlessGame game{[] {
        HeadlessGame::Options o;
        o.scene = "Scenes/MenusDemo";
        return o;
    }()};
};

} // namespace Testing
