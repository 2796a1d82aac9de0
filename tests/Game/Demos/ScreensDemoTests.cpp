// The screens demo scene: each arrangement shows the screens it names, and NEXT moves on.
#include "Demos/ScreensDemoController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/UIPrefabMapping.h"

#include <gtest/gtest.h>
#include <vector>

using Demos::ScreensDemoController;
using UI::UIScreens;

namespace
{
ScreensDemoController* Demo()
{
    // Found through the active scene on each call, so no pointer is kept from one preset to the
    // next; null when the canvas or its controller is absent.
    Engine::GameObject* canvas = Engine::SceneManager::ActiveScene().Find("DemoCanvas");
    return canvas ? canvas->GetComponent<ScreensDemoController>() : nullptr;
}
} // namespace

TEST(ScreensDemo, EachPresetShowsItsScreensAndNextMovesOn)
{
    // The mapping is shared by the whole program, so it is cleared both before and after the test
    // to keep tests independent of each other.
    UI::ScreenManager::SetMapping(nullptr);
    Testing::HeadlessGame game;
    ASSERT_TRUE(game.LoadScene(std::string(ScreensDemoController::SceneName)));
    game.RunFrames(2);
    struct Case
    {
        const char* preset;
        std::vector<UIScreens> shown;
    };
    // Rows follow the order of Presets, and the screens within a row follow the order of the enum,
    // because the list they are compared with is gathered by counting up through it.
    const Case cases[] = {
        {"Playing", {UIScreens::LevelBar, UIScreens::GameScreen}},
        {"BeforeStart", {UIScreens::LevelBar, UIScreens::GameScreen}},
        {"Pause", {UIScreens::LevelBar, UIScreens::GameScreen, UIScreens::PauseScreen}},
        {"Settings", {UIScreens::LevelBar, UIScreens::GameScreen, UIScreens::SettingsScreen}},
        {"RateGame", {UIScreens::AndroidRateGameScreen}},
        {"BonusLevel", {UIScreens::LevelBar, UIScreens::GameScreen}},
    };
    // The round trip at the end depends on this: six steps from preset 0 go 1, 2, 3, 4, 5 and back
    // to 0 only if there are six presets.
    ASSERT_EQ(std::size(cases), ScreensDemoController::Presets.size());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.preset);
        ScreensDemoController* demo = Demo();
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(ScreensDemoController::Presets[static_cast<size_t>(demo->PresetIndex())], c.preset);
        UI::ScreenManager* manager = UI::ScreenManager::Instance();
        ASSERT_NE(manager, nullptr);
        std::vector<UIScreens> shown;
        // Asks about each value up to CharactersScreen instead of only the expected ones, so a
        // screen left open by the preset before fails the case too.
        for (int type = 0; type <= static_cast<int>(UIScreens::CharactersScreen); ++type)
            if (manager->IsScreenShown(static_cast<UIScreens>(type)))
                shown.push_back(static_cast<UIScreens>(type));
        EXPECT_EQ(shown, c.shown);
        demo->NextPreset();
        game.RunFrames(2);
    }
    EXPECT_EQ(Demo()->PresetIndex(), 0); // round again
    UI::ScreenManager::SetMapping(nullptr);
}
