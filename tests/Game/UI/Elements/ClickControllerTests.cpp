/*
 * Checks how taps are grouped into single, double and triple clicks. The fixture puts a clickable
 * element on a canvas and has each event add a word to a log; tests then inject taps, let time
 * pass and compare the log.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Support/HeadlessGame.h"
#include "UI/Elements/ClickController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using UI::Elements::ClickController;

namespace
{

class ClickControllerTest : public ::testing::Test
{
  protected:
    ClickControllerTest()
    {
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        GameObject& element = GameObject::Create("Element", &canvasObject.GetTransform());
        auto& rect = element.AddComponent<RectTransform>();
        // Centred on the canvas, 300 units square; the tap position in Click has to fall inside
        // it.
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = {300, 300};
        element.AddComponent<Image>();
        clicks = &element.AddComponent<ClickController>();
        clicks->onAtLeastOneClick.AddListener([this] { log.push_back("any"); });
        clicks->onSingleClick.AddListener([this] { log.push_back("single"); });
        clicks->onDoubleClick.AddListener([this] { log.push_back("double"); });
        clicks->onTripleClick.AddListener([this] { log.push_back("triple"); });
        game.RunFrames(1);
    }

    /// A real tap on the element; it is clicked two frames later.
    void Click()
    {
        Input::InjectTap({540, 960});
        game.RunFrames(2);
    }

    Testing::HeadlessGame game;
    ClickController* clicks = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ClickControllerTest, ClicksWithinTheTimeLimitMakeOneSeries)
{
    struct Case
    {
        int clicks;
        std::vector<std::string> expected;
    };
    // "any" comes once per series, not once per click. A third click completes a series, so a
    // fourth begins a new one and ends as a single.
    const Case cases[] = {
        {1, {"any", "single"}},
        {2, {"any", "double"}},
        {3, {"any", "triple"}},
        {4, {"any", "triple", "any", "single"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clicks);
        log.clear();
        for (int i = 0; i < c.clicks; ++i)
            Click();
        // Lets the time limit run out, since one or two clicks are only reported once no further
        // click can join them.
        game.RunSeconds(0.5);
        EXPECT_EQ(log, c.expected);
        // The count is back at zero, so the next case can use the same controller.
        EXPECT_EQ(clicks->clickCount, 0);
    }
}

TEST_F(ClickControllerTest, ClicksFartherApartThanTheTimeLimitAreSingles)
{
    Click();
    game.RunSeconds(0.3);
    Click();
    game.RunSeconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"any", "single", "any", "single"}));
}

TEST_F(ClickControllerTest, TheWaitRunsInGameTime)
{
    Time::SetTimeScale(0.25f);
    Click();
    game.RunSeconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"any"})) << "0.5 s real is 0.125 s of game time";
    // Adds 0.25 seconds of game time, 0.375 in all, which is past the limit.
    game.RunSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"any", "single"}));
    // The time scale is global, so it is restored for later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(ClickControllerTest, ClicksOfAnotherButtonAreIgnored)
{
    // The injected tap doesn't match this button, so not even the "any" event may fire.
    clicks->button = 1;
    Click();
    game.RunSeconds(0.5);
    EXPECT_TRUE(log.empty());
}
