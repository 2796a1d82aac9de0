// Whether a press is over the UI, asked the way game code asks it: for each touch that began this
// frame, with that touch's own id, so a tap meant for a button is not also taken as a world tap.

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TapButton.h"
#include "Support/HeadlessGame.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
struct Press
{
    int frame = 0;
    int id = 0;
    Vector2 position{};
    bool overUi = false;
};

/// Stands in for the game's world-tap handler.
class PressProbe : public Component
{
  public:
    void Update() override
    {
        for (const Touch& t : Input::Touches())
            if (t.phase == TouchPhase::Began)
                presses.push_back(
                    {Time::FrameCount(), t.fingerId, t.position, EventSystem::IsPointerOverUi(t.fingerId)});
    }
    std::vector<Press> presses;
};

class PointerOverUiTest : public ::testing::Test
{
  protected:
    // 400x200 centred 300 pixels above the screen centre: x 340..740, y 1160..1360.
    static constexpr Vector2 kOnButton = UiTest::kOnTapButton;
    static constexpr Vector2 kBesideButton{540, 1500};

    /// A 1080x1920 headless run (reading `script` as its --script file when given) with one button.
    void Start(const std::string& script = "")
    {
        ApplicationOptions options;
        options.width = 1080;
        options.height = 1920;
        options.startScene = "";
        if (!script.empty())
        {
            const auto file = _dir.Path() / "taps.txt";
            std::ofstream(file) << script;
            options.scriptPath = file.string();
        }
        _app = std::make_unique<Application>(options);

        UiTest::MakeTapButton().onClick.AddListener([this] { ++clicks; });
        probe = &GameObject::Create("Probe").AddComponent<PressProbe>();
    }

    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            _app->RunFrame();
    }

    PressProbe* probe = nullptr;
    int clicks = 0;

  private:
    Testing::TempDir _dir;
    std::unique_ptr<Application> _app;
};
} // namespace

TEST_F(PointerOverUiTest, ScriptedTapOnAButtonIsOverUiForItsOwnIdTapBesideItIsNot)
{
    Start("3 tap 540 1260\n6 tap 540 1500\n");
    RunFrames(8);

    ASSERT_EQ(probe->presses.size(), 2u);
    const Press& on = probe->presses[0];
    EXPECT_EQ(on.frame, 3);
    EXPECT_EQ(on.id, 0) << "the first press takes id 0";
    EXPECT_TRUE(on.overUi);
    const Press& beside = probe->presses[1];
    EXPECT_EQ(beside.frame, 6);
    EXPECT_EQ(beside.position, kBesideButton);
    EXPECT_FALSE(beside.overUi);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerOverUiTest, EverySourceOfPressesIsOverUiForTheIdItsTouchHas)
{
    struct Case
    {
        const char* name;
        std::function<void(Vector2)> press;
    };
    const Case cases[] = {
        {"injected tap", [](Vector2 at) { Input::InjectTap(at); }},
        {"mouse click",
         [](Vector2 at) {
             Input::QueueMouseButton(0, true, at);
             Input::QueueMouseButton(0, false, at);
         }},
        {"touch-screen finger",
         [](Vector2 at) {
             Input::QueuePointerDown(123456789, at);
             Input::QueuePointerUp(123456789, at);
         }},
        // The handle only pairs the press with its release; it is not the pointer's id.
        {"injected held touch",
         [](Vector2 at) {
             Input::InjectTouchDown(7, at);
             Input::InjectTouchUp(7, at);
         }},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (Vector2 at : {kOnButton, kBesideButton})
        {
            probe->presses.clear();
            const int before = clicks;
            c.press(at);
            RunFrames(3);
            ASSERT_EQ(probe->presses.size(), 1u);
            EXPECT_EQ(probe->presses[0].id, 0);
            EXPECT_EQ(probe->presses[0].overUi, at == kOnButton);
            EXPECT_EQ(clicks - before, at == kOnButton ? 1 : 0);
            EXPECT_FALSE(EventSystem::IsPointerOverUi(7)) << "no press ever had id 7";
        }
    }
}

TEST_F(PointerOverUiTest, TwoFingersInOneFrameAreAnsweredEachForItsOwnId)
{
    Start();
    Input::InjectTap(kBesideButton);
    Input::InjectTap(kOnButton);
    RunFrames(1);

    ASSERT_EQ(probe->presses.size(), 2u);
    EXPECT_EQ(probe->presses[0].id, 0);
    EXPECT_FALSE(probe->presses[0].overUi);
    EXPECT_EQ(probe->presses[1].id, 1);
    EXPECT_TRUE(probe->presses[1].overUi);
}
