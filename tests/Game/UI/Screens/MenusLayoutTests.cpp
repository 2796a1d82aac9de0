// The menus keep their parts apart and on screen on every phone shape from 3:4 to 9:21.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/LoseScreen.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using UI::UIScreens;

namespace
{
// Screen size in pixels, used both to build the game and as the right and top limits for the
// parts.
struct Size
{
    int width, height;
};
// In order these are 9:16, 9:19.5, 9:21 and 3:4, so both the tallest and the widest shape are
// covered.
constexpr Size kShapes[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {1440, 1920}};

// A path that isn't found records a failure naming it and yields a default Rect, so the remaining
// parts are still measured. Whether the object is active is not asked, so a hidden part is
// measured too.
Engine::Rect ScreenRectOf(const Engine::Component& screen, const std::string& path)
{
    Engine::Transform* t = screen.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t)
        return {};
    return t->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
}

// Two rectangles overlap when their ranges cross on both axes. The comparisons are strict, so
// touching edges count as apart: with x ranges 0 to 100 and 100 to 200, 100 < 100 is false.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// Every part lies on screen and no two of them cover each other.
void ExpectApartAndOnScreen(const Engine::Component& screen, const std::vector<std::string>& parts, Size size)
{
    std::vector<Engine::Rect> rects;
    for (const std::string& part : parts)
    {
        const Engine::Rect r = ScreenRectOf(screen, part);
        EXPECT_GE(r.XMin(), 0.0f) << part;
        EXPECT_GE(r.YMin(), 0.0f) << part;
        EXPECT_LE(r.XMax(), static_cast<float>(size.width)) << part;
        EXPECT_LE(r.YMax(), static_cast<float>(size.height)) << part;
        // Pushed even when a check above failed, which keeps rects and parts at the same index for
        // the pair loop.
        rects.push_back(r);
    }
    // Starting j after i tests each pair once and never a part against itself; eight parts make 28
    // pairs.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " covers " << parts[j];
}

Testing::HeadlessGame::Options Shape(Size size)
{
    Testing::HeadlessGame::Options o;
    o.scene = "Scenes/MenusDemo";
    o.width = size.width;
    o.height = size.height;
    return o;
}
} // namespace

TEST(MenusLayout, TheLoseScreenKeepsHeadlineProgressAndButtonsApartOnEveryShape)
{
    // The SDK is configured before the first game is built, so the scene already starts with no
    // startup delay.
    OrbikSettings sdk;
    sdk.startupSeconds = 0.0;
    Orbik::Configure(sdk);
    for (Size size : kShapes)
    {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Built inside the loop, so each shape gets its own freshly loaded scene and the previous
        // game is destroyed before the next begins.
        Testing::HeadlessGame game(Shape(size));
        game.RunFrames(1);
        // The fullest layout: a hostage headline, a free shield and the skip button.
        Var::SetCurrentLevel(12);
        Var::SetGameoversInARowCount(5);
        UI::ScreenManager& screens = *UI::ScreenManager::Instance();
        // The demo scene opens on the main menu, so it is hidden before the lose screen is shown.
        screens.Hide(UIScreens::MainMenu);
        auto* lose = dynamic_cast<UI::LoseScreen*>(screens.Show(UIScreens::GameOverScreen));
        ASSERT_NE(lose, nullptr);
        UI::GameOverInfo info;
        info.Level = 12;
        info.Progress = 3;
        info.ProgressPoints = 8;
        info.Reason = static_cast<Generic::GameOverReason>(1);
        lose->SetGameOverInfo(info);
        // The buttons appear some time after the info is set. Measuring earlier would catch them
        // before they are in place.
        ASSERT_TRUE(game.RunUntil([&] { return lose->ButtonsShown(); }, 5.0));
        game.RunSeconds(1.5); // every button in and at rest between pulses
        ExpectApartAndOnScreen(
            *lose,
            {"Content/Coins", "Content/Header/HostageState/Skull", "Content/Header/HostageState/HostageDown",
             "Content/Progress/Caption", "Content/Progress/Points", "Content/Buttons/ReviveButton",
             "Content/Buttons/StateWithSkip/RestartButton", "Content/Buttons/StateWithSkip/SkipButton"},
            size);
        // The level label is compared with the skull alone. It is left out of the list above, so
        // nothing here requires it to stay clear of HostageDown.
        ExpectApartAndOnScreen(*lose, {"Content/Header/HostageState/Skull", "Content/Header/HostageState/Level"}, size);
    }
    Orbik::Configure({});
}

TEST(MenusLayout, TheMainMenuKeepsTitleStartAndTheBottomRowApartOnEveryShape)
{
    for (Size size : kShapes)
    {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Testing::HeadlessGame game(Shape(size));
        // A second of running gets the menu shown and settled before its parts are measured.
        game.RunSeconds(1.0);
        auto* menu = dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UIScreens::MainMenu));
        ASSERT_NE(menu, nullptr);
        ExpectApartAndOnScreen(*menu,
                               {"Content/Title/Name", "Content/Title/Tagline", "Content/StartButton",
                                "Content/CustomizeUi/MissionsButton", "Content/CustomizeUi/GarageButton",
                                "Content/CustomizeUi/LookButton", "Content/CustomizeUi/GunsButton"},
                               size);
    }
}
