/*
 * Checks that the fight screen passes on taps on its weapon switch button while it is open, and
 * that its other controls appear and disappear on request.
 */
#include "Engine/Core/Transform.h"
#include "Game/UI/Screens/ScreenFixture.h"
#include "UI/Screens/GameScreen.h"

using UI::GameScreen;
using UI::UIScreens;

namespace
{
class GameScreenTest : public ScreenTests::ScreenFixture
{
  protected:
    // Taps at x = 950, 130 in from the right edge of a 1080-wide screen, so it depends on where
    // the layout puts the button.
    void TapWeaponSwitch() { Tap(1080 - 130, 220); }
};
} // namespace

TEST_F(GameScreenTest, TheWeaponSwitchButtonRaisesWeaponSwitchedUntilTheScreenCloses)
{
    GameScreen* screen = Show<GameScreen>(UIScreens::GameScreen);
    int switches = 0;
    screen->WeaponSwitched.AddListener([&] { ++switches; });
    TapWeaponSwitch();
    EXPECT_EQ(switches, 1);

    screen->Close();
    // The same tap at the same place; the count staying at 1 shows that Close ended it.
    TapWeaponSwitch();
    EXPECT_EQ(switches, 1);
}

TEST_F(GameScreenTest, TheFightShowsAndHidesItsControls)
{
    GameScreen* screen = Show<GameScreen>(UIScreens::GameScreen);
    EXPECT_FALSE(screen->IsSwitchBallButtonShown());
    EXPECT_FALSE(screen->IsTapToNextFloorShown());

    screen->ShowTapToNextFloor(true);
    screen->ActivateSwitchBallButton(true);
    EXPECT_TRUE(screen->IsTapToNextFloorShown());
    EXPECT_TRUE(screen->IsSwitchBallButtonShown());

    screen->DeactivateLastBallTimer();
    Engine::Transform* timer = screen->GetTransform().Find(GameScreen::LastBallTimerPath);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
    screen->ShowTapToNextFloor(false);
    EXPECT_FALSE(screen->IsTapToNextFloorShown());
}
