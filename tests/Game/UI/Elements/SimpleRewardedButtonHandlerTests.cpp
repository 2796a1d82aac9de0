/*
 * Runs the rewarded-video button in a headless game against a configured Orbik SDK. The fixture
 * sets the advert timings, and each test instantiates the button prefab, chooses an ads mode and
 * advances the game so that the handler and the video can proceed. Results are read from the
 * VideoWatched event, from the Watch and Loading children and from captions added under the
 * button. The mode has to be set before the click, since the click decides between video and
 * caption.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "OrbikApp.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/Elements/SimpleRewardedButtonHandler.h"

#include <gtest/gtest.h>

using namespace Engine;
using UI::Elements::SimpleRewardedButtonHandler;

namespace
{
class RewardedButtonTest : public ::testing::Test
{
  protected:
    RewardedButtonTest()
    {
        OrbikSettings settings;
        // No start-up wait, so a video can be on offer after the single frame the tests run first.
        settings.startupSeconds = 0.0;
        // The video lasts 2 s, so the 3 s the tests run after a click cover it with a second to
        // spare.
        settings.rewardedSeconds = 2.0;
        Orbik::Configure(settings);
    }
    // The SDK settings are static and outlive the fixture, so the defaults are put back for later
    // tests.
    ~RewardedButtonTest() override { Orbik::Configure({}); }

    SimpleRewardedButtonHandler& MakeButton()
    {
        GameObject& go = Instantiate(Resources::Load<Prefab>("Prefabs/RewardedButton"));
        auto* handler = go.GetComponent<SimpleRewardedButtonHandler>();
        handler->Init(OrbikApp::AD_VIDEO_REVIVE);
        return *handler;
    }
    static GameObject& Child(SimpleRewardedButtonHandler& h, const char* name)
    {
        return h.GetGameObject().GetTransform().Find(name)->GetGameObject();
    }

    // Members are initialised before the constructor body, so the game and its content root exist
    // before Orbik is configured and before MakeButton loads the prefab.
    Testing::HeadlessGame game{[] {
        Testing::HeadlessGame::Options o;
        o.contentRoot = SPIRE_FIXTURES_DIR "/Rewarded";
        return o;
    }()};
};
} // namespace

TEST_F(RewardedButtonTest, RaisesVideoWatchedOnceWithWhetherTheVideoWasWatchedToTheEnd)
{
    for (AdsMode mode : {AdsMode::Watch, AdsMode::CloseEarly})
    {
        Orbik::SetAdsMode(mode);
        SimpleRewardedButtonHandler& handler = MakeButton();
        std::vector<bool> results;
        handler.VideoWatched.AddListener([&](bool watched) { results.push_back(watched); });
        game.RunFrames(1);
        handler.Button()->onClick.Invoke();
        game.RunSeconds(3.0);
        ASSERT_EQ(results.size(), 1u) << AdsModeName(mode);
        EXPECT_EQ(results[0], mode == AdsMode::Watch) << AdsModeName(mode);
    }
}

TEST_F(RewardedButtonTest, AvailabilityIsRefreshedInRealTimeWhilePaused)
{
    SimpleRewardedButtonHandler& handler = MakeButton();
    game.RunFrames(1);
    EXPECT_TRUE(Child(handler, "Watch").ActiveSelf());
    EXPECT_FALSE(Child(handler, "Loading").ActiveSelf());

    Time::SetTimeScale(0.0f);
    Orbik::SetAdsMode(AdsMode::Unavailable);
    game.RunSeconds(0.5);
    EXPECT_TRUE(handler.IsCanShowReward()) << "not checked again before a second has passed";
    // 0.5 s and 0.6 s make 1.1 s since the mode changed, which passes the one-second check
    // although the time scale is 0.
    game.RunSeconds(0.6);
    EXPECT_FALSE(handler.IsCanShowReward());
    EXPECT_FALSE(Child(handler, "Watch").ActiveSelf());
    EXPECT_TRUE(Child(handler, "Loading").ActiveSelf());
    // The scale is static, so it must not stay at 0 for later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(RewardedButtonTest, ClickWithoutAVideoShowsNoAdsOnceAndGivesNothing)
{
    Orbik::SetAdsMode(AdsMode::Unavailable);
    SimpleRewardedButtonHandler& handler = MakeButton();
    int raised = 0;
    handler.VideoWatched.AddListener([&](bool) { ++raised; });
    game.RunFrames(1);
    Transform& button = handler.GetGameObject().GetTransform();
    const int before = button.ChildCount();
    handler.Button()->onClick.Invoke();
    ASSERT_EQ(button.ChildCount(), before + 1);
    // The caption is appended, so the old child count is its index.
    Transform* text = button.GetChild(before);
    EXPECT_FLOAT_EQ(text->LocalPosition().z, -400.0f);
    EXPECT_EQ(text->GetGameObject().GetComponentInChildren<Text>()->text, "no ads");
    handler.Button()->onClick.Invoke();
    EXPECT_EQ(button.ChildCount(), before + 2) << "one caption per click";
    EXPECT_TRUE(handler.Button()->interactable);
    // Longer than a whole video, so a late reward would show up here.
    game.RunSeconds(3.0);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Orbik::AdvertCalls().empty());
}
