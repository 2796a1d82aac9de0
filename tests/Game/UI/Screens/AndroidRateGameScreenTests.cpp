/*
 * Opens the Android rating screen in a running game and taps it by position, checking that the
 * close button waits for the remote delay and that rating goes through the SDK before the screen
 * closes.
 */
#include "Game/UI/Screens/ScreenFixture.h"
#include "RemoteConfigWrapper.h"
#include "UI/Screens/AndroidRateGameScreen.h"

using UI::AndroidRateGameScreen;
using UI::UIScreens;

namespace
{
class RateScreenTest : public ScreenTests::ScreenFixture
{
  protected:
    AndroidRateGameScreen* Open() { return Show<AndroidRateGameScreen>(UIScreens::AndroidRateGameScreen); }
    // Comes to (920, 1360): 430 and 450 out from (540, 960), then 50 back on each axis.
    void TapClose() { Tap(540 + 430 - 50, 960 + 450 - 50); }
};
} // namespace

TEST_F(RateScreenTest, TheCloseButtonAppearsOnlyAfterTheRemoteDelay)
{
    const float delay = AndroidRateGameScreen::CloseDelaySeconds();
    ASSERT_GT(delay, 0.5f);
    AndroidRateGameScreen* screen = Open();
    Engine::Time::SetTimeScale(0.0f); // the delay is real time
    // Stops 0.3 s short of the delay, and the later 0.5 s ends 0.2 s past it.
    game.RunSeconds(delay - 0.3);
    EXPECT_FALSE(screen->IsCloseButtonShown());
    TapClose();
    EXPECT_TRUE(manager->IsScreenShown(UIScreens::AndroidRateGameScreen));

    game.RunSeconds(0.5);
    EXPECT_TRUE(screen->IsCloseButtonShown());
    TapClose();
    game.RunSeconds(0.6);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::AndroidRateGameScreen));
    EXPECT_EQ(Orbik::RatePopupsShown(), 0);
}

TEST_F(RateScreenTest, RatingGoesToTheSdkFlowAndCloses)
{
    int closes = 0;
    AndroidRateGameScreen* screen = Open();
    screen->onClose.AddListener([&](UI::BaseScreen*) { ++closes; });
    game.RunSeconds(0.5);
    Tap(540, 960 - 250);
    EXPECT_EQ(Orbik::RatePopupsShown(), 1);
    game.RunSeconds(0.6);
    EXPECT_EQ(closes, 1);
}
