/*
 * Taps through the pause screen and checks what reaches the level's owner, using the recording
 * flow's counters. The fixture opens the level bar and game screen first, puts the pause screen
 * over them and stops game time, so what follows has to run on real time. Resuming is reported
 * when closing ends, whereas leaving for home is reported at once.
 */
#include "Engine/Core/Time.h"
#include "Game/UI/Screens/ScreenFixture.h"
#include "UI/Screens/GameScreen.h"
#include "UI/Screens/LevelBar.h"
#include "UI/Screens/PauseScreen.h"

using UI::UIScreens;

namespace
{
class PauseScreenTest : public ScreenTests::ScreenFixture
{
  protected:
    PauseScreenTest()
    {
        bar = Show<UI::LevelBar>(UIScreens::LevelBar);
        gameScreen = Show<UI::GameScreen>(UIScreens::GameScreen);
        pause = Show<UI::PauseScreen>(UIScreens::PauseScreen);
        Engine::Time::SetTimeScale(0.0f); // what the level controller's pause does
        game.RunSeconds(0.5);             // the pop-in
    }

    UI::LevelBar* bar = nullptr;
    UI::GameScreen* gameScreen = nullptr;
    UI::PauseScreen* pause = nullptr;
};
} // namespace

TEST_F(PauseScreenTest, ResumeWaitsForTheCloseAnimationThenResumesOnce)
{
    EXPECT_FALSE(Active(bar));
    int resumed = 0;
    pause->Resumed.AddListener([&] { ++resumed; });
    // The canvas centre is (540, 960), so this lands 20 units above it, on the resume button.
    Tap(540, 960 + 20);
    EXPECT_TRUE(pause->IsClosing());
    EXPECT_EQ(flow->resumes, 0);
    Tap(540, 960 + 20); // a second tap while it closes does nothing more

    game.RunSeconds(0.6); // real time: the game stays paused meanwhile
    EXPECT_EQ(flow->resumes, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));
    EXPECT_TRUE(Active(bar));
    EXPECT_TRUE(Active(gameScreen));
}

TEST_F(PauseScreenTest, HomeLeavesTheLevel)
{
    int homes = 0;
    pause->HomeClicked.AddListener([&] { ++homes; });
    Tap(540, 960 - 220);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(flow->exits, 1);
    EXPECT_EQ(flow->resumes, 0);
}

TEST_F(PauseScreenTest, ClosingForAnotherReasonDoesNotResume)
{
    // Hiding through the manager bypasses the resume button, so the screen goes away without
    // asking the flow to resume.
    manager->Hide(UIScreens::PauseScreen);
    game.RunSeconds(0.6);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));
    EXPECT_EQ(flow->resumes, 0);
}
